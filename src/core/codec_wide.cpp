#include "core/codec_wide.h"

#include <bit>
#include <cstdint>

#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {

#ifdef ZOLVAR_WIDE_LOOKUPS

bool WideConversionsAllowed() {
    static const bool has = __builtin_cpu_supports("avx512vbmi2");
    return has && WideLookupsAllowed();
}

// A block of 64 bytes at a time, always starting on a character's edge: the
// second bytes must sit exactly one place after the leads (a lead in the last
// place has its second byte just past the block, which the block then takes too),
// and nothing else but ASCII may be there. The lead's letter is looked up from the
// lead's low bit and its second byte's low six, and the second bytes are squeezed
// out.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) Converted Cp1251RunsWide(
    const char* in, std::size_t n, char* to, const std::array<unsigned char, 128>& cyrillic) {
    const __m512i t0 = _mm512_loadu_si512(cyrillic.data());
    const __m512i t1 = _mm512_loadu_si512(cyrillic.data() + 64);
    const __m512i leadMin = _mm512_set1_epi8(static_cast<char>(0xD0));
    const __m512i leadMax = _mm512_set1_epi8(static_cast<char>(0xD1));
    const __m512i secondMin = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i secondMax = _mm512_set1_epi8(static_cast<char>(0xBF));
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i low6 = _mm512_set1_epi8(0x3F);
    Converted c;
    // Each block also reads the byte after it.
    while (n - c.read >= 65) {
        const char* p = in + c.read;
        const __m512i x = _mm512_loadu_si512(p);
        const __m512i next = _mm512_loadu_si512(p + 1);
        const std::uint64_t ascii = ~static_cast<std::uint64_t>(_mm512_movepi8_mask(x));
        const std::uint64_t leads = _mm512_cmpge_epu8_mask(x, leadMin) & _mm512_cmple_epu8_mask(x, leadMax);
        const std::uint64_t seconds = _mm512_cmpge_epu8_mask(x, secondMin) & _mm512_cmple_epu8_mask(x, secondMax);
        const std::uint64_t secondsNext =
            _mm512_cmpge_epu8_mask(next, secondMin) & _mm512_cmple_epu8_mask(next, secondMax);
        if ((ascii | leads | seconds) != ~std::uint64_t{0} || seconds != (leads << 1) || (leads & ~secondsNext) != 0)
            break;
        // Index: the lead's low bit as bit 6, the second byte's low six below it.
        const __m512i index =
            _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(x, one), 6), _mm512_and_si512(next, low6));
        const __m512i letters = _mm512_permutex2var_epi8(t0, index, t1);
        if (_mm512_mask_cmpeq_epi8_mask(leads, letters, _mm512_setzero_si512()) != 0) break;
        const std::uint64_t keep = ascii | leads;
        const __m512i bytes = _mm512_mask_blend_epi8(leads, x, letters);
        _mm512_storeu_si512(to + c.written, _mm512_maskz_compress_epi8(keep, bytes));
        c.written += static_cast<std::size_t>(std::popcount(keep));
        c.read += 64 + (leads >> 63);
    }
    return c;
}

// Byte i / 2 in place i: each of 32 bytes given two places.
alignas(64) constexpr std::array<unsigned char, 64> kTwice = [] {
    std::array<unsigned char, 64> t{};
    for (std::size_t i = 0; i < 64; ++i) t[i] = static_cast<unsigned char>(i / 2);
    return t;
}();

// Each of the first 32 bytes of v in two places.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Twice(__m512i twice, __m512i v) {
    return _mm512_permutex2var_epi8(v, twice, v);
}

