#include "ciphers/chunk_routine.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/codec_wide.h"
#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {
namespace {

#ifdef ZOLVAR_WIDE_LOOKUPS
// 64 bytes at a time: the LFs must sit exactly one place after the CRs, the CR of
// the block before carried into the first place.
__attribute__((target("avx512f,avx512bw"))) bool CrLfWide(const char* d, std::size_t n) {
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    std::uint64_t carry = 0;
    std::uint64_t wrong = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(d + i);
        const std::uint64_t crs = _mm512_cmpeq_epi8_mask(x, cr);
        const std::uint64_t lfs = _mm512_cmpeq_epi8_mask(x, lf);
        wrong |= lfs ^ ((crs << 1) | carry);
        carry = crs >> 63;
    }
    if (i < n) {
        const __mmask64 k = (~std::uint64_t{0}) >> (64 - (n - i));
        const __m512i x = _mm512_maskz_loadu_epi8(k, d + i);
        const std::uint64_t crs = _mm512_mask_cmpeq_epi8_mask(k, x, cr);
        const std::uint64_t lfs = _mm512_mask_cmpeq_epi8_mask(k, x, lf);
        wrong |= lfs ^ (((crs << 1) | carry) & k);
        carry = crs >> (n - i - 1);
    }
    return wrong == 0 && carry == 0;
}
#endif

// Eight bytes at a time: a word without CR or LF needs no look at its bytes.
bool CrLfPortable(const char* d, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    auto hasByte = [](std::uint64_t w, unsigned char b) {
        const std::uint64_t x = w ^ (kOnes * b);
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    bool afterCr = false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, d + i, 8);
        if (!afterCr && !hasByte(w, '\r') && !hasByte(w, '\n')) continue;
        for (std::size_t j = i; j < i + 8; ++j) {
            if ((d[j] == '\n') != afterCr) return false;
            afterCr = d[j] == '\r';
        }
    }
    for (; i < n; ++i) {
        if ((d[i] == '\n') != afterCr) return false;
        afterCr = d[i] == '\r';
    }
    return !afterCr;
}

}  // namespace

namespace {

// Whether every LF of a chunk of whole lines follows a CR and every CR comes
// before an LF: then each line is already its text followed by CR LF, as the
// output wants it.
bool EveryLineEndsInCrLf(std::span<const char> lines) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return CrLfWide(lines.data(), lines.size());
#endif
    return CrLfPortable(lines.data(), lines.size());
}

#ifdef ZOLVAR_WIDE_LOOKUPS
// 32 bytes at a time, each given two places: a CR kept only before an LF, then the
// byte itself.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t CrLfOfLfWide(const char* in,
                                                                                                   std::size_t n,
                                                                                                   char* to) {
    alignas(64) static constexpr std::array<unsigned char, 64> kTwice = [] {
        std::array<unsigned char, 64> t{};
        for (std::size_t i = 0; i < 64; ++i) t[i] = static_cast<unsigned char>(i / 2);
        return t;
    }();
    const __m512i twice = _mm512_load_si512(kTwice.data());
    constexpr std::uint64_t kFirsts = 0x5555555555555555ULL;
    const __m512i crs = _mm512_mask_blend_epi8(kFirsts, _mm512_setzero_si512(), _mm512_set1_epi8('\r'));
    const __m512i lf = _mm512_set1_epi8('\n');
    char* const start = to;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m512i x = _mm512_maskz_loadu_epi8(0xFFFFFFFFULL, in + i);
        const __m512i doubled = _mm512_permutex2var_epi8(x, twice, x);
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
#endif

}  // namespace

#ifdef ZOLVAR_WIDE_LOOKUPS
__attribute__((target("avx512f,avx512bw"))) std::uint64_t LineBreaksWide(const char* p) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8('\n'));
}
#endif

std::uint64_t LineBreaksIn64(const char* p, bool wide) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (wide) return LineBreaksWide(p);
#else
    (void)wide;
#endif
    std::uint64_t m = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        std::uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        // LineBreaksIn marks each LF by its byte's top bit: gather the eight bits.
        const std::uint64_t top = LineBreaksIn(w) >> 7;
        m |= ((top * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    return m;
}

LineEnds LineEndsOf(std::span<const char> lines) {
    if (EveryLineEndsInCrLf(lines)) return LineEnds::CrLf;
    return FindByte(lines.data(), lines.data() + lines.size(), '\r') == lines.data() + lines.size() ? LineEnds::Lf
                                                                                                    : LineEnds::Mixed;
}

void AppendWithCrLf(std::span<const char> lines, std::string& out) {
    const std::size_t from = out.size();
    // Room for a CR before every byte, and for the wide loop's last store.
    out.resize(from + 2 * lines.size() + 64);
    char* to = out.data() + from;
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideConversionsAllowed()) {
        out.resize(from + CrLfOfLfWide(lines.data(), lines.size(), to));
        return;
    }
#endif
    for (const char c : lines) {
        *to = '\r';
        to += c == '\n';
        *to++ = c;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace zolvar::detail

namespace zolvar {

LinesRoutine CodeEveryByte(ByteCodeTable table) {
    table[static_cast<unsigned char>('\r')] = PackCode("");
    table[static_cast<unsigned char>('\n')] = PackCode("\r\n");
    return LinesRoutine(
        [table](std::span<char> lines, std::string& out) {
            AppendByteCodes(table, std::string_view(lines.data(), lines.size()), out);
        },
        LinesRoutine::Parts::Streamed);
}

}  // namespace zolvar
