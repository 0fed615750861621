#include "analysis/lexicon.h"

#include <cstring>
#include <stdexcept>

// The word list's data, as russian_lexicon.S links it in.
extern "C" const unsigned char zolvar_russian_lexicon[];
extern "C" const unsigned char zolvar_russian_lexicon_end[];

namespace zolvar {

namespace {

constexpr Symbol kYo = 6, kYe = 5;  // «ё» and «е» in the alphabet

std::uint32_t Read32(const unsigned char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

const Lexicon& Lexicon::Russian() {
    static const Lexicon lexicon;
    return lexicon;
}

Lexicon::Lexicon() {
    // "ZLX2", then uint32 bit count (a power of two, 512 at least), bits set a word
    // (7 at most) and word count, then the bits, bit b of the filter being bit
    // b % 8 of byte b / 8.
    const std::size_t size = static_cast<std::size_t>(zolvar_russian_lexicon_end - zolvar_russian_lexicon);
    if (size < 16 || std::memcmp(zolvar_russian_lexicon, "ZLX2", 4) != 0)
        throw std::logic_error("the word list linked in is not one");
    const std::uint32_t bits = Read32(zolvar_russian_lexicon + 4);
    hashes_ = Read32(zolvar_russian_lexicon + 8);
    if (bits < 512 || (bits & (bits - 1)) != 0 || size != 16 + bits / 8 || hashes_ > 7)
        throw std::logic_error("the word list linked in is cut short");
    blockMask_ = bits / 512 - 1;
    bits_ = zolvar_russian_lexicon + 16;
}

bool Lexicon::Knows(std::span<const Symbol> letters) const {
    // FNV-1a over the letters picks a block of 512 bits, the same hash mixed again
    // the word's bits in it: one cache line a word.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (Symbol s : letters) {
        if (s == kYo) s = kYe;
        h = (h ^ s) * 0x100000001b3ULL;
    }
    const unsigned char* block = bits_ + ((h >> 40) & blockMask_) * 64;
    const std::uint64_t g = h * 0x9E3779B97F4A7C15ULL;
    for (std::uint32_t i = 0; i < hashes_; ++i) {
        const auto b = static_cast<std::uint32_t>(g >> (9 * i)) & 511U;
        if (!(block[b >> 3] & (1U << (b & 7)))) return false;
    }
    return true;
}

std::size_t Lexicon::KnownLetters(std::span<const Symbol> symbols) const {
    std::size_t known = 0;
    for (std::size_t i = 0; i < symbols.size();) {
        if (!IsLetter(symbols[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < symbols.size() && IsLetter(symbols[end])) ++end;
        known += WordLetters(symbols.subspan(i, end - i));
        i = end;
    }
    return known;
}

}  // namespace zolvar
