// Panes' texts in the tests: lines joined as a pane shows them, and cut again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "model/translate.h"

namespace zolvar {

// The text a pane shows for lines: '\n' between them, none after the last.
inline std::string PaneOf(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

// A pane's text cut into lines as the commands cut it.
inline std::vector<std::string> PaneLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    ForEachPaneLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The lines of a result that holds `count` of them, '\n' between them: a single
// empty line included, which a pane's text alone does not tell from none.
inline std::vector<std::string> ResultLines(std::string_view text, std::size_t count) {
    std::vector<std::string> lines;
    if (count == 0) return lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        lines.emplace_back(text.substr(start, nl - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

// Translate over a pane that shows `source`, with the result as its lines.
struct TranslatedLines {
    std::vector<std::string> lines;
    std::optional<Failure> failure;
};
inline TranslatedLines TranslateLines(CipherTables& tables, std::string_view methodText, Direction checked,
                                      const std::vector<std::string>& source) {
    TranslateResult r = Translate(tables, methodText, checked, PaneOf(source));
    return {ResultLines(r.text, r.lines), std::move(r.failure)};
}

}  // namespace zolvar
