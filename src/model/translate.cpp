#include "model/translate.h"

#include "core/lines.h"
#include "core/text.h"

namespace zolvar {

TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          std::string_view sourceText) {
    TranslateResult result;
    const MethodInfo* info = MethodByEntry(TrimView(methodText));
    if (!info) return result;
    const LineRoutine routine = RoutineFor(tables, info->method, checked);
    std::string& out = result.text;
    // A result line is about as long as its source line; the book cipher's run longer.
    out.reserve(sourceText.size());
    ForEachPaneLine(sourceText, [&](std::string_view line) {
        const std::size_t before = out.size();
        if (result.lines) out += '\n';
        try {
            routine(line, out);
        } catch (const Failure& f) {
            out.resize(before);
            result.failure = f;
            return false;
        }
        ++result.lines;
        return true;
    });
    return result;
}

}  // namespace zolvar
