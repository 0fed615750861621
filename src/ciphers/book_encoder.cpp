#include "ciphers/book_encoder.h"

#include <bit>
#include <cstring>

#include "core/numbers.h"
#include "core/text.h"
#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {

std::shared_ptr<const KnEncoder> BuildKnEncoder(const CipherTables& t) {
    auto enc = std::make_shared<KnEncoder>();
    const std::array<const std::string*, kKnSetCount> codes = {&t.Kn1Codes, &t.Kn2Codes, &t.Kn3Codes};
    for (int b = 0; b < 256; ++b) {
        // Position 0 (not in the alphabet) takes from position -2, which the substring
        // rule reads as the start: the code of the alphabet's first character.
        const auto p = static_cast<long long>(Pos(LowerChar(static_cast<char>(b)), t.BaseAlphabet));
        for (std::size_t k = 0; k < kKnSetCount; ++k) {
            const std::string code = Copy(*codes[k], 3 * p - 2, 3);
            auto& out = enc->codes[k][static_cast<std::size_t>(b)];
            std::memcpy(out.bytes, code.data(), code.size());
            out.bytes[3] = static_cast<char>(code.size());
            if (code.size() != 3) enc->width3 = false;
            if (b != '\r' && b != '\n')
                for (const char c : code)
                    if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') enc->ascii = false;
        }
    }
    for (std::size_t k = 0; k < kKnSetCount; ++k) {
        enc->rows[k] = enc->codes[k].data();
        for (std::size_t place = 0; place < 3; ++place)
            for (std::size_t b = 0; b < 256; ++b)
                enc->planes[k][place][b] = static_cast<unsigned char>(enc->codes[k][b].bytes[place]);
    }
    enc->wide = enc->width3 && WideLookupsAllowed();
    return enc;
}

namespace {

// The generator's step taken m times at once is again a step: s(n+m) = s(n) * A(m) + C(m).
// Eight characters then draw from states worked out side by side instead of each
// waiting on the one before, which is what keeps the loop fast.
constexpr std::size_t kStride = 8;
template <std::size_t N>
struct KnLeaps {
    std::array<std::uint32_t, N> a{}, c{};  // a[m - 1] = A(m), c[m - 1] = C(m)
};
template <std::size_t N>
constexpr KnLeaps<N> MakeLeaps() {
    KnLeaps<N> leaps;
    std::uint32_t a = 1, c = 0;
    for (std::size_t m = 0; m < N; ++m) {
        a *= 134775813u;
        c = c * 134775813u + 1u;
        leaps.a[m] = a;
        leaps.c[m] = c;
    }
    return leaps;
}
constexpr KnLeaps<kStride> kLeaps = MakeLeaps<kStride>();

// Width3: every code is known to be three bytes long, as after any KnSet, so the
// output moves on by a constant and the lengths need not be read.
template <bool Width3>
inline char* PutCode(const KnEncoder& enc, std::uint32_t s, char ch, char* dst) {
    const auto k = static_cast<std::size_t>((static_cast<std::uint64_t>(s) * 3u) >> 32);
    const KnEncoder::Code& code = enc.rows[k][static_cast<unsigned char>(ch)];
    std::memcpy(dst, code.bytes, 4);
    return dst + (Width3 ? 3 : static_cast<unsigned char>(code.bytes[3]));
}

template <bool Width3>
char* EncipherInto(const KnEncoder& enc, std::uint32_t& state, std::string_view line, char* dst) {
    const char* in = line.data();
    const char* const end = in + line.size();
    // Every character takes a draw, whatever it enciphers to.
    std::uint32_t s = state;
    for (; end - in >= static_cast<std::ptrdiff_t>(kStride); in += kStride) {
        for (std::size_t m = 0; m < kStride; ++m) dst = PutCode<Width3>(enc, s * kLeaps.a[m] + kLeaps.c[m], in[m], dst);
        s = s * kLeaps.a[kStride - 1] + kLeaps.c[kStride - 1];
    }
    if (const auto rest = static_cast<std::size_t>(end - in); rest > 0) {
        for (std::size_t m = 0; m < rest; ++m) dst = PutCode<Width3>(enc, s * kLeaps.a[m] + kLeaps.c[m], in[m], dst);
        s = s * kLeaps.a[rest - 1] + kLeaps.c[rest - 1];
    }
    state = s;
    return dst;
}

#ifdef ZOLVAR_WIDE_LOOKUPS
// Where each byte of three 64-byte output blocks comes from: character c's code
// byte j lands at 3c + j. The first two places come from planes 0 and 1 (index
// bit 6 picks plane 1), the third from plane 2 where `third` says.
struct KnInterleave {
    std::array<std::array<unsigned char, 64>, 3> firstTwo{}, last{};
    std::array<std::uint64_t, 3> first{}, third{};
};
constexpr KnInterleave MakeInterleave() {
    KnInterleave t;
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t p = 0; p < 64; ++p) {
            const std::size_t g = 64 * k + p, c = g / 3, j = g % 3;
            t.firstTwo[k][p] = static_cast<unsigned char>(j == 1 ? 64 + c : c);
            t.last[k][p] = static_cast<unsigned char>(c);
            if (j == 0) t.first[k] |= std::uint64_t{1} << p;
            if (j == 2) t.third[k] |= std::uint64_t{1} << p;
        }
    return t;
}

