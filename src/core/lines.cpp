#include "core/lines.h"

namespace zolvar {

std::vector<std::string> FileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    FileLineSplitter splitter;
    auto emit = [&lines](std::string_view line) { lines.emplace_back(line); };
    splitter.Feed(bytes, emit);
    splitter.Finish(emit);
    return lines;
}

}  // namespace zolvar
