#include "model/translate.h"

#include "core/text.h"

namespace zolvar {

TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          const std::vector<std::string>& sourceLines) {
    TranslateResult result;
    const MethodInfo* info = MethodByEntry(TrimView(methodText));
    if (!info) return result;
    const LineRoutine routine = RoutineFor(tables, info->method, checked);
    result.lines.reserve(sourceLines.size());
    std::string out;
    for (const auto& line : sourceLines) {
        out.clear();
        try {
            routine(line, out);
        } catch (const Failure& f) {
            result.failure = f;
            break;
        }
        result.lines.push_back(out);
    }
    return result;
}

}  // namespace zolvar
