// The conversions' 64-byte forms (AVX-512 VBMI2), for the runs of text that most
// Russian and Latin text is: ASCII, the letters, and the punctuation code page 1251
// holds; and LF line ends made CR LF. Whatever else comes is left to the portable
// loops in codec.cpp and codec_text.cpp, against which the tests hold these.
#pragma once

#include <array>
#include <cstddef>

namespace zolvar::detail {

// How far a wide conversion got: bytes read, bytes written. Both end on a
// character's edge.
struct Converted {
    std::size_t read = 0;
    std::size_t written = 0;
};

// Whether the processor has the instructions and the wide lookups are allowed.
bool WideConversionsAllowed();

// The code page 1251 byte of each character the wide loop takes, 0 where it takes
// none: every one of two bytes led by 0xD0 or 0xD1 (U+0400 to U+047F), indexed by
// the lead's low bit and the second byte's low six; led by 0xC2 (U+0080 to U+00BF),
// by the second byte's low six; and of three bytes led by 0xE2 whose second byte is
// 0x80, 0x82, 0x84 or 0x86 (U+2000 to U+203F, U+2080 to U+20BF, and so on: the
// dashes, quotes and dots, the euro, the numero sign), by the second byte's bits 1
// and 2 and the third's low six.
struct Cp1251Tables {
    std::array<unsigned char, 128> cyrillic{};
    std::array<unsigned char, 64> latin1{};
    std::array<unsigned char, 256> punctuation{};
};

// UTF-8 at in (n bytes) into code page 1251 at to, as long as each character is
// ASCII or one the tables give a byte for. Stores up to 64 bytes past what it writes.
Converted Cp1251RunsWide(const char* in, std::size_t n, char* to, const Cp1251Tables& tables);

// The UTF-8 of code page 1251's upper half, byte 128 + i at i, place by place: the
// lead, 0 for a character of three bytes; the second byte; and, for a character of
// three, its lead and its third byte (for one of two, its lead again and 0).
struct Utf8Planes {
    std::array<unsigned char, 128> lead{}, second{}, leadOfThree{}, third{};
};

// Code page 1251 at in into UTF-8 at to, all but the last few bytes: runs of
// characters of at most two bytes in UTF-8 (ASCII among them) 64 at a time, and any
// character 21 at a time. With crLf a CR before an LF is left out. Stores up to 64
// bytes past what it writes.
Converted Utf8RunsWide(const char* in, std::size_t n, char* to, const Utf8Planes& planes, bool crLf);

// The bytes at in (n bytes) of the upper half, 128 and above.
std::size_t CountUpperHalfWide(const char* in, std::size_t n);

// Lines ended by LF alone at in (n bytes), each LF given a CR before it, at to;
// returns the bytes written. Stores up to 64 bytes past them.
std::size_t CrLfOfLfWide(const char* in, std::size_t n, char* to);

}  // namespace zolvar::detail
