// Byte tables read at 64 bytes at once (AVX-512 VBMI): the lookup every wide loop
// of the ciphers and the conversions is built of. Only where ZOLVAR_WIDE_LOOKUPS
// is set, and only from functions with the same target.
#pragma once

#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>

namespace zolvar::detail {

// A 128-entry table at the low seven bits of every byte of idx.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup128(const void* table, __m512i idx) {
    const auto* t = static_cast<const char*>(table);
    return _mm512_permutex2var_epi8(_mm512_loadu_si512(t), idx, _mm512_loadu_si512(t + 64));
}

// A 256-entry table at every byte of x: two 128-entry lookups, the byte's top bit
// choosing between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup256(const void* table, __m512i x) {
    const auto* t = static_cast<const char*>(table);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), Lookup128(t, x), Lookup128(t + 128, x));
}

// A 256-entry table held in four registers, for a loop that reads it at every
// block: a loop that stores through a char pointer cannot keep Lookup256's loads
// out of the loop, since the stores might change the table.
struct Table256 {
    __m512i t0, t1, t2, t3;
};

__attribute__((target("avx512f"))) inline Table256 Hold256(const void* table) {
    const auto* t = static_cast<const char*>(table);
    return {_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
            _mm512_loadu_si512(t + 192)};
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup256(const Table256& t, __m512i x) {
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), _mm512_permutex2var_epi8(t.t0, x, t.t1),
                                  _mm512_permutex2var_epi8(t.t2, x, t.t3));
}

}  // namespace zolvar::detail

#endif
