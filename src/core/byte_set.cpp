#include "core/byte_set.h"

#include <algorithm>

#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

#ifdef ZOLVAR_WIDE_LOOKUPS
// The set's 256-entry table read at every byte of x, as the shift cipher reads its
// substitution: a mask of the members.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline __mmask64 Members(
    const detail::Table256& t, __m512i x) {
    const __m512i v = detail::Lookup256(t, x);
    return _mm512_test_epi8_mask(v, v);
}

// 64 bytes at a time; the last part through a masked load, so nothing past the
// end is read.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t FindWide(const unsigned char* table,
                                                                            const unsigned char* s, std::size_t n) {
    const detail::Table256 t = detail::Hold256(table);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64)
        if (const __mmask64 m = Members(t, _mm512_loadu_si512(s + i)))
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
    if (i < n) {
        const __mmask64 k = detail::BlockMask(n - i);
        if (const __mmask64 m = Members(t, _mm512_maskz_loadu_epi8(k, s + i)) & k)
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
    }
    return n;
}

// FindWide and CountWide in one pass: the search goes on counting past the first
// member.
__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt"))) std::size_t FindCountingWide(const unsigned char* table,
                                                                                           const char* s, std::size_t n,
                                                                                           char c, std::size_t& count) {
    const detail::Table256 t = detail::Hold256(table);
    const __m512i needle = _mm512_set1_epi8(c);
    std::size_t first = n;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 k = detail::BlockMask(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(k, s + i);
        counted += static_cast<std::size_t>(__builtin_popcountll(_mm512_mask_cmpeq_epi8_mask(k, x, needle)));
        const __mmask64 m = Members(t, x) & k;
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
