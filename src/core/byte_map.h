// Byte maps: what every byte turns into when a cipher puts one character of a
// target text in place of one of a lookup text. The shift cipher runs one; the
// date-shift cipher one per key place. Built once per routine, so a line costs one
// table read per byte.
#pragma once

#include <array>
#include <string_view>

namespace zolvar {

struct ByteMap {
    std::array<char, 256> to{};              // 0 where the byte yields nothing
    std::array<unsigned char, 256> count{};  // 1 when the byte yields a character, else 0
    bool total = true;                       // every byte yields exactly one character
};

// Folds each byte to lower case, finds it in lookup and takes the character at that
// place of target. A byte missing from lookup counts as its first place; a place
// past target's end gives nothing.
ByteMap BuildByteMap(std::string_view lookup, std::string_view target);

}  // namespace zolvar
