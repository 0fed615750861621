#include "ciphers/vigenere_wide.h"

#include <bit>

#include "core/text.h"
#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {

#ifdef ZOLVAR_WIDE_LOOKUPS
namespace {

constexpr std::size_t kPlaces = VigWidePlan::kPlaces;

// The offset form for rows that are the alphabet turned by their digit. Enciphering
// entry p by digit d gives entry p + d (wrapping); deciphering gives entry p - d, or
// the first entry for a character not in the alphabet, whatever the digit. Built on
// that assumption and then checked against the plain maps, so any other store simply
// goes the general way.
bool BuildOffsetForm(std::span<const char> to, Direction direction, std::string_view base, std::string_view key,
                     VigWidePlan& w) {
    const std::size_t n = base.size();
    constexpr std::size_t kMaxDigit = 9;
    // The turned alphabet, nine entries of wrap, and for deciphering ten copies of the
    // first entry for characters outside it.
    if (n == 0 || n + kMaxDigit + kMaxDigit + 1 > w.shared.size()) return false;
    std::array<std::size_t, 256> first{};
    for (std::size_t i = n; i > 0; --i) first[static_cast<unsigned char>(base[i - 1])] = i;

    const bool into = direction == Direction::Into;
    const std::size_t absent = n + kMaxDigit;
    for (std::size_t k = 0; k < n + kMaxDigit; ++k)
        w.shared[k] = into ? base[k % n] : base[(k + n * kMaxDigit - kMaxDigit) % n];
    for (std::size_t k = absent; k <= absent + kMaxDigit; ++k) w.shared[k] = base[0];
    for (std::size_t b = 0; b < 256; ++b) {
        const std::size_t p = first[static_cast<unsigned char>(LowerChar(static_cast<char>(b)))];
        w.classOf[b] = static_cast<unsigned char>(p == 0 ? (into ? 0 : absent) : p - 1);
    }
    for (std::size_t i = 0; i < w.offsets.size(); ++i) {
        const auto d = static_cast<std::size_t>(key[i % kPlaces] - '0');
        w.offsets[i] = static_cast<unsigned char>(into ? d : kMaxDigit - d);
    }
    for (std::size_t j = 0; j < kPlaces; ++j)
        for (std::size_t b = 0; b < 256; ++b)
            if (w.shared[w.classOf[b] + w.offsets[j]] != to[(j << 8) | b]) return false;
    w.offsetForm = true;
    return true;
}

// The general form: sorts the bytes into classes and the places into groups; false
// when the store is so unusual that the bytes fall into more than 128 classes.
bool BuildGroupForm(std::span<const char> to, VigWidePlan& w) {
    auto behaviour = [to](std::size_t b) {
        std::uint64_t v = 0;
        for (std::size_t j = 0; j < kPlaces; ++j)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(to[(j << 8) | b])) << (8 * j);
        return v;
    };
    std::array<std::uint64_t, 128> classBehaviour{};
    std::array<std::size_t, 128> representative{};
    std::size_t classes = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        const std::uint64_t v = behaviour(b);
        std::size_t c = 0;
        while (c < classes && classBehaviour[c] != v) ++c;
        if (c == classes) {
            if (classes == classBehaviour.size()) return false;
            classBehaviour[c] = v;
            representative[c] = b;
            ++classes;
        }
        w.classOf[b] = static_cast<unsigned char>(c);
    }
    w.groups = 0;
    w.groupPlaces.fill(0);
    for (std::size_t j = 0; j < kPlaces; ++j) {
        std::array<char, 128> table{};
        for (std::size_t c = 0; c < classes; ++c) table[c] = to[(j << 8) | representative[c]];
        std::size_t g = 0;
        while (g < w.groups && w.groupTable[g] != table) ++g;
        if (g == w.groups) {
            w.groupTable[g] = table;
            ++w.groups;
        }
        w.groupPlaces[g] = static_cast<std::uint8_t>(w.groupPlaces[g] | (1U << j));
    }
    return true;
}

