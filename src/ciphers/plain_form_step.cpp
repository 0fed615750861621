#include "ciphers/plain_form_step.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "core/plain_forms.h"
#include "core/text.h"
#include "core/wide_lookups.h"
#include "core/wide_tables.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

bool Holds(std::string_view alphabet, std::string_view text) {
    for (const char c : text)
        if (alphabet.find(LowerChar(c)) == std::string_view::npos) return false;
    return true;
}

}  // namespace

PlainFormStep::PlainFormStep(std::string_view alphabet) : wide_(WideLookupsAllowed()) {
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        table_.single[static_cast<std::size_t>(b)] = c;
        const std::string_view plain = PlainFormOfByte(c);
        if (plain.empty() || Holds(alphabet, std::string_view(&c, 1)) || !Holds(alphabet, plain)) continue;
        rewritten_.Add(c);
        if (plain.size() == 1) {
            table_.single[static_cast<std::size_t>(b)] = plain[0];
        } else {
            table_.longer.Add(c);
            std::copy(plain.begin(), plain.end(), table_.longerForms[static_cast<std::size_t>(b)].begin());
            table_.longerSizes[static_cast<std::size_t>(b)] = static_cast<unsigned char>(plain.size());
        }
        longest_ = std::max(longest_, plain.size());
    }
}

// Every plain form fits the four bytes the rewrite copies for one.
static_assert(std::all_of(kPlainForms.begin(), kPlainForms.end(),
                          [](const PlainForm& f) { return f.plain.size() <= 4; }));

#ifdef ZOLVAR_WIDE_LOOKUPS
namespace {

// 64 bytes at a time, each as single gives it. A block is stored whole; where it
// holds a byte of a longer form, that form is written at the byte's place and the
// block's bytes after it are stored again past the form. Stops with fewer than 64
// bytes left; stores up to 64 bytes past what it writes.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t FormsWide(const char* in, std::size_t n, char*& to,
                                                                             const detail::PlainFormTable& table) {
    const detail::Table256 single = detail::Hold256(table.single.data());
    const detail::Table256 longer = detail::Hold256(table.longer.Table().data());
    std::size_t i = 0;
    char* out = to;
    while (n - i >= 64) {
        const __m512i x = _mm512_loadu_si512(in + i);
        const __m512i mapped = detail::Lookup256(single, x);
        _mm512_storeu_si512(out, mapped);
        const __m512i isLonger = detail::Lookup256(longer, x);
        // Each longer form written at its byte's place, and the block's bytes after
        // it stored again, moved on by what the form adds.
        std::size_t grown = 0;
        for (std::uint64_t m = _mm512_test_epi8_mask(isLonger, isLonger); m != 0; m &= m - 1) {
            const auto at = static_cast<std::size_t>(std::countr_zero(m));
            const auto b = static_cast<unsigned char>(in[i + at]);
            std::memcpy(out + at + grown, table.longerForms[b].data(), 4);
            grown += table.longerSizes[b] - 1u;
            _mm512_mask_storeu_epi8(out + grown, (~std::uint64_t{0} << at) << 1, mapped);
        }
        i += 64;
        out += 64 + grown;
    }
    to = out;
    return i;
}

}  // namespace
#endif

std::size_t PlainFormStep::RewriteInto(std::string_view text, char* const out) const {
    const std::size_t n = text.size();
    char* to = out;
    std::size_t i = 0;
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (wide_) i = FormsWide(text.data(), n, to, table_);
#endif
    // Up to each rewritten byte as it stands, then that byte's plain form.
    while (i < n) {
        const std::size_t at = FindFirstIn(rewritten_, text, i);
        std::memcpy(to, text.data() + i, at - i);
        to += at - i;
        if (at == n) break;
        const std::string_view plain = PlainFormOfByte(text[at]);
        std::memcpy(to, plain.data(), plain.size());
        to += plain.size();
        i = at + 1;
    }
    return static_cast<std::size_t>(to - out);
}

