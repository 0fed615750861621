#include "model/translate.h"

#include "core/codec.h"
#include "core/lines.h"
#include "core/text.h"

namespace zolvar {

void FindLosses(std::string_view text, const ByteSet& uncarried, std::size_t firstLine, Losses& lost) {
    std::size_t line = firstLine;
    std::size_t counted = 0;  // line breaks are counted up to here
    for (std::size_t at = FindFirstIn(uncarried, text); at < text.size(); at = FindFirstIn(uncarried, text, at + 1)) {
        line += CountByte(text.substr(counted, at - counted), '\n');
        counted = at;
        lost.Add(UnicodeOfCp1251(static_cast<unsigned char>(text[at])), line);
    }
}

TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          std::string_view sourceText, const Progress& progress) {
    TranslateResult result;
    const MethodInfo* info = MethodByEntry(TrimView(methodText));
    if (!info) return result;
    const LineRoutine routine = RoutineFor(tables, info->method, checked);
    const ByteSet uncarried = UncarriedBytes(tables, info->method, checked);
    result.leftOut = LeavesUncarriedOut(info->method, checked);
    std::string& out = result.text;
    // A result line is about as long as its source line; the book cipher's run longer.
    out.reserve(sourceText.size());
    constexpr std::size_t kAskEvery = std::size_t{64} << 10;
    std::size_t asked = 0;
    ForEachPaneLine(sourceText, [&](std::string_view line) {
        if (progress) {
            const auto done = static_cast<std::size_t>(line.data() - sourceText.data());
            if (done - asked >= kAskEvery) {
                asked = done;
                if (!progress(done, sourceText.size())) {
                    result.cancelled = true;
                    return false;
                }
            }
        }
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
        FindLosses(line, uncarried, result.lines, result.lost);
        return true;
    });
    return result;
}

}  // namespace zolvar
