#include "core/codec_wide.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {

#ifdef ZOLVAR_WIDE_LOOKUPS

bool WideConversionsAllowed() {
    static const bool has = __builtin_cpu_supports("avx512vbmi2");
    return has && WideLookupsAllowed();
}

// Whether a byte is a continuation byte of UTF-8, 0x80 to 0xBF: 1 or 0.
inline std::uint64_t IsContinuation(char b) { return (static_cast<unsigned char>(b) & 0xC0u) == 0x80u; }

// One block's characters: where they start (the ASCII bytes and the leads), the
// code page byte at each lead (0 where the tables have none), and the continuation
// bytes that the block takes from past its end, as the next block's first places.
// `wrong` is not 0 when the block is not wholly such characters.
struct BlockLetters {
    std::uint64_t leads = 0, carried = 0, wrong = 0;
    __m512i bytes;
};

// The tables, loaded once for a whole run (stores through a char pointer would
// otherwise have them read again for every block).
struct Cp1251Lookups {
    __m512i cyrillic0, cyrillic1, latin1;
    Table256 punctuation;
};

__attribute__((target("avx512f"), always_inline)) inline Cp1251Lookups LoadLookups(const Cp1251Tables& tables) {
    return {_mm512_loadu_si512(tables.cyrillic.data()), _mm512_loadu_si512(tables.cyrillic.data() + 64),
            _mm512_loadu_si512(tables.latin1.data()), Hold256(tables.punctuation.data())};
}

// The letter each byte would be as the lead of a two-byte letter (0xD0 or 0xD1)
// with `second` after it: looked up by the second byte's low six, and the lead's
// low bit moved up to bit 6 (a shift of 16-bit lanes: only bit 6 of each byte is
// taken from it).
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline __m512i CyrillicLetters(
    const Cp1251Lookups& tables, __m512i x, __m512i second) {
    const __m512i index = _mm512_ternarylogic_epi32(_mm512_set1_epi8(0x3F), second, _mm512_slli_epi16(x, 6), 0xCA);
    return _mm512_permutex2var_epi8(tables.cyrillic0, index, tables.cyrillic1);
}

// The common block, of ASCII and letters led by 0xD0 or 0xD1 alone.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline BlockLetters CyrillicBlock(
    const char* p, __m512i x, std::uint64_t leads, std::uint64_t conts, std::uint64_t taken,
    const Cp1251Lookups& tables) {
    BlockLetters b;
    b.leads = leads;
    b.carried = leads >> 63;
    // One test for all: the last place holds a lead a third of the time, too often
    // to branch on.
    b.wrong = (conts ^ ((leads << 1) | taken)) | (b.carried & ~IsContinuation(p[64]));
    b.bytes = _mm512_mask_blend_epi8(leads, x, CyrillicLetters(tables, x, _mm512_loadu_si512(p + 1)));
    return b;
}

// Any other block: letters, characters led by 0xC2 and punctuation of three bytes
// led by 0xE2 among the ASCII. A lead of three in the last two places takes one or
// two bytes from past the block.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline BlockLetters MixedBlock(
    const char* p, __m512i x, std::uint64_t cyrillic, std::uint64_t conts, std::uint64_t others, std::uint64_t taken,
    const Cp1251Lookups& tables) {
    const std::uint64_t latin1 = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(static_cast<char>(0xC2)));
    const std::uint64_t threes = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(static_cast<char>(0xE2)));
    const std::uint64_t twos = cyrillic | latin1;
    const __m512i second = _mm512_loadu_si512(p + 1);
    const __m512i third = _mm512_loadu_si512(p + 2);
    // Second bytes of three that the table holds: 0x80, 0x82, 0x84 and 0x86.
    const std::uint64_t tabled = _mm512_cmpeq_epi8_mask(
        _mm512_and_si512(second, _mm512_set1_epi8(static_cast<char>(0xF9))), _mm512_set1_epi8(static_cast<char>(0x80)));
    BlockLetters b;
    b.leads = twos | threes;
    // Past the block: the place after it for a lead of two in the last place or one
    // of three in the last two; the place after that for one of three in the last.
    b.carried = (twos >> 63) | ((threes >> 62) & 1) | ((threes >> 63) * 3);
    const std::uint64_t past = IsContinuation(p[64]) | (IsContinuation(p[65]) << 1);
    b.wrong = (conts ^ ((twos << 1) | (threes << 1) | (threes << 2) | taken)) | (b.carried & ~past) |
              (others & ~latin1 & ~threes) | (threes & ~tabled);
    // The third byte's low six, and the second's bits 1 and 2 moved up to bits 6 and 7.
    const __m512i threeIndex =
        _mm512_ternarylogic_epi32(_mm512_set1_epi8(0x3F), third, _mm512_slli_epi16(second, 5), 0xCA);
    __m512i bytes = _mm512_mask_blend_epi8(cyrillic, x, CyrillicLetters(tables, x, second));
    bytes = _mm512_mask_blend_epi8(latin1, bytes, _mm512_permutex2var_epi8(tables.latin1, second, tables.latin1));
    b.bytes = _mm512_mask_blend_epi8(threes, bytes, Lookup256(tables.punctuation, threeIndex));
    return b;
}

