// The date-shift cipher's 64-byte form (AVX-512 VBMI), for keys of eight digits
// whose every place gives every byte one character. Against it the tests hold the
// portable loop in vigenere.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ciphers/line_routine.h"

namespace zolvar::detail {

// Bytes that give the same character at every key place share a class: the
// alphabet with its capitals makes about a hundred, so a class fits in seven bits
// and a key place needs only a 128-entry table.
//
// With the rows as VigSet makes them, every place reads one and the same table at
// the class plus the place's own offset (its digit, or nine less it when
// deciphering), so a block needs a single lookup after the class one. That shortcut
// is taken only when it has been checked against every byte and place; otherwise
// each group of places with the same digit gets a table of its own.
struct VigWidePlan {
    static constexpr std::size_t kPlaces = 8;
    std::array<unsigned char, 256> classOf{};
    bool offsetForm = false;
    std::array<char, 128> shared{};                   // offset form: the one table
    std::array<unsigned char, 64> offsets{};          // offset form: the offset of place i % 8
    std::size_t groups = 0;                           // otherwise: distinct place tables
    std::array<std::uint8_t, kPlaces> groupPlaces{};  // the places each serves, a bit for each
    std::array<std::array<char, 128>, kPlaces> groupTable{};
};

// The plan for the eight places' byte maps `to` (place j's at j * 256, every one
// total) of key `key` over alphabet `base`; false when the bytes fall into more
// than 128 classes. Only where the processor has the lookups.
bool BuildVigWidePlan(std::span<const char> to, Direction direction, std::string_view base, std::string_view key,
                      VigWidePlan& w);

// A line of n bytes from src to dst, which may be src itself.
void VigWide(const VigWidePlan& w, const unsigned char* src, char* dst, std::size_t n);

// Lines in place, n bytes of them, each ended by LF, with no CR but one just before
// an LF: every other byte through the table of its place, the places counted from
// each line's start, so many short lines cost no more than one long one. The first
// line goes on from `place` (0 unless it began in the bytes before), which is left
// at the place of the byte after the last.
void VigLinesWide(const VigWidePlan& w, char* lines, std::size_t n, unsigned& place);

}  // namespace zolvar::detail
