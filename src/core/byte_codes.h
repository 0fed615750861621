// Substituting every byte of a line by a short code (up to three characters) from a
// table of 256 packed codes: the triplet and Greek square encipher this way. One
// load and one four-byte store per character, the output sized once. Deciphering,
// they and the book cipher look a group up by its first two bytes read at once.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zolvar {

// A code's characters in the low three bytes, their count in the high byte.
using ByteCodeTable = std::array<std::uint32_t, 256>;

inline std::uint32_t PackCode(std::string_view code) {
    const std::size_t n = code.size() < 3 ? code.size() : 3;
    std::uint32_t v = static_cast<std::uint32_t>(n) << 24;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint32_t{static_cast<unsigned char>(code[i])} << (8 * i);
    return v;
}

// Appends the code of every byte of line to out; a byte whose code is empty adds nothing.
void AppendByteCodes(const ByteCodeTable& table, std::string_view line, std::string& out);

// The two bytes at s, as they lie in memory, read as one 16-bit number: the index
// of a table with an entry for every pair of bytes.
inline std::uint16_t TwoBytes(const unsigned char* s) {
    std::uint16_t v;
    std::memcpy(&v, s, 2);
    return v;
}

}  // namespace zolvar
