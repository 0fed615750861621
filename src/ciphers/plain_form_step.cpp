#include "ciphers/plain_form_step.h"

#include <memory>
#include <utility>

#include "core/plain_forms.h"
#include "core/text.h"

namespace zolvar {

namespace {

bool Holds(std::string_view alphabet, std::string_view text) {
    for (const char c : text)
        if (alphabet.find(LowerChar(c)) == std::string_view::npos) return false;
    return true;
}

}  // namespace

PlainFormStep::PlainFormStep(std::string_view alphabet) {
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        const std::string_view plain = PlainFormOfByte(c);
        if (!plain.empty() && !Holds(alphabet, std::string_view(&c, 1)) && Holds(alphabet, plain)) rewritten_.Add(c);
    }
}

void PlainFormStep::AppendRewritten(std::string_view line, std::string& out) const {
    std::size_t done = 0;
    for (std::size_t at = FindFirstIn(rewritten_, line); at < line.size(); at = FindFirstIn(rewritten_, line, done)) {
        out.append(line.substr(done, at - done));
        out.append(PlainFormOfByte(line[at]));
        done = at + 1;
    }
    out.append(line.substr(done));
}

LineRoutine CarryingPlainForms(std::string_view alphabet, LineRoutine inner) {
    auto step = std::make_shared<const PlainFormStep>(alphabet);
    if (step->rewritten().Empty()) return inner;
    // Each copy of the routine has a scratch line of its own.
    return [step, inner = std::move(inner), scratch = std::string()](std::string_view line, std::string& out) mutable {
        if (FindFirstIn(step->rewritten(), line) == line.size()) return inner(line, out);
        scratch.clear();
        step->AppendRewritten(line, scratch);
        inner(scratch, out);
    };
}

LinesRoutine CarryingPlainForms(std::string_view alphabet, LinesRoutine inner) {
    auto step = std::make_shared<const PlainFormStep>(alphabet);
    if (step->rewritten().Empty()) return inner;
    // The step rewrites each byte alone, so it streams when inner does.
    const LinesRoutine::Parts parts = inner.parts();
    // One inner routine for both ways in: what it carries from chunk to chunk (the
    // place in a line that goes on) must see every chunk.
    auto rest = std::make_shared<const LinesRoutine>(std::move(inner));
    LinesRoutine carrying(
        [step, rest, scratch = std::string()](std::span<char> lines, std::string& out) mutable {
            const std::string_view chunk(lines.data(), lines.size());
            if (FindFirstIn(step->rewritten(), chunk) == chunk.size()) return (*rest)(lines, out);
            scratch.clear();
            step->AppendRewritten(chunk, scratch);
            (*rest)(std::span<char>(scratch.data(), scratch.size()), out);
        },
        parts);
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
