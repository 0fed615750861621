#include "ciphers/chunk_routine.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace zolvar::detail {

void StreamedTrim::operator()(std::span<char> lines, std::string& out, LineEnds ends) {
    char* const end = lines.data() + lines.size();
    char* const nl = const_cast<char*>(FindByte(lines.data(), end, '\n'));
    if (nl == end) {
        if (!midLine_) begun_ = false;
        Continue(lines, out);
        midLine_ = !lines.empty() || midLine_;
        return;
    }
    if (midLine_) {
        // The line's last part: what it holds back now closes the line, and goes.
        Continue(std::span<char>(lines.data(), nl), out);
        out += "\r\n";
        held_.clear();
        midLine_ = false;
        lines = std::span<char>(nl + 1, end);
    }
    // The whole lines after it end as the chunk's do.
    if (!lines.empty()) PutLinesInPlace(lines, out, true, LinesDone{}, ends);
}

LinesRoutine::Result StreamedTrim::InPlace(std::span<char> lines, LineEnds ends) {
    if (!lines.empty() && ends != LineEnds::Mixed) {
        if (!midLine_ && lines.back() == '\n' && !AnyBlankEdge(lines, ends)) return {lines, ends == LineEnds::CrLf};
        // A part of a huge line (no LF, and so no CR, in it) that neither opens with
        // blanks before the line has shown anything nor closes with any, with none
        // held back before it: it goes as it stands.
        const bool shown = midLine_ && begun_;
        if (held_.empty() && !IsBlank(lines.back()) && (shown || !IsBlank(lines.front())) &&
            FindByte(lines.data(), lines.data() + lines.size(), '\n') == lines.data() + lines.size()) {
            midLine_ = begun_ = true;
            return {lines, true};
        }
    }
    trimmed_.clear();
    (*this)(lines, trimmed_, ends);
    return {std::span<char>(trimmed_), true};
}

void StreamedTrim::Continue(std::span<char> text, std::string& out) {
    std::string_view t(text.data(),
                       static_cast<std::size_t>(std::remove(text.begin(), text.end(), '\r') - text.begin()));
    if (!begun_) {
        const auto first = std::find_if_not(t.begin(), t.end(), IsBlank);
        if (first == t.end()) return;
        begun_ = true;
        t.remove_prefix(static_cast<std::size_t>(first - t.begin()));
    }
    // What follows the last character other than a blank.
    const auto tail = std::find_if_not(t.rbegin(), t.rend(), IsBlank).base();
    if (tail == t.begin()) {
        held_ += t;
        return;
    }
    out += held_;
    held_.assign(tail, t.end());
    out.append(t.begin(), tail);
}

}  // namespace zolvar::detail

namespace zolvar {

void LinesRoutine::AppendResult(const Result& result, std::string& out) {
    if (result.crLf)
        out.append(result.lines.data(), result.lines.size());
    else
        detail::AppendWithCrLf(result.lines, out);
}

LinesRoutine LinesRoutine::WhereItLies(InPlace form, Parts parts) {
    // One form for both ways in: what it carries from chunk to chunk (a line's place
    // that goes on) must see every chunk.
    auto shared = std::make_shared<const InPlace>(std::move(form));
    LinesRoutine routine([shared](std::span<char> lines, std::string& out) { AppendResult((*shared)(lines), out); },
                         parts);
    routine.inPlace_ = [shared](std::span<char> lines) { return (*shared)(lines); };
    return routine;
}

namespace {
// Whether every code is ASCII and none holds a CR or an LF: then the only CR LF in
// the result is a line's end, and the result is its own UTF-8.
bool AsciiWithoutBreaks(const ByteCodeTable& table) {
    for (const std::uint32_t v : table)
        for (std::uint32_t k = 0; k < v >> 24; ++k) {
            const auto c = static_cast<unsigned char>(v >> (8 * k));
            if (c >= 0x80 || c == '\r' || c == '\n') return false;
        }
    return true;
}
}  // namespace

LinesRoutine CodeEveryByte(ByteCodeTable table) {
    table[static_cast<unsigned char>('\r')] = PackCode("");
    table[static_cast<unsigned char>('\n')] = PackCode("");
    const bool ascii = AsciiWithoutBreaks(table);
    ByteCodeTable lf = table;
    table[static_cast<unsigned char>('\n')] = PackCode("\r\n");
    lf[static_cast<unsigned char>('\n')] = PackCode("\n");
    LinesRoutine routine(
        [table](std::span<char> lines, std::string& out) {
            AppendByteCodes(table, std::string_view(lines.data(), lines.size()), out);
        },
        LinesRoutine::Parts::Streamed);
    if (ascii)
        routine.SetAsUtf8([lf](std::span<char> lines, std::string& out) {
            AppendByteCodes(lf, std::string_view(lines.data(), lines.size()), out);
        });
    return routine;
}

}  // namespace zolvar
