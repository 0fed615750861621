// The processor's 64-byte table lookups (AVX-512 VBMI), which the byte-substituting
// ciphers use where they are at hand: one switch for all of them.
#pragma once

// Set where the compiler can build the wide paths; whether the processor that runs
// them has the instructions is asked at run time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZOLVAR_WIDE_LOOKUPS 1
#endif

#include <cstddef>
#include <cstdint>

namespace zolvar {

// Whether a routine built now may take the wide path: the processor has the
// lookups and nothing has turned them off. Asked once, when a routine builds its
// tables, never per line.
bool WideLookupsAllowed();

namespace detail {
// The mask of the bytes a 64-byte block holds when `left` bytes are left: all 64,
// or the last block's first `left`.
constexpr std::uint64_t BlockMask(std::size_t left) {
    return left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
}

// Routines built after this call may (true, the default) or may not use the wide
// lookups. Lets the tests and benchmarks run the portable loops on machines that
// would otherwise never take them.
void AllowWideLookups(bool allowed);
}  // namespace detail

}  // namespace zolvar
