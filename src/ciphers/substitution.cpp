#include "ciphers/substitution.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "ciphers/plain_form_step.h"
#include "core/byte_map.h"
#include "core/text.h"
#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

#ifdef ZOLVAR_WIDE_LOOKUPS
// A 256-entry byte table applied to 64 bytes at once: two 128-entry permutes, the
// byte's top bit choosing between them. The last part of the line goes through a
// masked load and store, so nothing past its end is touched. With `seen`, the CRs
// and LFs of what it reads are seen on the way (the table keeps them as they are).
__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt"))) void SubstituteWide(const char* table,
                                                                                  const unsigned char* src, char* dst,
                                                                                  std::size_t n,
                                                                                  detail::LineEndsSeen* seen) {
    const detail::Table256 t = detail::Hold256(table);
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(src + i);
        _mm512_storeu_si512(dst + i, detail::Lookup256(t, x));
        if (seen) seen->See(_mm512_cmpeq_epi8_mask(x, cr), _mm512_cmpeq_epi8_mask(x, lf));
    }
    if (i < n) {
        const __mmask64 k = detail::BlockMask(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(k, src + i);
        _mm512_mask_storeu_epi8(dst + i, k, detail::Lookup256(t, x));
        if (seen) seen->See(_mm512_mask_cmpeq_epi8_mask(k, x, cr), _mm512_mask_cmpeq_epi8_mask(k, x, lf));
    }
}
#endif

// The byte map with the choice of loop, both made once per routine.
struct Substitution {
    ByteMap map;
    bool wide = false;  // the map is total and the processor takes 64 bytes at a time
};

Substitution BuildSubstitution(std::string_view lookup, std::string_view target) {
    Substitution s{BuildByteMap(lookup, target)};
    s.wide = s.map.total && WideLookupsAllowed();
    return s;
}

// For a total map: n bytes from src to dst, which may be src itself.
void SubstituteTotal(const Substitution& s, const unsigned char* src, char* dst, std::size_t n) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (s.wide) {
        SubstituteWide(s.map.to.data(), src, dst, n, nullptr);
        return;
    }
#endif
    for (std::size_t i = 0; i < n; ++i) dst[i] = s.map.to[src[i]];
}

// A chunk substituted where it lies, by a map that keeps CR and LF as they are; how
// its lines end, seen on the way where the processor can.
detail::LineEnds SubstituteChunk(const Substitution& s, std::span<char> lines) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (s.wide) {
        detail::LineEndsSeen seen;
        SubstituteWide(s.map.to.data(), reinterpret_cast<const unsigned char*>(lines.data()), lines.data(),
                       lines.size(), &seen);
        return seen.Ends();
    }
#endif
    SubstituteTotal(s, reinterpret_cast<const unsigned char*>(lines.data()), lines.data(), lines.size());
    return detail::LineEndsOf(lines);
}

void Substitute(const Substitution& s, std::string_view line, std::string& out) {
    const ByteMap& m = s.map;
    const std::size_t from = out.size();
    const std::size_t n = line.size();
    out.resize(from + n);
    char* dst = out.data() + from;
    const auto* src = reinterpret_cast<const unsigned char*>(line.data());
    if (m.total) {
        SubstituteTotal(s, src, dst, n);
        return;
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = src[i];
        dst[k] = m.to[b];
        k += m.count[b];
    }
    out.resize(from + k);
}

// The chunk form's map: every byte yields one character, and a line's CR and LF
// stay as they are. Empty when the map cannot be made so (a byte that yields
// nothing, or a CR or LF), and the chunk goes line by line.
std::optional<Substitution> ChunkSubstitution(const Substitution& s) {
    if (!s.map.total) return std::nullopt;
    for (std::size_t b = 0; b < 256; ++b) {
        const char c = s.map.to[b];
        if ((c == '\r' || c == '\n') && b != '\r' && b != '\n') return std::nullopt;
    }
    Substitution kept = s;
    kept.map.to['\r'] = '\r';
    kept.map.to['\n'] = '\n';
    return kept;
}

// The routine without the typography step.
LineRoutine BareRoutine(std::string_view lookup, std::string_view target, Direction direction) {
    auto map = std::make_shared<const Substitution>(BuildSubstitution(lookup, target));
    if (direction == Direction::Into)
        return [map](std::string_view line, std::string& out) { Substitute(*map, line, out); };
    return [map](std::string_view line, std::string& out) {
        const std::size_t from = out.size();
        Substitute(*map, line, out);
        TrimTail(out, from);
    };
}

LinesRoutine BareLinesRoutine(std::string_view lookup, std::string_view target, Direction direction) {
    auto kept = ChunkSubstitution(BuildSubstitution(lookup, target));
    if (!kept) return LineByLine(BareRoutine(lookup, target, direction));
    auto map = std::make_shared<const Substitution>(std::move(*kept));
    const auto substitute = [map](std::span<char> lines) {
        SubstituteTotal(*map, reinterpret_cast<const unsigned char*>(lines.data()), lines.data(), lines.size());
    };
    // One byte in place of each: both directions stream, deciphering holding back
    // the blanks that close a part until the line shows what follows them.
    if (direction == Direction::Into)
        return LinesRoutine::WhereItLies(
            [map](std::span<char> lines) {
                const detail::LineEnds ends = detail::DroppingCrs(lines, SubstituteChunk(*map, lines));
                return LinesRoutine::Result{lines, ends == detail::LineEnds::CrLf};
            },
            LinesRoutine::Parts::Streamed);
    return LinesRoutine::WhereItLies(
        [substitute, trim = detail::StreamedTrim()](std::span<char> lines) mutable {
            substitute(lines);
            return trim.InPlace(lines, detail::LineEndsOf(lines));
        },
        LinesRoutine::Parts::Streamed);
}

}  // namespace

LineRoutine SubstitutionRoutine(std::string_view lookup, std::string_view target, Direction direction) {
    if (direction == Direction::Into) return CarryingPlainForms(lookup, BareRoutine(lookup, target, direction));
    return BareRoutine(lookup, target, direction);
}

LinesRoutine SubstitutionLinesRoutine(std::string_view lookup, std::string_view target, Direction direction) {
    if (direction == Direction::Into) return CarryingPlainForms(lookup, BareLinesRoutine(lookup, target, direction));
    return BareLinesRoutine(lookup, target, direction);
}

}  // namespace zolvar
