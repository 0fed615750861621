// The plain alphabet: the 103 characters against which the triplet, shift,
// date-shift and book ciphers index.
#pragma once

#include <string_view>

namespace zolvar {

// 33 Russian small letters (ё right after е), 26 Latin small letters, the ten
// digits, then the 32 ASCII punctuation and symbol characters in code order, the
// numero sign and the space. The order is ours and fixed: table files and
// ciphertexts depend on it.
inline constexpr std::string_view kBaseAlphabet =
    "\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789"
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    "\xB9"
    " ";

inline constexpr std::size_t kAlphabetSize = 103;
static_assert(kBaseAlphabet.size() == kAlphabetSize);

}  // namespace zolvar
