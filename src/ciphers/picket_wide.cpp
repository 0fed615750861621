#include "ciphers/picket_wide.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {

#ifdef ZOLVAR_WIDE_LOOKUPS
namespace {

alignas(64) constexpr std::array<unsigned char, 64> kIota = [] {
    std::array<unsigned char, 64> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(i);
    return t;
}();

// One block from a line's start: the lines up to its last LF. Each byte's line
// starts one past the last LF before it (the largest so far, spread up the block)
// and its text ends at the first LF at or after it (the smallest, spread down),
// less the CR with crLf. Byte j of a text of n with h = (n + 1) / 2 on the upper
// rail takes, together, byte j / 2 of the upper rail or of the lower (at h); apart,
// byte 2j of the text, or 2(j - h) + 1 from the lower rail on.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t Block(char* p, std::size_t n, bool apart,
                                                                         bool crLf) {
    const __mmask64 live = BlockMask(n);
    const __m512i x = _mm512_maskz_loadu_epi8(live, p);
    const __mmask64 lfs = _mm512_mask_cmpeq_epi8_mask(live, x, _mm512_set1_epi8('\n'));
    if (lfs == 0) return 0;
    const __m512i iota = _mm512_load_si512(kIota.data());
    const __m512i one = _mm512_set1_epi8(1);
    __m512i start = _mm512_maskz_add_epi8(lfs, iota, one);
    __m512i end = _mm512_mask_blend_epi8(lfs, _mm512_set1_epi8(static_cast<char>(0xFF)), iota);
    for (int s = 1; s < 64; s <<= 1) {
        const __m512i shift = _mm512_set1_epi8(static_cast<char>(s));
        start = _mm512_max_epu8(start,
                                _mm512_maskz_permutexvar_epi8(~__mmask64{0} << s, _mm512_sub_epi8(iota, shift), start));
        end = _mm512_min_epu8(end, _mm512_mask_permutexvar_epi8(_mm512_set1_epi8(static_cast<char>(0xFF)),
                                                                ~__mmask64{0} >> s, _mm512_add_epi8(iota, shift), end));
    }
    if (crLf) end = _mm512_sub_epi8(end, one);
    const __m512i j = _mm512_sub_epi8(iota, start);
    const __m512i size = _mm512_sub_epi8(end, start);
    const __m512i h = _mm512_avg_epu8(size, _mm512_setzero_si512());  // (n + 1) / 2
    const __m512i half = _mm512_srli_epi16(_mm512_and_si512(j, _mm512_set1_epi8(0x7E)), 1);
    __m512i from;
    if (apart) {
        const __mmask64 upper = _mm512_cmplt_epu8_mask(j, h);
        const __m512i lower = _mm512_add_epi8(_mm512_add_epi8(_mm512_sub_epi8(j, h), _mm512_sub_epi8(j, h)), one);
        from = _mm512_mask_blend_epi8(upper, lower, _mm512_add_epi8(j, j));
    } else {
        const __mmask64 odd = _mm512_test_epi8_mask(j, one);
        from = _mm512_mask_add_epi8(half, odd, half, h);
    }
    // Line breaks stay where they are.
    const __mmask64 text = _mm512_cmplt_epu8_mask(iota, end);
    from = _mm512_mask_blend_epi8(text, iota, _mm512_add_epi8(start, from));
    const std::size_t done = 64 - static_cast<std::size_t>(std::countl_zero(lfs));
    const __mmask64 keep = BlockMask(done);
    _mm512_mask_storeu_epi8(p, keep, _mm512_permutex2var_epi8(x, from, x));
    return done;
}

}  // namespace

bool PicketWideAllowed() {
    static const bool has = __builtin_cpu_supports("avx512vbmi");
    return has && WideLookupsAllowed();
}

std::size_t PicketLinesWide(char* p, std::size_t n, bool apart, bool crLf) {
    std::size_t done = 0;
    while (done < n) {
        const std::size_t block = Block(p + done, n - done, apart, crLf);
        if (block == 0) break;
        done += block;
    }
    return done;
}

#else

bool PicketWideAllowed() { return false; }
std::size_t PicketLinesWide(char*, std::size_t, bool, bool) { return 0; }

#endif

}  // namespace zolvar::detail