// A block of 64 bytes at a time: each continuation byte must be where a lead wants
// one, and nothing else may be there. A lead near the end has its continuation
// bytes just past the block, which the block takes too, and which the next block
// then starts with and leaves out: so every block starts 64 bytes after the one
// before, whatever it held, and the next load need not wait for this one's
// compares. Each lead's character is looked up, and the continuation bytes are
// squeezed out.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) Converted Cp1251RunsWide(
    const char* in, std::size_t n, char* to, const Cp1251Tables& tables) {
    const Cp1251Lookups lookups = LoadLookups(tables);
    Converted c;
    std::uint64_t taken = 0;  // the block's first places, continuation bytes the block before took
    // Each block also reads the two bytes after it.
    while (n - c.read >= 66) {
        const char* p = in + c.read;
        const __m512i x = _mm512_loadu_si512(p);
        const std::uint64_t upper = _mm512_movepi8_mask(x);
        const std::uint64_t conts = _mm512_cmpeq_epi8_mask(
            _mm512_and_si512(x, _mm512_set1_epi8(static_cast<char>(0xC0))), _mm512_set1_epi8(static_cast<char>(0x80)));
        const std::uint64_t cyrillic = _mm512_cmpeq_epi8_mask(
            _mm512_and_si512(x, _mm512_set1_epi8(static_cast<char>(0xFE))), _mm512_set1_epi8(static_cast<char>(0xD0)));
        const std::uint64_t others = upper & ~conts & ~cyrillic;
        const BlockLetters b = others == 0 ? CyrillicBlock(p, x, cyrillic, conts, taken, lookups)
                                           : MixedBlock(p, x, cyrillic, conts, others, taken, lookups);
        if (b.wrong != 0 || _mm512_mask_testn_epi8_mask(b.leads, b.bytes, b.bytes) != 0) break;
        const std::uint64_t keep = ~conts;
        _mm512_storeu_si512(to + c.written, _mm512_maskz_compress_epi8(keep, b.bytes));
        c.written += static_cast<std::size_t>(std::popcount(keep));
        c.read += 64;
        taken = b.carried;
    }
    // Stopping on a character's edge: past the continuation bytes already taken.
    c.read += static_cast<std::size_t>(std::popcount(taken));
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

// A block's 64 bytes each given three places (lead, second, third), 192 in all,
// as three vectors of 64: in vector k, place q is byte (64k + q) / 3's place
// (64k + q) % 3. The index takes the leads and then the second bytes as two tables,
// and, by its low six bits, the third bytes as one; `places[k][r]` marks vector k's
// places that are a byte's r-th.
struct ThreePlacesIndex {
    std::array<std::array<unsigned char, 64>, 3> index{};
    std::array<std::array<std::uint64_t, 3>, 3> places{};
};
alignas(64) constexpr ThreePlacesIndex kThreePlaces = [] {
    ThreePlacesIndex t;
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t q = 0; q < 64; ++q) {
            const std::size_t g = 64 * k + q, byte = g / 3, place = g % 3;
            t.index[k][q] = static_cast<unsigned char>((place == 1 ? 64 : 0) + byte);
            t.places[k][place] |= std::uint64_t{1} << q;
        }
    return t;
}();