// 32 bytes at a time, each given two places of a 64-byte block: the lead (or the
// ASCII byte itself) and the second byte, which only the upper half keeps.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) Converted Utf8RunsWide(
    const char* in, std::size_t n, char* to, const std::array<unsigned char, 128>& lead,
    const std::array<unsigned char, 128>& second, bool crLf) {
    const __m512i lead0 = _mm512_loadu_si512(lead.data());
    const __m512i lead1 = _mm512_loadu_si512(lead.data() + 64);
    const __m512i second0 = _mm512_loadu_si512(second.data());
    const __m512i second1 = _mm512_loadu_si512(second.data() + 64);
    const __m512i twice = _mm512_load_si512(kTwice.data());
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    constexpr std::uint64_t kFirsts = 0x5555555555555555ULL;
    constexpr __mmask64 kHalf = 0xFFFFFFFFULL;  // the 32 bytes of a block
    Converted c;
    // Each block also reads the byte after it.
    while (n - c.read >= 33) {
        const char* p = in + c.read;
        // 64 bytes of ASCII (a code's digits, Latin text) go as they are, but for
        // the CRs that go.
        if (n - c.read >= 65) {
            const __m512i block = _mm512_loadu_si512(p);
            if (_mm512_movepi8_mask(block) == 0) {
                std::uint64_t keep = ~std::uint64_t{0};
                if (crLf)
                    keep = ~(_mm512_cmpeq_epi8_mask(block, cr) & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), lf));
                _mm512_storeu_si512(to + c.written, _mm512_maskz_compress_epi8(keep, block));
                c.written += static_cast<std::size_t>(std::popcount(keep));
                c.read += 64;
                continue;
            }
        }
        const __m512i x = Twice(twice, _mm512_maskz_loadu_epi8(kHalf, p));
        const std::uint64_t upper = _mm512_movepi8_mask(x);
        const __m512i leads = _mm512_permutex2var_epi8(lead0, x, lead1);
        if (_mm512_mask_cmpeq_epi8_mask(upper & kFirsts, leads, _mm512_setzero_si512()) != 0) break;
        const __m512i seconds = _mm512_permutex2var_epi8(second0, x, second1);
        __m512i bytes = _mm512_mask_blend_epi8(upper & kFirsts, x, leads);
        bytes = _mm512_mask_blend_epi8(~kFirsts, bytes, seconds);
        std::uint64_t keep = kFirsts | (upper & ~kFirsts);
        if (crLf) {
            const __m512i next = Twice(twice, _mm512_maskz_loadu_epi8(kHalf, p + 1));
            keep &= ~(_mm512_cmpeq_epi8_mask(x, cr) & _mm512_cmpeq_epi8_mask(next, lf) & kFirsts);
        }
        _mm512_storeu_si512(to + c.written, _mm512_maskz_compress_epi8(keep, bytes));
        c.written += static_cast<std::size_t>(std::popcount(keep));
        c.read += 32;
    }
    return c;
}

// 32 bytes at a time, each given two places: a CR, kept only before an LF, then the
// byte itself.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t CrLfOfLfWide(const char* in,
                                                                                                   std::size_t n,
                                                                                                   char* to) {
    const __m512i twice = _mm512_load_si512(kTwice.data());
    constexpr std::uint64_t kFirsts = 0x5555555555555555ULL;
    const __m512i crs = _mm512_mask_blend_epi8(kFirsts, _mm512_setzero_si512(), _mm512_set1_epi8('\r'));
    const __m512i lf = _mm512_set1_epi8('\n');
    char* const start = to;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m512i doubled = Twice(twice, _mm512_maskz_loadu_epi8(0xFFFFFFFFULL, in + i));
        const __m512i bytes = _mm512_mask_blend_epi8(kFirsts, doubled, crs);
        const std::uint64_t keep = ~kFirsts | (_mm512_cmpeq_epi8_mask(doubled, lf) & kFirsts);
        _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(keep, bytes));
        to += std::popcount(keep);
    }
    for (; i < n; ++i) {
        if (in[i] == '\n') *to++ = '\r';
        *to++ = in[i];
    }
    return static_cast<std::size_t>(to - start);
}

__attribute__((target("avx512f,avx512bw,popcnt"))) std::size_t CountUpperHalfWide(const char* in, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 k = n - i >= 64 ? ~__mmask64{0} : (__mmask64{1} << (n - i)) - 1;
        count += static_cast<std::size_t>(std::popcount(_mm512_movepi8_mask(_mm512_maskz_loadu_epi8(k, in + i))));
    }
    return count;
}

#else

bool WideConversionsAllowed() { return false; }
std::size_t CountUpperHalfWide(const char*, std::size_t) { return 0; }
std::size_t CrLfOfLfWide(const char*, std::size_t, char*) { return 0; }
Converted Cp1251RunsWide(const char*, std::size_t, char*, const std::array<unsigned char, 128>&) { return {}; }
Converted Utf8RunsWide(const char*, std::size_t, char*, const std::array<unsigned char, 128>&,
                       const std::array<unsigned char, 128>&, bool) {
    return {};
}

#endif

}  // namespace zolvar::detail
