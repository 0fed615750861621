#include "core/byte_set.h"

#include <algorithm>

#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

#ifdef ZOLVAR_WIDE_LOOKUPS
// The set's 256-entry table read at every byte of x, as the shift cipher reads its
// substitution: a mask of the members.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline __mmask64 Members(__m512i t0, __m512i t1,
                                                                                               __m512i t2, __m512i t3,
                                                                                               __m512i x) {
    const __m512i lo = _mm512_permutex2var_epi8(t0, x, t1);
    const __m512i hi = _mm512_permutex2var_epi8(t2, x, t3);
    const __m512i v = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), lo, hi);
    return _mm512_test_epi8_mask(v, v);
}

// 64 bytes at a time; the last part through a masked load, so nothing past the
// end is read.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t FindWide(const unsigned char* table,
                                                                            const unsigned char* s, std::size_t n) {
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64)
        if (const __mmask64 m = Members(t0, t1, t2, t3, _mm512_loadu_si512(s + i)))
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
    if (i < n) {
        const __mmask64 k = detail::BlockMask(n - i);
        if (const __mmask64 m = Members(t0, t1, t2, t3, _mm512_maskz_loadu_epi8(k, s + i)) & k)
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
    }
    return n;
}

// FindWide and CountWide in one pass: the search goes on counting past the first
// member.
__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt"))) std::size_t FindCountingWide(const unsigned char* table,
                                                                                           const char* s, std::size_t n,
                                                                                           char c, std::size_t& count) {
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    const __m512i needle = _mm512_set1_epi8(c);
    std::size_t first = n;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 k = detail::BlockMask(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(k, s + i);
        counted += static_cast<std::size_t>(__builtin_popcountll(_mm512_mask_cmpeq_epi8_mask(k, x, needle)));
        const __mmask64 m = Members(t0, t1, t2, t3, x) & k;
        if (m != 0 && first == n) first = i + static_cast<std::size_t>(__builtin_ctzll(m));
    }
    count = counted;
    return first;
}

__attribute__((target("avx512f,avx512bw"))) std::size_t CountWide(const char* s, std::size_t n, char c) {
    const __m512i needle = _mm512_set1_epi8(c);
    std::size_t count = 0, i = 0;
    for (; i + 64 <= n; i += 64)
        count +=
            static_cast<std::size_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(s + i), needle)));
    if (i < n) {
        const __mmask64 k = detail::BlockMask(n - i);
        count += static_cast<std::size_t>(
            __builtin_popcountll(_mm512_mask_cmpeq_epi8_mask(k, _mm512_maskz_loadu_epi8(k, s + i), needle)));
    }
    return count;
}
#endif

}  // namespace

bool ByteSet::Empty() const {
    return std::all_of(member_.begin(), member_.end(), [](unsigned char m) { return m == 0; });
}

std::size_t FindFirstIn(const ByteSet& set, std::string_view text, std::size_t from) {
    if (from >= text.size()) return text.size();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + from;
    const std::size_t n = text.size() - from;
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return from + FindWide(set.Table().data(), s, n);
#endif
    const unsigned char* const table = set.Table().data();
    for (std::size_t i = 0; i < n; ++i)
        if (table[s[i]]) return from + i;
    return text.size();
}

std::size_t FindFirstIn(const ByteSet& set, std::string_view text, char counted, std::size_t& count) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return FindCountingWide(set.Table().data(), text.data(), text.size(), counted, count);
#endif
    count = CountByte(text, counted);
    return FindFirstIn(set, text);
}

std::size_t CountByte(std::string_view text, char c) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return CountWide(text.data(), text.size(), c);
#endif
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace zolvar
