#include "ciphers/picket.h"

#include <memory>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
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

LinesRoutine PicketLinesRoutine(Direction direction) {
    // Through lambdas rather than the functions' addresses, so that the rails are
    // laid inside the chunk loop instead of called once per line.
    if (direction == Direction::Into)
        return [](std::span<char> lines, std::string& out) {
            detail::PutLines(lines, out, 1, false,
                             [](const char* s, std::size_t n, char* dst) { return RailsApart(s, n, dst); });
        };
    // A line's result holds the line's own bytes, so a chunk without a blank (the
    // line breaks aside) has nothing to trim.
    auto blanks = std::make_shared<ByteSet>();
    for (int b = 0; b <= ' '; ++b)
        if (b != '\r' && b != '\n') blanks->Add(static_cast<char>(b));
    return [blanks](std::span<char> lines, std::string& out) {
        const bool trim = FindFirstIn(*blanks, std::string_view(lines.data(), lines.size())) != lines.size();
        detail::PutLines(lines, out, 1, trim,
                         [](const char* s, std::size_t n, char* dst) { return RailsTogether(s, n, dst); });
    };
}

std::string KodirIN(std::string_view line) { return OneLine(KodirINTo, line); }

std::string KodirOut(std::string_view line) { return OneLine(KodirOutTo, line); }

}  // namespace zolvar
