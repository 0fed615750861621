#include "support/russian_texts.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/codec.h"

namespace zolvar::testing {

const std::vector<std::string>& RussianTexts() {
    static const std::vector<std::string> texts = [] {
        std::ifstream file(ZOLVAR_RUSSIAN_TEXTS);
        if (!file) throw std::runtime_error("cannot read " ZOLVAR_RUSSIAN_TEXTS);
        std::vector<std::string> all;
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("==", 0) == 0) {
                all.emplace_back();
            } else if (!all.empty() && !line.empty()) {
                if (!all.back().empty()) all.back() += ' ';
                all.back() += Cp1251FromUtf8(line);
            }
        }
        return all;
    }();
    return texts;
}

std::string Typed(const std::string& text, std::size_t length, std::size_t width) {
    const std::string part = text.substr(0, length);
    std::string typed;
    std::size_t lineStart = 0;
    std::size_t lastBlank = std::string::npos;
    for (const char c : part) {
        if (c == ' ' && typed.size() - lineStart >= width) {
            typed += '\n';
            lineStart = typed.size();
            continue;
        }
        typed += c;
        if (c == ' ') lastBlank = typed.size() - 1;
        if (typed.size() - lineStart > width && lastBlank != std::string::npos && lastBlank > lineStart) {
            typed[lastBlank] = '\n';
            lineStart = lastBlank + 1;
        }
    }
    return typed;
}

}  // namespace zolvar::testing
