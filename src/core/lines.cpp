#include "core/lines.h"

namespace zolvar {

std::vector<std::string> PaneLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

std::vector<std::string> FileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    FileLineSplitter splitter;
    auto emit = [&lines](std::string_view line) { lines.emplace_back(line); };
    splitter.Feed(bytes, emit);
    splitter.Finish(emit);
    return lines;
}

}  // namespace zolvar
