// The conversions between UTF-8 and code page 1251, and the typography step's
// rewrite, 64 bytes at a time against their portable loops, on any bytes: the same
// result, the same losses counted, and nothing read or written out of bounds.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ciphers/plain_form_step.h"
#include "core/codec.h"
#include "core/losses.h"
#include "core/plain_forms.h"
#include "core/wide_lookups.h"
#include "model/workspace.h"

namespace {

struct Converted {
    std::string text, lines, utf8;
    std::size_t lost = 0;
    bool operator==(const Converted&) const = default;
};

Converted Convert(std::string_view bytes, bool wide) {
    zolvar::detail::AllowWideLookups(wide);
    Converted c;
    zolvar::Losses lost;
    std::string scratch;
    const std::span<char> text = zolvar::TextAsCp1251(bytes, scratch, lost, 1);
    c.text.assign(text.begin(), text.end());
    c.lost = lost.count();
    c.lines = std::string(zolvar::LinesAsUtf8(bytes, scratch));
    zolvar::AppendAsUtf8(c.utf8, bytes);
    zolvar::detail::AllowWideLookups(true);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes taken both as UTF-8 and as code page 1251.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!(Convert(bytes, true) == Convert(bytes, false))) __builtin_trap();

    static const std::string alphabet = [] {
        zolvar::Workspace ws;
        zolvar::Enter(ws, "15122026");
        return ws.tables.BaseAlphabet;
    }();
    static const zolvar::PlainFormStep wide(alphabet);
    static const zolvar::PlainFormStep portable = [] {
        zolvar::detail::AllowWideLookups(false);
        zolvar::PlainFormStep step(alphabet);
        zolvar::detail::AllowWideLookups(true);
        return step;
    }();
    std::string expected;
    for (const char c : bytes)
        expected += wide.rewritten().Has(c) ? std::string(zolvar::PlainFormOfByte(c)) : std::string(1, c);
    for (const zolvar::PlainFormStep* step : {&wide, &portable}) {
        std::string scratch;
        const std::span<char> rewritten = step->Rewritten(bytes, scratch);
        if (std::string_view(rewritten.data(), rewritten.size()) != expected) __builtin_trap();
    }
    return 0;
}
