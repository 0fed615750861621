// The companion tool's form of the routines: a chunk of many lines at once, as a
// file holds them, so that the ciphers that put one byte in place of another can
// take the chunk whole.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ciphers/line_routine.h"
#include "core/failure.h"
#include "core/lines.h"
#include "core/text.h"

namespace zolvar {

// A line of a chunk that failed: its failure, and which line of the chunk it was,
// counted from 0, so the caller can name it.
class FailedLine : public Failure {
public:
    FailedLine(const Failure& failure, std::size_t index) : Failure(failure), index_(index) {}
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

// The companion tool's form of a routine, for a chunk of many lines at once.
// `lines` holds whole lines as a file holds them: each ended by LF, a CR anywhere
// (every CR is dropped, as FileLineSplitter drops it), no byte 26; the routine may
// change its bytes. Appends each line's result followed by CR LF to out. A line
// that fails throws FailedLine, with the lines before it in out and nothing of
// itself.
using LinesRoutine = std::function<void(std::span<char> lines, std::string& out)>;

// Any routine over a chunk, one line after another.
inline LinesRoutine LineByLine(LineRoutine routine) {
    return [routine = std::move(routine)](std::span<char> lines, std::string& out) {
        FileLineSplitter splitter;
        std::size_t index = 0;
        splitter.Feed(std::string_view(lines.data(), lines.size()), [&](std::string_view line) {
            const std::size_t before = out.size();
            try {
                routine(line, out);
            } catch (const Failure& f) {
                out.resize(before);
                throw FailedLine(f, index);
            } catch (...) {
                out.resize(before);
                throw;
            }
            out += "\r\n";
            ++index;
        });
    };
}

namespace detail {

// Whether every LF of a chunk of whole lines follows a CR and every CR comes
// before an LF: then each line is already its text followed by CR LF, as the
// output wants it.
bool EveryLineEndsInCrLf(std::span<const char> lines);

// Stands for an apply that leaves every line as it is: the chunk was substituted
// whole before.
struct LinesDone {};

// The chunk loop of the routines that put one character in place of each: apply
// (text, size) turns a line's text into its result in place, and throws, before it
// changes anything, for a line that fails. What the line rules need on top (CRs
// dropped, CR LF at the end, a deciphered line trimmed) is done here; a run of lines
// that need none of it goes to out in one copy.
template <typename Apply>
void PutLinesInPlace(std::span<char> lines, std::string& out, bool trim, Apply&& apply) {
    char* p = lines.data();
    char* const end = p + lines.size();
    const bool crLfOnly = EveryLineEndsInCrLf(lines);
    constexpr bool done = std::is_same_v<std::decay_t<Apply>, LinesDone>;
    if (done && crLfOnly && !trim) {
        out.append(p, lines.size());
        return;
    }
    const char* run = p;  // lines since here go to out as they stand
    std::size_t index = 0;
    auto flushRun = [&](const char* upTo) { out.append(run, static_cast<std::size_t>(upTo - run)); };
    while (p < end) {
        char* const lineEnd = const_cast<char*>(FindByte(p, end, '\n'));
        const bool nl = lineEnd != end;
        const bool endsInCr = lineEnd > p && lineEnd[-1] == '\r';
        char* textEnd = endsInCr ? lineEnd - 1 : lineEnd;
        if (!crLfOnly) {
            // Drop the CRs inside the line before anything counts places in it.
            char* w = const_cast<char*>(FindByte(p, textEnd, '\r'));
            if (w != textEnd) {
                for (const char* r = w; r < textEnd; ++r)
                    if (*r != '\r') *w++ = *r;
                textEnd = w;
            }
        }
        if constexpr (!done) {
            try {
                apply(p, static_cast<std::size_t>(textEnd - p));
            } catch (const Failure& f) {
                flushRun(p);
                throw FailedLine(f, index);
            } catch (...) {
                flushRun(p);
                throw;
            }
        }
        const bool blankEdge = trim && textEnd > p && (IsBlank(*p) || IsBlank(textEnd[-1]));
        if (!endsInCr || textEnd + 1 != lineEnd || blankEdge || !nl) {
            flushRun(p);
            std::string_view text(p, static_cast<std::size_t>(textEnd - p));
            out += trim ? TrimView(text) : text;
            out += "\r\n";
            run = lineEnd + (nl ? 1 : 0);
        }
        p = nl ? lineEnd + 1 : end;
        ++index;
    }
    flushRun(end);
}

}  // namespace detail

}  // namespace zolvar
