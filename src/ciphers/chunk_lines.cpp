#include "ciphers/chunk_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/byte_set.h"
#include "core/codec_wide.h"
#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar::detail {
namespace {

#ifdef ZOLVAR_WIDE_LOOKUPS
// The CRs and LFs among the bytes of x in k.
__attribute__((target("avx512f,avx512bw,popcnt"), always_inline)) inline void SeeLineEnds(LineEndsSeen& seen, __m512i x,
                                                                                          __mmask64 k) {
    seen.See(_mm512_mask_cmpeq_epi8_mask(k, x, _mm512_set1_epi8('\r')),
             _mm512_mask_cmpeq_epi8_mask(k, x, _mm512_set1_epi8('\n')));
}

// 64 bytes at a time, the last few through a masked load; and whether there is a
// CR at all, and how many LFs.
__attribute__((target("avx512f,avx512bw,popcnt"))) LineEnds LineEndsWide(const char* d, std::size_t n,
                                                                         std::size_t& breaks) {
    LineEndsSeen seen;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) SeeLineEnds(seen, _mm512_loadu_si512(d + i), ~__mmask64{0});
    if (i < n) SeeLineEnds(seen, _mm512_maskz_loadu_epi8(BlockMask(n - i), d + i), BlockMask(n - i));
    breaks = seen.breaks();
    return seen.Ends();
}
#endif

// Eight bytes at a time: a word without CR or LF needs no look at its bytes.
bool CrLfPortable(const char* d, std::size_t n) {
    bool afterCr = false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, d + i, 8);
        if (!afterCr && (BytesEqual(w, '\r') | BytesEqual(w, '\n')) == 0) continue;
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
        // BytesEqual marks each LF by its byte's top bit: gather the eight bits.
        const std::uint64_t top = BytesEqual(w, '\n') >> 7;
        m |= ((top * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    return m;
}

LineEnds LineEndsOf(std::span<const char> lines) {
    std::size_t breaks = 0;
    return LineEndsOf(lines, breaks);
}

LineEnds LineEndsOf(std::span<const char> lines, std::size_t& breaks) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return LineEndsWide(lines.data(), lines.size(), breaks);
#endif
    breaks = CountByte(std::string_view(lines.data(), lines.size()), '\n');
    // Whether every LF of the chunk follows a CR and every CR comes before an LF:
    // then each line is already its text followed by CR LF, as the output wants it.
    if (CrLfPortable(lines.data(), lines.size())) return LineEnds::CrLf;
    return FindByte(lines.data(), lines.data() + lines.size(), '\r') == lines.data() + lines.size() ? LineEnds::Lf
                                                                                                    : LineEnds::Mixed;
}

#ifdef ZOLVAR_WIDE_LOOKUPS
// 64 bytes at a time: the blanks that follow an LF (or open the chunk) and those
// just before a line's end, the blank before the block's first byte and the LF
// ending the block before carried in.
__attribute__((target("avx512f,avx512bw"))) bool BlankEdgeWide(const char* d, std::size_t n, char lineEnd) {
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    const __m512i space = _mm512_set1_epi8(' ');
    const __m512i ender = _mm512_set1_epi8(lineEnd);
    std::uint64_t afterLf = 1;  // the chunk's first byte opens a line
    std::uint64_t blankBefore = 0;
    std::uint64_t edges = 0;
    for (std::size_t i = 0; i < n; i += 64) {
        const __mmask64 k = BlockMask(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(k, d + i);
        const std::uint64_t lfs = _mm512_mask_cmpeq_epi8_mask(k, x, lf);
        const std::uint64_t ends = _mm512_mask_cmpeq_epi8_mask(k, x, ender);
        const std::uint64_t blanks = _mm512_mask_cmple_epu8_mask(k, x, space) & ~lfs & ~_mm512_cmpeq_epi8_mask(x, cr);
        edges |= (blanks & ((lfs << 1) | afterLf)) | (blanks & (ends >> 1)) | (blankBefore & ends & 1);
        afterLf = lfs >> 63;
        blankBefore = blanks >> 63;
    }
    return edges != 0;
}
#endif

LineEnds DroppingCrs(std::span<char>& lines, LineEnds ends) {
    if (ends != LineEnds::Mixed) return ends;
    lines = lines.first(static_cast<std::size_t>(std::remove(lines.begin(), lines.end(), '\r') - lines.begin()));
    return LineEnds::Lf;
}

LineEnds LineEndsDroppingCrs(std::span<char>& lines) { return DroppingCrs(lines, LineEndsOf(lines)); }

bool AnyBlankEdge(std::span<const char> lines, LineEnds ends) {
    const char lineEnd = ends == LineEnds::CrLf ? '\r' : '\n';
    // A last line without its LF ends where the chunk does.
    if (!lines.empty() && lines.back() != '\n' && IsBlank(lines.back())) return true;
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (WideLookupsAllowed()) return BlankEdgeWide(lines.data(), lines.size(), lineEnd);
#endif
    bool opening = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const char c = lines[i];
        const bool blank = IsBlank(c) && c != '\r' && c != '\n';
        if (blank && (opening || (i + 1 < lines.size() && lines[i + 1] == lineEnd))) return true;
        opening = c == '\n';
    }
    return false;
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
