// Text primitives shared by every cipher: text is a byte string in code page 1251,
// one byte per character, positions counted from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

// Characters of s from position p (1-based), at most n of them. A start before the
// first character counts from the first; a start past the end or a negative count
// gives the empty text.
std::string Copy(std::string_view s, long long p, long long n);

// Position (1-based) of the first c in t; 0 when t holds no c.
std::size_t Pos(char c, std::string_view t);

namespace detail {
struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};
const CaseTables& Cases();
}  // namespace detail

// Folding through every upper/lower pair of code page 1251 (Russian, Latin and the
// other Cyrillic letters of the code page); every other byte is left alone.
inline char LowerChar(char c) { return static_cast<char>(detail::Cases().lower[static_cast<unsigned char>(c)]); }
inline char UpperChar(char c) { return static_cast<char>(detail::Cases().upper[static_cast<unsigned char>(c)]); }
std::string LowerCase(std::string_view s);

// A blank is any byte of code 32 or less: the space and every control character.
// Bytes of 128 and above are never blanks.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);

// The lines of a text joined by '\n', as views into it: one more than it has
// breaks, so an empty text is one empty line.
std::vector<std::string_view> LinesOf(std::string_view text);

// Trims the tail of out that starts at `from` in place: the part before `from` is
// left untouched. Lets a routine append its line to a shared buffer and trim only it.
void TrimTail(std::string& out, std::size_t from);

// The form a Russian noun takes after a count: 1, 21, 101 (строка, байт); 2 to 4,
// 22 to 24 (строки, байта); the rest, 11 to 14 among them (строк, байт).
enum class RussianCount { One, Few, Many };
constexpr RussianCount RussianCountOf(std::uint64_t n) {
    const std::uint64_t last = n % 10, lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 14) return RussianCount::Many;
    if (last == 1) return RussianCount::One;
    return last >= 2 && last <= 4 ? RussianCount::Few : RussianCount::Many;
}

}  // namespace zolvar
