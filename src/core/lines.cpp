#include "core/lines.h"

namespace zolvar {

std::vector<std::string> FileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    FileLineSplitter splitter;
    auto onLine = [&lines](std::string_view line) { lines.emplace_back(line); };
    splitter.Feed(bytes, onLine);
    splitter.Finish(onLine);
    return lines;
}

}  // namespace zolvar