std::span<char> PlainFormStep::Rewritten(std::string_view text, std::string& scratch) const {
    // A slice at a time, so that the room made for the longest forms, and the wide
    // loop's stores past what it writes, is a slice's more than the result, not
    // three times a huge line.
    constexpr std::size_t kSlice = std::size_t{64} << 10;
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size(); at += kSlice) {
        const std::string_view slice = text.substr(at, kSlice);
        const std::size_t room = written + longest_ * slice.size() + 64;
        if (scratch.size() < room) scratch.resize(room);
        written += RewriteInto(slice, scratch.data() + written);
    }
    return std::span<char>(scratch.data(), written);
}

LineRoutine CarryingPlainForms(std::string_view alphabet, LineRoutine inner) {
    auto step = std::make_shared<const PlainFormStep>(alphabet);
    if (step->rewritten().Empty()) return inner;
    // Each copy of the routine has a scratch line of its own.
    return [step, inner = std::move(inner), scratch = std::string()](std::string_view line, std::string& out) mutable {
        if (FindFirstIn(step->rewritten(), line) == line.size()) return inner(line, out);
        const std::span<char> rewritten = step->Rewritten(line, scratch);
        inner(std::string_view(rewritten.data(), rewritten.size()), out);
    };
}

namespace {

// A chunk as the rest of the routine is to see it: as it lies when it holds no
// rewritten byte, else rewritten into a scratch of its own.
class ChunkRewrite {
public:
    explicit ChunkRewrite(std::shared_ptr<const PlainFormStep> step) : step_(std::move(step)) {}
    std::span<char> operator()(std::span<char> lines) {
        const std::string_view chunk(lines.data(), lines.size());
        if (FindFirstIn(step_->rewritten(), chunk) == chunk.size()) return lines;
        return step_->Rewritten(chunk, scratch_);
    }

private:
    std::shared_ptr<const PlainFormStep> step_;
    std::string scratch_;
};

}  // namespace

LinesRoutine CarryingPlainForms(std::string_view alphabet, LinesRoutine inner) {
    auto step = std::make_shared<const PlainFormStep>(alphabet);
    if (step->rewritten().Empty()) return inner;
    // The step rewrites each byte alone, so it streams when inner does.
    const LinesRoutine::Parts parts = inner.parts();
    // One inner routine for every way in: what it carries from chunk to chunk (the
    // place in a line that goes on) must see every chunk.
    auto rest = std::make_shared<const LinesRoutine>(std::move(inner));
    LinesRoutine carrying;
    if (const LinesRoutine::InPlace* restInPlace = rest->inPlace()) {
        // A rest in place takes the chunk where the step left it: a rewritten
        // chunk's result then lies in the step's scratch.
        carrying =
            LinesRoutine::WhereItLies([rest, restInPlace, rewrite = ChunkRewrite(step)](
                                          std::span<char> lines) mutable { return (*restInPlace)(rewrite(lines)); },
                                      parts);
    } else {
        carrying = LinesRoutine([rest, rewrite = ChunkRewrite(step)](
                                    std::span<char> lines, std::string& out) mutable { (*rest)(rewrite(lines), out); },
                                parts);
    }
    if (const LinesRoutine::Run* restAsUtf8 = rest->asUtf8())
        carrying.SetAsUtf8(
            [rest, restAsUtf8, rewrite = ChunkRewrite(step)](std::span<char> lines, std::string& out) mutable {
                (*restAsUtf8)(rewrite(lines), out);
            });
    carrying.SetFirstStep(step->rewritten(), rest);
    return carrying;
}

ByteSet UncarriedByLookup(std::string_view lookup, bool plainForms) {
    const PlainFormStep step(plainForms ? lookup : std::string_view());
    ByteSet uncarried;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        if (c == '\n' || lookup.find(LowerChar(c)) != std::string_view::npos) continue;
        if (plainForms && step.rewritten().Has(c)) continue;
        uncarried.Add(c);
    }
    return uncarried;
}

}  // namespace zolvar