// Vector k of a block given three places: its bytes kept as far as each character
// has them, and the leads that `drop` marks (a bit a byte, from the vector's first
// byte on) left out. Returns the bytes written.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"), always_inline)) inline std::size_t
StoreThreePlaces(std::size_t k, __m512i leads, __m512i seconds, __m512i thirds, std::uint64_t drop, char* to) {
    const __m512i index = _mm512_load_si512(kThreePlaces.index[k].data());
    const std::uint64_t firsts = kThreePlaces.places[k][0];
    __m512i bytes = _mm512_permutex2var_epi8(leads, index, seconds);
    bytes = _mm512_mask_permutexvar_epi8(bytes, kThreePlaces.places[k][2], index, thirds);
    // Second and third bytes are never 0; where a character has none, the place is.
    const std::uint64_t keep = (firsts & ~_pdep_u64(drop, firsts)) | (~firsts & _mm512_test_epi8_mask(bytes, bytes));
    _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(keep, bytes));
    return static_cast<std::size_t>(std::popcount(keep));
}

// 64 bytes at p, any character of code page 1251 among them, each as its UTF-8 of
// one, two or three bytes; with crLf the CR before an LF left out. Reads the byte
// after the block; returns the bytes written. Kept out of line, so that the loop of
// blocks of two keeps its registers.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"), noinline)) std::size_t ThreePlacesBlock(
    const char* p, char* to, const Utf8Planes& planes, bool crLf) {
    const __m512i x = _mm512_loadu_si512(p);
    const std::uint64_t upper = _mm512_movepi8_mask(x);
    const __m512i leads = _mm512_mask_blend_epi8(upper, x, Lookup128(planes.leadOfThree.data(), x));
    const __m512i seconds = _mm512_maskz_mov_epi8(upper, Lookup128(planes.second.data(), x));
    const __m512i thirds = _mm512_maskz_mov_epi8(upper, Lookup128(planes.third.data(), x));
    std::uint64_t drop = 0;
    if (crLf)
        drop = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\r')) &
               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), _mm512_set1_epi8('\n'));
    // Vector 0 starts with byte 0, vector 1 with byte 21's second place (its first
    // lead that of byte 22), vector 2 with byte 42's third (its first lead byte 43's).
    std::size_t written = StoreThreePlaces(0, leads, seconds, thirds, drop, to);
    written += StoreThreePlaces(1, leads, seconds, thirds, drop >> 22, to + written);
    return written + StoreThreePlaces(2, leads, seconds, thirds, drop >> 43, to + written);
}

// Byte i / 2 of a in place i when i is even, and of b when it is odd: the first 32
// bytes of a and b interleaved; kInterleaveHigh the same for their last 32.
template <std::size_t From>
constexpr std::array<unsigned char, 64> kInterleaveFrom = [] {
    std::array<unsigned char, 64> t{};
    for (std::size_t i = 0; i < 64; ++i) t[i] = static_cast<unsigned char>((i % 2 ? 64 : 0) + From + i / 2);
    return t;
}();
alignas(64) constexpr std::array<unsigned char, 64> kInterleaveLow = kInterleaveFrom<0>;
alignas(64) constexpr std::array<unsigned char, 64> kInterleaveHigh = kInterleaveFrom<32>;

constexpr std::uint64_t kFirsts = 0x5555555555555555ULL;  // the even places of a block

// The conversion's lookups, loaded once.
struct Utf8Lookups {
    __m512i lead0, lead1, second0, second1;
};

// 32 bytes of a block, at most two of UTF-8 each, interleaved as lead (or ASCII
// byte) and second byte: the lead kept always but where drop (one bit a byte) says,
// the second where upper does. Returns the bytes written.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"), always_inline)) inline std::size_t StoreHalf(
    __m512i pairs, std::uint64_t upper, std::uint64_t drop, char* to) {
    const std::uint64_t keep = (kFirsts & ~_pdep_u64(drop, kFirsts)) | _pdep_u64(upper, ~kFirsts);
    _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(keep, pairs));
    return static_cast<std::size_t>(std::popcount(keep));
}

