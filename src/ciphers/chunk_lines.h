// The loops the chunk routines share: a chunk's lines found 64 bytes at a time, how
// they end, and each line's result written where it lies or elsewhere, with what the
// line rules need on top (CRs dropped, CR LF at the end, a deciphered line trimmed).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/failure.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/wide_lookups.h"

namespace zolvar {

// A line of a chunk that failed: its failure, and which line of the chunk it was,
// counted from 0, so the caller can name it.
class FailedLine : public Failure {
public:
    FailedLine(const Failure& failure, std::size_t index) : Failure(failure), index_(index) {}
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

namespace detail {

// The places of the LFs among the 64 bytes at p, a bit for each: one vector
// compare with `wide`, else eight words.
std::uint64_t LineBreaksIn64(const char* p, bool wide);

// Calls onLine(begin, nl) for every line of [p, end), nl its LF, or end for a last
// line without one. The breaks are found 64 bytes at a time, so a chunk of short
// lines costs no search call per line, nor a long line one per few bytes. onLine
// may change the bytes of its line.
template <typename OnLine>
void ForEachLineIn(char* p, char* const end, OnLine&& onLine) {
    char* start = p;
    const bool wide = WideLookupsAllowed();
    for (; end - p >= 64; p += 64) {
        for (std::uint64_t m = LineBreaksIn64(p, wide); m != 0; m &= m - 1) {
            char* const nl = p + std::countr_zero(m);
            onLine(start, nl);
            start = nl + 1;
        }
    }
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        for (std::uint64_t m = BytesEqual(w, '\n'); m != 0; m &= m - 1) {
            char* const nl = p + (std::countr_zero(m) >> 3);
            onLine(start, nl);
            start = nl + 1;
        }
    }
    for (; p < end; ++p) {
        if (*p != '\n') continue;
        onLine(start, p);
        start = p + 1;
    }
    if (start < end) onLine(start, end);
}

// How the lines of a chunk end, found once for all of them: every one with CR LF
// and no other CR anywhere; with LF alone and no CR anywhere; or anyhow.
enum class LineEnds { CrLf, Lf, Mixed };
LineEnds LineEndsOf(std::span<const char> lines);

// How the lines end, seen 64 bytes at a time from each block's CRs and LFs (a bit
// for each, the first byte lowest): for a wide loop that reads the chunk anyway.
// A last block shorter than 64 has no bits past its end.
class LineEndsSeen {
public:
    void See(std::uint64_t crs, std::uint64_t lfs) {
        // The LFs must sit exactly one place after the CRs, the CR closing the
        // block before carried into the first place.
        wrong_ |= lfs ^ ((crs << 1) | carry_);
        anyCr_ |= crs;
        carry_ = crs >> 63;
        breaks_ += static_cast<std::size_t>(std::popcount(lfs));
    }
    LineEnds Ends() const {
        // A last block shorter than 64 leaves its carry inside wrong's unused places.
        if (wrong_ == 0 && carry_ == 0) return LineEnds::CrLf;
        return anyCr_ == 0 ? LineEnds::Lf : LineEnds::Mixed;
    }
    std::size_t breaks() const { return breaks_; }

private:
    std::uint64_t carry_ = 0;  // the CR closing the block before
    std::uint64_t wrong_ = 0;  // an LF without its CR, or a CR without its LF
    std::uint64_t anyCr_ = 0;
    std::size_t breaks_ = 0;  // the LFs
};
// The same, and the chunk's LFs counted in the same pass.
LineEnds LineEndsOf(std::span<const char> lines, std::size_t& breaks);

// LineEndsOf(lines), except that a chunk whose lines end anyhow first has every CR
// dropped (lines shrinks to what is left), so that its lines end in LF alone: for
// the routines that rearrange a line or count places in it, where a CR must not
// take a place.
LineEnds LineEndsDroppingCrs(std::span<char>& lines);
// The same for a chunk whose line ends are already known.
LineEnds DroppingCrs(std::span<char>& lines, LineEnds ends);

// The end of a line's text: before its CR LF, before its LF, or, when the chunk's
// lines end anyhow, after its CRs are dropped (moving the rest up) before anything
// counts places in it.
inline char* TextEnd(char* p, char* nl, LineEnds ends) {
    if (ends == LineEnds::CrLf) return nl > p && nl[-1] == '\r' ? nl - 1 : nl;
    if (ends == LineEnds::Lf) return nl;
    char* w = const_cast<char*>(FindByte(p, nl, '\r'));
    if (w == nl) return nl;
    for (const char* r = w; r < nl; ++r)
        if (*r != '\r') *w++ = *r;
    return w;
}

// Whether trimming would change a line of a chunk whose lines end alike (not
// Mixed): a blank, other than the line breaks, opens or closes one.
bool AnyBlankEdge(std::span<const char> lines, LineEnds ends);

// Appends lines ended by LF alone, each ended by CR LF instead.
void AppendWithCrLf(std::span<const char> lines, std::string& out);

// Trims the blanks off both ends of the text [start, end) in place; its new end.
inline char* TrimInPlace(char* start, char* end) {
    while (end > start && IsBlank(end[-1])) --end;
    char* b = start;
    while (b < end && IsBlank(*b)) ++b;
    if (b == start) return end;
    std::memmove(start, b, static_cast<std::size_t>(end - b));
    return start + (end - b);
}

// Stands for an apply that leaves every line as it is: the chunk was substituted
// whole before.
struct LinesDone {};

// Copies the n bytes of text at src to dst: a short text as sixteen bytes at once,
// when the chunk (ending at end) has them, since dst has room to spare past it.
inline void CopyText(char* dst, const char* src, std::size_t n, const char* end) {
    if (n <= 16 && end - src >= 16)
        std::memcpy(dst, src, 16);
    else
        std::memcpy(dst, src, n);
}

// At most how many bytes a put writes for a line: `per` for every `of` bytes of it
// (three for one to encipher by codes, one for three to decipher triplets).
struct PutBound {
    constexpr PutBound(std::size_t perBytes, std::size_t ofBytes = 1) : per(perBytes), of(ofBytes) {}
    std::size_t For(std::size_t bytes) const { return bytes / of * per + per; }
    std::size_t per;
    std::size_t of;
};

// The chunk loop of the routines that need each line whole and write its result
// elsewhere: put(text, size, dst) writes the result of a line (its CRs dropped) at
// dst and returns its end, or throws, for a line that fails, before it returns. It
// writes at most what `bound` says and may store up to kPutSlack bytes past its
// result. The loop trims a deciphered line and adds CR LF;
// a line that fails leaves the lines before it in out and throws FailedLine.
constexpr std::size_t kPutSlack = 16;
template <typename Put>
void PutLines(std::span<char> lines, std::string& out, PutBound bound, bool trim, Put&& put) {
    const std::size_t from = out.size();
    std::size_t breaks = 0;
    const LineEnds ends = LineEndsOf(lines, breaks);
    // Every line's result and its CR LF (a last line may have no LF); only this much
    // is zeroed, and so touched.
    out.resize(from + bound.For(lines.size()) + (breaks + 1) * (2 + bound.per) + kPutSlack);
    char* const base = out.data();
    char* dst = base + from;
    std::size_t index = 0;
    try {
        // Kept inside the loop: a call per line is what short lines cannot afford.
        ForEachLineIn(
            lines.data(), lines.data() + lines.size(), [&](char* p, char* nl) __attribute__((always_inline)) {
                char* const textEnd = TextEnd(p, nl, ends);
                char* const start = dst;
                char* e = put(static_cast<const char*>(p), static_cast<std::size_t>(textEnd - p), start);
                if (trim) e = TrimInPlace(start, e);
                // A last line without LF goes on in the next chunk.
                if (nl != lines.data() + lines.size()) {
                    e[0] = '\r';
                    e[1] = '\n';
                    e += 2;
                }
                dst = e;
                ++index;
            });
    } catch (const Failure& f) {
        out.resize(static_cast<std::size_t>(dst - base));
        throw FailedLine(f, index);
    } catch (...) {
        out.resize(static_cast<std::size_t>(dst - base));
        throw;
    }
    out.resize(static_cast<std::size_t>(dst - base));
}

// The chunk loop of the routines that put one character in place of each: apply
// (text, size) turns a line's text into its result in place, and throws, before it
// changes anything, for a line that fails. What the line rules need on top (CRs
// dropped, CR LF at the end, a deciphered line trimmed) is done here; a run of lines
// that need none of it goes to out in one copy. `ends` is LineEndsOf(lines).
template <typename Apply>
void PutLinesInPlace(std::span<char> lines, std::string& out, bool trim, Apply&& apply, LineEnds ends) {
    char* const end = lines.data() + lines.size();
    const bool crLfOnly = ends == LineEnds::CrLf;
    constexpr bool done = std::is_same_v<std::decay_t<Apply>, LinesDone>;
    // Lines already substituted that no trimming changes go as the rest do.
    if (done && trim && ends != LineEnds::Mixed && !AnyBlankEdge(lines, ends)) trim = false;
    if (done && crLfOnly && !trim) {
        out.append(lines.data(), lines.size());
        return;
    }
    if (done && ends == LineEnds::Lf && !trim) {
        AppendWithCrLf(lines, out);
        return;
    }
    if (!crLfOnly) {
        // Lines ended by LF alone (as UTF-8 input has them) all need their CR, so
        // each is copied to its place: no run of lines goes as it stands.
        PutLines(lines, out, 1, trim, [&](const char* text, std::size_t n, char* dst) {
            if constexpr (!done) apply(const_cast<char*>(text), n);
            CopyText(dst, text, n, end);
            return dst + n;
        });
        return;
    }
    const char* run = lines.data();  // lines since here go to out as they stand
    std::size_t index = 0;
    auto flushRun = [&](const char* upTo) { out.append(run, static_cast<std::size_t>(upTo - run)); };
    // Kept inside the loop: a call per line is what short lines cannot afford.
    ForEachLineIn(
        lines.data(), end, [&](char* p, char* nl) __attribute__((always_inline)) {
            const bool endsInCr = nl > p && nl[-1] == '\r';
            char* const textEnd = TextEnd(p, nl, ends);
            if constexpr (!done) {
                try {
                    apply(p, static_cast<std::size_t>(textEnd - p));
                } catch (const Failure& f) {
                    flushRun(p);
                    throw FailedLine(f, index);
                } catch (...) {
                    flushRun(p);
                    throw;
                }
            }
            const bool blankEdge = trim && textEnd > p && (IsBlank(*p) || IsBlank(textEnd[-1]));
            if (!endsInCr || textEnd + 1 != nl || blankEdge || nl == end) {
                flushRun(p);
                std::string_view text(p, static_cast<std::size_t>(textEnd - p));
                out += trim ? TrimView(text) : text;
                // A last line without LF goes on in the next chunk.
                if (nl != end) out += "\r\n";
                run = nl + (nl != end ? 1 : 0);
            }
            ++index;
        });
    flushRun(end);
}
template <typename Apply>
void PutLinesInPlace(std::span<char> lines, std::string& out, bool trim, Apply&& apply) {
    PutLinesInPlace(lines, out, trim, std::forward<Apply>(apply), LineEndsOf(lines));
}

}  // namespace detail

}  // namespace zolvar
