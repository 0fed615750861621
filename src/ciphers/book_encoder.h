// The book cipher's encipherer: every character draws its set from the run's
// generator and takes that set's code, a line at a time or a chunk of lines at
// once, with a 64-character form (AVX-512 VBMI) where every code is three bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ciphers/book.h"
#include "core/cipher_tables.h"

namespace zolvar::detail {

// What every byte enciphers to in every set, worked out once from the store. A code
// is at most three bytes; the fourth byte is the length, so the loop copies four bytes
// blindly and moves on by the length.
struct KnEncoder {
    struct Code {
        char bytes[4];
    };
    std::array<std::array<Code, 256>, kKnSetCount> codes{};
    // Where each set's codes start: the drawn set picks its row with one load.
    std::array<const Code*, kKnSetCount> rows{};
    bool width3 = true;
    // For the wide loop: every code's byte at each place, by set ([set][place][byte]),
    // and whether to take it (every code three bytes, and the processor able).
    std::array<std::array<std::array<unsigned char, 256>, 3>, kKnSetCount> planes{};
    bool wide = false;
    // Every code (of a byte other than CR and LF) is ASCII and holds no line break:
    // then the codes are their own UTF-8.
    bool ascii = true;
};

std::shared_ptr<const KnEncoder> BuildKnEncoder(const CipherTables& t);

// The codes of a line's n characters (its CRs dropped) at dst, each drawing from
// state; may store four bytes past them. Returns their end.
char* KnEncipherInto(const KnEncoder& enc, std::uint32_t& state, const char* line, std::size_t n, char* dst);

// Lines as a file holds them (see LinesRoutine) onto out: a CR gives nothing and
// draws nothing, an LF gives the CR LF that ends a result line (LF alone without
// crLf), every other byte draws and gives its code. A chunk whose last line goes on
// gives that line's codes so far.
void KnEncipherLines(const KnEncoder& enc, std::uint32_t& state, std::span<const char> lines, std::string& out,
                     bool crLf = true);

}  // namespace zolvar::detail
