// The companion tool's form of the routines: a chunk of many lines at once, as a
// file holds them, so that the ciphers that put one byte in place of another can
// take the chunk whole. The loops over a chunk's lines are in chunk_lines.h.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ciphers/chunk_lines.h"
#include "ciphers/line_routine.h"
#include "core/byte_codes.h"
#include "core/byte_set.h"
#include "core/failure.h"
#include "core/lines.h"
#include "core/text.h"

namespace zolvar {

// The companion tool's form of a routine, for a chunk of many lines at once.
// `lines` holds whole lines as a file holds them: each ended by LF, a CR anywhere
// (every CR is dropped, as FileLineSplitter drops it), no byte 26; the routine may
// change its bytes. Appends each line's result followed by CR LF to out. A line
// that fails throws FailedLine, with the lines before it in out and nothing of
// itself.
//
// A routine that streams works on each byte alone (the byte-for-byte encipherers)
// and may also be given a chunk whose last line has no LF yet: that line goes on in
// the next chunk, and what it has so far gives its result so far, without CR LF. So
// a line longer than a chunk need not be held whole. Any other routine is only ever
// given whole lines.
class LinesRoutine {
public:
    enum class Parts { Whole, Streamed };
    using Run = std::function<void(std::span<char> lines, std::string& out)>;

    // A routine that puts one byte in place of each, and trims nothing, can turn a
    // chunk into its result where it lies, and leave the line ends to its caller:
    // the result is the chunk's first bytes (fewer when stray CRs were dropped), or
    // lies in the routine's own scratch when a first step rewrote the chunk there
    // (valid until the routine runs again); each line ended by CR LF or, when crLf
    // is false, by LF alone.
    struct Result {
        std::span<char> lines;
        bool crLf;
    };
    using InPlace = std::function<Result(std::span<char> lines)>;

    LinesRoutine() = default;
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, LinesRoutine>)
        LinesRoutine(F run, Parts parts = Parts::Whole)  // NOLINT: any function over chunks is one
        : run_(std::move(run)), parts_(parts) {}

    void operator()(std::span<char> lines, std::string& out) const { run_(lines, out); }
    bool streams() const { return parts_ == Parts::Streamed; }
    Parts parts() const { return parts_; }

    // A routine whose results are ASCII alone (codes of digits and letters) can
    // also give them as UTF-8 output wants them, each line ended by LF alone, with
    // nothing left to convert: that form, or nullptr when it has none.
    const Run* asUtf8() const { return asUtf8_ ? &asUtf8_ : nullptr; }
    void SetAsUtf8(Run form) { asUtf8_ = std::move(form); }

    // A result in place appended to out as the ordinary form gives it: each line
    // ended by CR LF.
    static void AppendResult(const Result& result, std::string& out);

    // The routine's form in place (see Result), or nullptr when it has none.
    const InPlace* inPlace() const { return inPlace_ ? &inPlace_ : nullptr; }
    // A routine with a form in place: it runs as that form, and appends the result
    // with CR LF.
    static LinesRoutine WhereItLies(InPlace form, Parts parts);

    // A routine whose first step rewrites some bytes before the rest of it sees
    // them (CarryingPlainForms) says which, and what the rest is: a caller that
    // searches each chunk anyway can look for them in the same search, and hand a
    // chunk that holds none of them to the rest at once.
    struct FirstStep {
        ByteSet rewritten;
        std::shared_ptr<const LinesRoutine> rest;
    };
    void SetFirstStep(ByteSet rewritten, std::shared_ptr<const LinesRoutine> rest) {
        firstStep_ = std::make_shared<const FirstStep>(FirstStep{std::move(rewritten), std::move(rest)});
    }
    // nullptr when it has none.
    const FirstStep* firstStep() const { return firstStep_.get(); }

private:
    Run run_;
    Parts parts_ = Parts::Whole;
    InPlace inPlace_;
    Run asUtf8_;
    std::shared_ptr<const FirstStep> firstStep_;
};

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

// PutLinesInPlace's trimming for the routines that stream: chunks whose bytes are
// already their result (as for LinesDone), of which one may be a part of a line,
// with no LF, that goes on in the next. A line's blanks are trimmed as if it had
// come whole: the blanks that open it are dropped across its parts, and those
// that close a part are held until the line shows whether anything follows them.
class StreamedTrim {
public:
    void operator()(std::span<char> lines, std::string& out) { (*this)(lines, out, LineEndsOf(lines)); }
    // `ends` is LineEndsOf(lines), found before.
    void operator()(std::span<char> lines, std::string& out, LineEnds ends);
    // The same as a result in place: the chunk as it lies when it is whole lines,
    // none with a blank edge and none going on from the chunk before (most chunks);
    // else the trimmed lines in a scratch of its own, each ended by CR LF.
    LinesRoutine::Result InPlace(std::span<char> lines, LineEnds ends);

private:
    // Some of the line's text, its CRs still in it.
    void Continue(std::span<char> text, std::string& out);

    bool midLine_ = false;  // the next chunk goes on with a line begun before
    bool begun_ = false;    // that line has shown something other than blanks
    std::string held_;      // the blanks that close what it has shown so far
    std::string trimmed_;   // InPlace's result when it is not the chunk
};

}  // namespace detail

// The line form of a put (see PutLines): appends the result of one line to out, as
// a LineRoutine does; a line that fails leaves out as it was.
template <typename Put>
void AppendPut(std::string_view line, std::string& out, detail::PutBound bound, bool trim, Put&& put) {
    const std::size_t from = out.size();
    out.resize(from + bound.For(line.size()) + detail::kPutSlack);
    char* end = nullptr;
    try {
        end = put(line.data(), line.size(), out.data() + from);
    } catch (...) {
        out.resize(from);
        throw;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    if (trim) TrimTail(out, from);
}

// The lines routine of a cipher that writes a code for every byte, with no state
// from one byte to the next: the chunk goes through table whole, its CRs giving
// nothing and each LF the CR LF that ends a result line. It streams.
LinesRoutine CodeEveryByte(ByteCodeTable table);

}  // namespace zolvar
