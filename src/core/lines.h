// How text is cut into lines and joined again: the lines of a pane, and the lines
// of a file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zolvar {

// Calls onLine(line) for every line of a pane's text, as a view into it: the text
// split at '\n'. The empty piece after a final line break (or of an empty text) is
// not a line; every other piece is. An onLine that returns bool stops the walk by
// returning false.
template <typename OnLine>
void ForEachPaneLine(std::string_view text, OnLine&& onLine);

// Cuts file bytes into lines as the table files and the companion tool read them:
// CR LF or LF ends a line, a CR not followed by LF is dropped, byte 26 ends the
// file. A final line break adds no empty line. Fed in chunks of any size.
class FileLineSplitter {
public:
    // Calls onLine(line) for every line completed by this chunk. Returns false once
    // byte 26 has been seen: the rest of the input is to be ignored.
    template <typename OnLine>
    bool Feed(std::string_view chunk, OnLine&& onLine);
    // Emits the last line when the input did not end with a line break.
    template <typename OnLine>
    void Finish(OnLine&& onLine);
    bool ended() const { return ended_; }
    // The bytes of the line being gathered across chunks, so far.
    std::size_t pendingSize() const { return pending_.size(); }

private:
    std::string pending_;
    bool ended_ = false;
};

// Every line of bytes cut as files are cut, each its own string: for the few lines
// of a table file and for tests, never for text of any size.
std::vector<std::string> FileLines(std::string_view bytes);

namespace detail {
// The bytes of the word w that equal c, each marked by its top bit (exactly: no
// carry from one byte reaches the next). Eight bytes searched at once where a
// search call would cost more than the bytes.
inline std::uint64_t BytesEqual(std::uint64_t w, char c) {
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = w ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & kLows) + kLows) | x | kLows);
}

inline const char* FindByte(const char* from, const char* end, char c) {
    if (from >= end) return end;
    const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return at ? static_cast<const char*>(at) : end;
}
}  // namespace detail

template <typename OnLine>
void ForEachPaneLine(std::string_view text, OnLine&& onLine) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const nl = detail::FindByte(p, end, '\n');
        const std::string_view line(p, static_cast<std::size_t>(nl - p));
        if constexpr (std::is_same_v<decltype(onLine(line)), bool>) {
            if (!onLine(line)) return;
        } else {
            onLine(line);
        }
        p = nl + 1;
    }
}

// Lines wholly inside the chunk are handed out as views into it; only a line that
// spans chunks, or holds a lone CR, is gathered in pending_. memchr does the
// scanning, which keeps a large input close to the speed of copying it.
template <typename OnLine>
bool FileLineSplitter::Feed(std::string_view chunk, OnLine&& onLine) {
    if (ended_) return false;
    if (chunk.empty()) return true;  // an empty view may have no data at all
    if (const void* eof = std::memchr(chunk.data(), 26, chunk.size())) {
        chunk = chunk.substr(0, static_cast<std::size_t>(static_cast<const char*>(eof) - chunk.data()));
        ended_ = true;
    }
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    const char* cr = detail::FindByte(p, end, '\r');
    while (p < end) {
        const char* const nl = detail::FindByte(p, end, '\n');
        // Every CR is dropped: one right before the line's end costs nothing, one
        // inside the line splits it into pieces that are gathered.
        while (cr + 1 < nl) {
            pending_.append(p, static_cast<std::size_t>(cr - p));
            p = cr + 1;
            cr = detail::FindByte(p, end, '\r');
        }
        const char* const textEnd = cr + 1 == nl ? cr : nl;
        if (nl == end) {
            // The line goes on in the next chunk (or ends at the end of the input).
            pending_.append(p, static_cast<std::size_t>(textEnd - p));
            break;
        }
        if (pending_.empty()) {
            onLine(std::string_view(p, static_cast<std::size_t>(textEnd - p)));
        } else {
            pending_.append(p, static_cast<std::size_t>(textEnd - p));
            onLine(std::string_view(pending_));
            pending_.clear();
        }
        p = nl + 1;
        if (cr < p) cr = detail::FindByte(p, end, '\r');
    }
    return !ended_;
}

template <typename OnLine>
void FileLineSplitter::Finish(OnLine&& onLine) {
    if (!pending_.empty()) onLine(std::string_view(pending_));
    pending_.clear();
}

}  // namespace zolvar