// The sets of 64 draws from state s, draw k at bit k: their states side by side
// (the generator's leaps again), each one's set found by comparing it with the
// thirds of the range (the draw is floor(3 s / 2^32)).
struct KnDraws {
    std::uint64_t atLeastOne = 0;  // set 2 or 3
    std::uint64_t two = 0;         // set 3
};
inline constexpr KnLeaps<64> kWideLeaps = MakeLeaps<64>();
inline constexpr KnInterleave kWeave = MakeInterleave();

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline KnDraws DrawsFrom(std::uint32_t s) {
    const __m512i oneThird = _mm512_set1_epi32(static_cast<int>(0x55555556u));
    const __m512i twoThirds = _mm512_set1_epi32(static_cast<int>(0xAAAAAAABu));
    const __m512i base = _mm512_set1_epi32(static_cast<int>(s));
    KnDraws d;
    for (std::size_t q = 0; q < 4; ++q) {
        const __m512i states = _mm512_add_epi32(_mm512_mullo_epi32(base, _mm512_loadu_si512(&kWideLeaps.a[16 * q])),
                                                _mm512_loadu_si512(&kWideLeaps.c[16 * q]));
        d.atLeastOne |= std::uint64_t{_mm512_cmpge_epu32_mask(states, oneThird)} << (16 * q);
        d.two |= std::uint64_t{_mm512_cmpge_epu32_mask(states, twoThirds)} << (16 * q);
    }
    return d;
}

// The state after m draws from s.
inline std::uint32_t After(std::uint32_t s, std::size_t m) {
    return m == 0 ? s : s * kWideLeaps.a[m - 1] + kWideLeaps.c[m - 1];
}

// Each place of the codes of the 64 bytes x, looked up in all three sets and the
// drawn one kept (draws as DrawsFrom gives them, moved to the bytes that draw).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void PlacesOf(const KnEncoder& enc, __m512i x, KnDraws d,
                                                                            __m512i (&places)[3]) {
    for (std::size_t j = 0; j < 3; ++j) {
        __m512i v = Lookup256(enc.planes[0][j].data(), x);
        v = _mm512_mask_blend_epi8(d.atLeastOne, v, Lookup256(enc.planes[1][j].data(), x));
        places[j] = _mm512_mask_blend_epi8(d.two, v, Lookup256(enc.planes[2][j].data(), x));
    }
}

// Output block k (of three) of the places woven together: byte 3c + j is place j
// of character c.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Woven(const __m512i (&places)[3], std::size_t k) {
    return _mm512_mask_permutexvar_epi8(
        _mm512_permutex2var_epi8(places[0], _mm512_loadu_si512(kWeave.firstTwo[k].data()), places[1]), kWeave.third[k],
        _mm512_loadu_si512(kWeave.last[k].data()), places[2]);
}