// 64 bytes x, byte i at key place place[i] (0 to 7).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i VigBlock(const VigWidePlan& w, const Table256& t,
                                                                               __m512i x, __m512i place) {
    const __m512i cls = Lookup256(t, x);  // the class of each byte
    if (w.offsetForm) {
        const __m512i offsets = _mm512_loadu_si512(w.offsets.data());
        return Lookup128(w.shared.data(), _mm512_add_epi8(cls, _mm512_permutex2var_epi8(offsets, place, offsets)));
    }
    // A bit for each byte's place, tested against the places each group serves.
    const __m512i bits = _mm512_set1_epi64(0x8040201008040201LL);
    const __m512i placeBit = _mm512_permutex2var_epi8(bits, place, bits);
    __m512i r = Lookup128(w.groupTable[0].data(), cls);
    for (std::size_t g = 1; g < w.groups; ++g)
        r = _mm512_mask_blend_epi8(
            _mm512_test_epi8_mask(placeBit, _mm512_set1_epi8(static_cast<char>(w.groupPlaces[g]))), r,
            Lookup128(w.groupTable[g].data(), cls));
    return r;
}

alignas(64) constexpr std::array<unsigned char, 64> kIota = [] {
    std::array<unsigned char, 64> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(i);
    return t;
}();

}  // namespace

bool BuildVigWidePlan(std::span<const char> to, Direction direction, std::string_view base, std::string_view key,
                      VigWidePlan& w) {
    return BuildOffsetForm(to, direction, base, key, w) || BuildGroupForm(to, w);
}

// Blocks start at multiples of 64 from the line's start, so the key place of a byte
// is its index within the block mod 8. The last part of the line goes through a
// masked load and store: nothing past its end is touched.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void VigWide(const VigWidePlan& w, const unsigned char* src,
                                                                    char* dst, std::size_t n) {
    const Table256 t = Hold256(w.classOf.data());
    const __m512i place = _mm512_and_si512(_mm512_load_si512(kIota.data()), _mm512_set1_epi8(7));
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 k = BlockMask(n - i);
        _mm512_mask_storeu_epi8(dst + i, k, VigBlock(w, t, _mm512_maskz_loadu_epi8(k, src + i), place));
    }
}

// Each byte's place is its distance from the start of its line, mod 8. The start is
// one past the last LF at or before the byte: the LFs' indexes plus one, spread up
// the block by the largest so far in six doubling steps; a byte with no LF before
// it in the block goes on from the block before.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void VigLinesWide(const VigWidePlan& w, char* lines,
                                                                         std::size_t n, unsigned& place) {
    const Table256 t = Hold256(w.classOf.data());
    const __m512i iota = _mm512_load_si512(kIota.data());
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i seven = _mm512_set1_epi8(7);
    const __m512i lf = _mm512_set1_epi8('\n');
    const __m512i cr = _mm512_set1_epi8('\r');
    __m512i back[6];  // index i - 2^s
    for (int s = 0; s < 6; ++s) back[s] = _mm512_sub_epi8(iota, _mm512_set1_epi8(static_cast<char>(1 << s)));
    unsigned carried = place;  // the place of the block's first byte
    for (std::size_t i = 0; i < n; i += 64) {
        const std::size_t size = n - i < 64 ? n - i : 64;
        const __mmask64 k = BlockMask(size);
        const __m512i x = _mm512_maskz_loadu_epi8(k, lines + i);
        const __mmask64 lfs = _mm512_cmpeq_epi8_mask(x, lf);
        __m512i start = _mm512_maskz_add_epi8(lfs, iota, one);
        for (int s = 0; s < 6; ++s)
            start = _mm512_max_epu8(start, _mm512_maskz_permutexvar_epi8(~__mmask64{0} << (1 << s), back[s], start));
        start = _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(start, _mm512_setzero_si512()), start,
                                       _mm512_set1_epi8(static_cast<char>(-carried)));
        const __m512i place = _mm512_and_si512(_mm512_sub_epi8(iota, start), seven);
        const __mmask64 breaks = lfs | _mm512_cmpeq_epi8_mask(x, cr);
        _mm512_mask_storeu_epi8(lines + i, k & ~breaks, VigBlock(w, t, x, place));
        // The bytes after the block's last LF, or all of them, go on from the place.
        carried = lfs != 0 ? static_cast<unsigned>(size - 64 + std::countl_zero(lfs)) & 7
                           : static_cast<unsigned>(carried + size) & 7;
    }
    place = carried;
}

#else

bool BuildVigWidePlan(std::span<const char>, Direction, std::string_view, std::string_view, VigWidePlan&) {
    return false;
}
void VigWide(const VigWidePlan&, const unsigned char*, char*, std::size_t) {}
void VigLinesWide(const VigWidePlan&, char*, std::size_t, unsigned&) {}

#endif

}  // namespace zolvar::detail
