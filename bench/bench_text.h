// The buffer every benchmark runs over: about 10 MB of mixed Russian and Latin
// lines in code page 1251, the same in every run.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar::bench {

// Lines of 40 to 100 characters drawn from Russian and Latin words, digits and
// punctuation, separated by '\n'.
const std::string& MixedText();

// The lines of MixedText(), as views into it.
const std::vector<std::string_view>& MixedLines();

// Runs routine(line, out) over every line, as the translate loop does, reusing out.
// Returns the number of bytes of input processed.
template <typename Routine>
std::size_t OverLines(const std::vector<std::string_view>& lines, Routine&& routine, std::string& out) {
    std::size_t bytes = 0;
    for (const auto line : lines) {
        out.clear();
        routine(line, out);
        bytes += line.size() + 1;
    }
    return bytes;
}

}  // namespace zolvar::bench