// 64 bytes at p, when every one of them is at most two bytes in UTF-8: written at to
// with the CRs before an LF left out if crLf; returns the bytes written, or nothing
// when a character of three bytes is among them. Reads the byte after the block.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"),
               always_inline)) inline std::optional<std::size_t>
TwoPlacesBlock(const char* p, char* to, const Utf8Lookups& lookups, bool crLf) {
    const __m512i block = _mm512_loadu_si512(p);
    const std::uint64_t upper = _mm512_movepi8_mask(block);
    std::uint64_t drop = 0;
    if (crLf)
        drop = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\r')) &
               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), _mm512_set1_epi8('\n'));
    // ASCII (a code's digits, Latin text) goes as it is, but for the CRs that go.
    if (upper == 0) {
        _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(~drop, block));
        return static_cast<std::size_t>(std::popcount(~drop));
    }
    const __m512i leads = _mm512_permutex2var_epi8(lookups.lead0, block, lookups.lead1);
    if (_mm512_mask_cmpeq_epi8_mask(upper, leads, _mm512_setzero_si512()) != 0) return std::nullopt;
    const __m512i seconds = _mm512_permutex2var_epi8(lookups.second0, block, lookups.second1);
    const __m512i firsts = _mm512_mask_blend_epi8(upper, block, leads);
    const __m512i low = _mm512_permutex2var_epi8(firsts, _mm512_load_si512(kInterleaveLow.data()), seconds);
    const __m512i high = _mm512_permutex2var_epi8(firsts, _mm512_load_si512(kInterleaveHigh.data()), seconds);
    const std::size_t written = StoreHalf(low, upper & 0xFFFFFFFFULL, drop & 0xFFFFFFFFULL, to);
    return written + StoreHalf(high, upper >> 32, drop >> 32, to + written);
}

// 64 bytes at a time, each given two places, the lead (or the ASCII byte itself)
// and the second byte, which only the upper half keeps; a block with a character of
// three bytes, three places.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) Converted Utf8RunsWide(
    const char* in, std::size_t n, char* to, const Utf8Planes& planes, bool crLf) {
    const Utf8Lookups lookups{_mm512_loadu_si512(planes.lead.data()), _mm512_loadu_si512(planes.lead.data() + 64),
                              _mm512_loadu_si512(planes.second.data()), _mm512_loadu_si512(planes.second.data() + 64)};
    Converted c;
    // Each block also reads the byte after it.
    while (n - c.read >= 65) {
        if (const std::optional<std::size_t> written = TwoPlacesBlock(in + c.read, to + c.written, lookups, crLf)) {
            c.written += *written;
            c.read += 64;
            continue;
        }
        // Punctuation of three bytes comes every few words in prose.
        c.written += ThreePlacesBlock(in + c.read, to + c.written, planes, crLf);
        c.read += 64;
    }
    return c;
}

// 32 bytes at a time, each given two places: a CR, kept only before an LF, then the
// byte itself.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t CrLfOfLfWide(const char* in,
                                                                                                   std::size_t n,
                                                                                                   char* to) {
    const __m512i twice = _mm512_load_si512(kTwice.data());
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
        const __mmask64 k = BlockMask(n - i);
        count += static_cast<std::size_t>(std::popcount(_mm512_movepi8_mask(_mm512_maskz_loadu_epi8(k, in + i))));
    }
    return count;
}

#else

bool WideConversionsAllowed() { return false; }
std::size_t CountUpperHalfWide(const char*, std::size_t) { return 0; }
std::size_t CrLfOfLfWide(const char*, std::size_t, char*) { return 0; }
Converted Cp1251RunsWide(const char*, std::size_t, char*, const Cp1251Tables&) { return {}; }
Converted Utf8RunsWide(const char*, std::size_t, char*, const Utf8Planes&, bool) { return {}; }

#endif

}  // namespace zolvar::detail
