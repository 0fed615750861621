#include "bench_text.h"

#include <cstdint>

namespace zolvar::bench {

const std::string& MixedText() {
    static const std::string text = [] {
        static const char* const kWords[] = {
            "\xD1\xEE\xE2\xE5\xF0\xF8\xE5\xED\xED\xEE",
            "\xF1\xE5\xEA\xF0\xE5\xF2\xED\xEE",
            "\xEC\xEE\xE9",
            "\xF2\xE5\xEA\xF1\xF2",
            "\xF8\xE8\xF4\xF0",
            "\xEA\xED\xE8\xE3\xE0",
            "\xB8\xEB\xEA\xE0",
            "\xDD\xF2\xEE",
            "Zolvar",
            "picket",
            "fence",
            "square",
            "2026",
            "No.",
            "\xB9 17",
            "(test)",
            "quick",
            "brown",
            "FOX",
            "\xCF\xF0\xE8\xE2\xE5\xF2!",
        };
        constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];
        constexpr std::size_t kSize = 10u * 1024 * 1024;
        std::string t;
        t.reserve(kSize + 128);
        std::uint32_t state = 12345;
        auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return state >> 8;
        };
        std::size_t lineLen = 0, target = 40 + next() % 61;
        while (t.size() < kSize) {
            if (lineLen > 0) {
                t += ' ';
                ++lineLen;
            }
            const char* w = kWords[next() % kWordCount];
            const std::size_t n = std::strlen(w);
            t.append(w, n);
            lineLen += n;
            if (lineLen >= target) {
                t += '\n';
                lineLen = 0;
                target = 40 + next() % 61;
            }
        }
        return t;
    }();
    return text;
}

const std::vector<std::string_view>& MixedLines() {
    static const std::vector<std::string_view> lines = [] {
        std::vector<std::string_view> v;
        const std::string_view t = MixedText();
        std::size_t start = 0;
        while (start < t.size()) {
            auto nl = t.find('\n', start);
            if (nl == std::string_view::npos) nl = t.size();
            v.push_back(t.substr(start, nl - start));
            start = nl + 1;
        }
        return v;
    }();
    return lines;
}

}  // namespace zolvar::bench