// Sixty-four characters of a line at a time, every code three bytes long. A
// line's last part goes through masked loads and stores.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) char* EncipherWide(const KnEncoder& enc, std::uint32_t& state,
                                                                          const char* in, std::size_t n, char* dst) {
    std::uint32_t s = state;
    for (std::size_t i = 0; i < n; i += 64) {
        const std::size_t count = n - i < 64 ? n - i : 64;
        const __mmask64 live = BlockMask(count);
        __m512i places[3];
        PlacesOf(enc, _mm512_maskz_loadu_epi8(live, in + i), DrawsFrom(s), places);
        const std::size_t bytes = 3 * count;
        for (std::size_t k = 0; k < 3 && 64 * k < bytes; ++k) {
            const std::size_t left = bytes - 64 * k;
            _mm512_mask_storeu_epi8(dst + 64 * k, BlockMask(left), Woven(places, k));
        }
        dst += bytes;
        s = After(s, count);
    }
    state = s;
    return dst;
}

// Sixty-four bytes of a chunk at a time. Only the bytes other than CR and LF draw:
// the k-th of them takes draw k, the draws' bits deposited onto their places. An LF
// puts CR LF in its first two places (LF alone in its first, without crLf); the
// three places of every other byte, and those of an LF, are kept and squeezed
// together.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) char* EncipherLinesWide(
    const KnEncoder& enc, std::uint32_t& state, const char* in, std::size_t n, char* dst, bool crLf) {
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    std::uint32_t s = state;
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 live = BlockMask(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(live, in + i);
        const std::uint64_t lfs = _mm512_mask_cmpeq_epi8_mask(live, x, lf);
        const std::uint64_t text = live & ~lfs & ~_mm512_cmpeq_epi8_mask(x, cr);
        KnDraws d = DrawsFrom(s);
        d.atLeastOne = _pdep_u64(d.atLeastOne, text);
        d.two = _pdep_u64(d.two, text);
        __m512i places[3];
        PlacesOf(enc, x, d, places);
        places[0] = _mm512_mask_blend_epi8(lfs, places[0], crLf ? cr : lf);
        places[1] = _mm512_mask_blend_epi8(lfs, places[1], lf);
        const __m512i textBytes = _mm512_movm_epi8(text);
        const __m512i lfBytes = _mm512_movm_epi8(lfs);
        for (std::size_t k = 0; k < 3; ++k) {
            const __m512i owner = _mm512_loadu_si512(kWeave.last[k].data());
            const std::uint64_t keep = _mm512_movepi8_mask(_mm512_permutex2var_epi8(textBytes, owner, textBytes)) |
                                       (_mm512_movepi8_mask(_mm512_permutex2var_epi8(lfBytes, owner, lfBytes)) &
                                        (crLf ? ~kWeave.third[k] : kWeave.first[k]));
            _mm512_storeu_si512(dst, _mm512_maskz_compress_epi8(keep, Woven(places, k)));
            dst += std::popcount(keep);
        }
        s = After(s, static_cast<std::size_t>(std::popcount(text)));
    }
    state = s;
    return dst;
}
#endif

}  // namespace

char* KnEncipherInto(const KnEncoder& enc, std::uint32_t& state, const char* line, std::size_t n, char* dst) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    // A short line costs less through the tables than the wide loop's setting up.
    if (enc.wide && n >= 16) return EncipherWide(enc, state, line, n, dst);
#endif
    return enc.width3 ? EncipherInto<true>(enc, state, std::string_view(line, n), dst)
                      : EncipherInto<false>(enc, state, std::string_view(line, n), dst);
}

void KnEncipherLines(const KnEncoder& enc, std::uint32_t& state, std::span<const char> lines, std::string& out,
                     bool crLf) {
    const std::size_t from = out.size();
    // Three bytes for each, and room for the last four-byte copy or wide store.
    out.resize(from + 3 * lines.size() + 64);
    char* dst = out.data() + from;
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (enc.wide) {
        out.resize(static_cast<std::size_t>(EncipherLinesWide(enc, state, lines.data(), lines.size(), dst, crLf) -
                                            out.data()));
        return;
    }
#endif
    std::uint32_t s = state;
    for (const char c : lines) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (crLf) *dst++ = '\r';
            *dst++ = '\n';
            continue;
        }
        s = s * kLeaps.a[0] + kLeaps.c[0];
        dst = enc.width3 ? PutCode<true>(enc, s, c, dst) : PutCode<false>(enc, s, c, dst);
    }
    state = s;
    out.resize(static_cast<std::size_t>(dst - out.data()));
}

}  // namespace zolvar::detail
