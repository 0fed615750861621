#include "ciphers/picket.h"

#include <memory>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "ciphers/picket_wide.h"
#include "core/byte_set.h"
#include "core/text.h"

namespace zolvar {

namespace {

// Both rails are written through plain indexed loops: the compiler turns them into
// vector shuffles. Each writes the line's n characters at dst and returns their end.
// A short line (a word, a code) goes character by character, inside the chunk loop:
// the vector loops' setting up, or a call, would cost more than it.
constexpr std::size_t kShortLine = 16;

[[gnu::noinline]] char* RailsApartLong(const char* src, std::size_t n, char* odd) {
    const std::size_t h = (n + 1) / 2;  // the odd rail; the even one has n - h
    char* const even = odd + h;
    for (std::size_t j = 0; j < n / 2; ++j) {
        odd[j] = src[2 * j];
        even[j] = src[2 * j + 1];
    }
    if (n % 2) odd[h - 1] = src[n - 1];
    return odd + n;
}

[[gnu::always_inline]] inline char* RailsApart(const char* src, std::size_t n, char* odd) {
    if (n > kShortLine) return RailsApartLong(src, n, odd);
    const std::size_t h = (n + 1) / 2;
    for (std::size_t j = 0; j < n; ++j) odd[(j & 1) * h + j / 2] = src[j];
    return odd + n;
}

[[gnu::noinline]] char* RailsTogetherLong(const char* upper, std::size_t n, char* dst) {
    const std::size_t h = (n + 1) / 2;
    const char* const lower = upper + h;
    for (std::size_t j = 0; j < n / 2; ++j) {
        dst[2 * j] = upper[j];
        dst[2 * j + 1] = lower[j];
    }
    // An odd length leaves the upper rail's last character without a partner.
    if (n % 2) dst[n - 1] = upper[h - 1];
    return dst + n;
}

[[gnu::always_inline]] inline char* RailsTogether(const char* upper, std::size_t n, char* dst) {
    if (n > kShortLine) return RailsTogetherLong(upper, n, dst);
    const std::size_t h = (n + 1) / 2;
    for (std::size_t j = 0; j < n; ++j) dst[j] = upper[(j & 1) * h + j / 2];
    return dst + n;
}

}  // namespace

void KodirINTo(std::string_view s, std::string& out) { AppendPut(s, out, 1, false, RailsApart); }

void KodirOutTo(std::string_view s, std::string& out) { AppendPut(s, out, 1, true, RailsTogether); }

namespace {

// A chunk rearranged in place, lines that fit a block 64 bytes at a time and a
// longer one through the loops above, then written as the shift cipher's are.
void RearrangeChunk(std::span<char> lines, std::string& out, bool apart) {
    const detail::LineEnds ends = detail::LineEndsDroppingCrs(lines);
    char* p = lines.data();
    char* const end = p + lines.size();
    std::string scratch;
    while (p < end) {
        p += detail::PicketLinesWide(p, static_cast<std::size_t>(end - p), apart, ends == detail::LineEnds::CrLf);
        if (p == end) break;
        char* const nl = const_cast<char*>(detail::FindByte(p, end, '\n'));
        scratch.assign(p, detail::TextEnd(p, nl, ends));
        if (apart)
            RailsApart(scratch.data(), scratch.size(), p);
        else
            RailsTogether(scratch.data(), scratch.size(), p);
        p = nl == end ? end : nl + 1;
    }
    detail::PutLinesInPlace(lines, out, !apart, detail::LinesDone{}, ends);
}

}  // namespace

LinesRoutine PicketLinesRoutine(Direction direction) {
    const bool apart = direction == Direction::Into;
    // A line's result holds the line's own bytes, so a chunk without a blank (the
    // line breaks aside) has nothing to trim.
    auto blanks = std::make_shared<ByteSet>();
    for (int b = 0; b <= ' '; ++b)
        if (b != '\r' && b != '\n') blanks->Add(static_cast<char>(b));
    const bool wide = detail::PicketWideAllowed();
    return [apart, blanks, wide](std::span<char> lines, std::string& out) {
        const std::string_view chunk(lines.data(), lines.size());
        // Short lines go many to a block; longer ones, a line at a time through the
        // loops above, which the compiler makes vector shuffles of.
        if (wide && CountByte(chunk, '\n') * kShortLine >= lines.size()) {
            RearrangeChunk(lines, out, apart);
            return;
        }
        // The rails through lambdas rather than the functions' addresses, so that
        // they are laid inside the chunk loop instead of called once per line.
        if (apart) {
            detail::PutLines(lines, out, 1, false,
                             [](const char* s, std::size_t n, char* dst) { return RailsApart(s, n, dst); });
            return;
        }
        detail::PutLines(lines, out, 1, FindFirstIn(*blanks, chunk) != lines.size(),
                         [](const char* s, std::size_t n, char* dst) { return RailsTogether(s, n, dst); });
    };
}

std::string KodirIN(std::string_view line) { return OneLine(KodirINTo, line); }

std::string KodirOut(std::string_view line) { return OneLine(KodirOutTo, line); }

}  // namespace zolvar
