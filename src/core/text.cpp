#include "core/text.h"

namespace zolvar {

std::string Copy(std::string_view s, long long p, long long n) {
    if (s.empty()) return {};
    if (p < 1) p = 1;
    const auto len = static_cast<long long>(s.size());
    if (p > len || n < 0) return {};
    const long long count = n < len - p + 1 ? n : len - p + 1;
    return std::string(s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(count)));
}

std::size_t Pos(char c, std::string_view t) {
    const auto at = t.find(c);
    return at == std::string_view::npos ? 0 : at + 1;
}

namespace detail {
namespace {
CaseTables BuildCases() {
    CaseTables t;
    for (int b = 0; b < 256; ++b) {
        t.lower[b] = static_cast<unsigned char>(b);
        t.upper[b] = static_cast<unsigned char>(b);
    }
    auto pair = [&t](int up, int low) {
        t.lower[up] = static_cast<unsigned char>(low);
        t.upper[low] = static_cast<unsigned char>(up);
    };
    for (int i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
    for (int i = 0; i < 32; ++i) pair(0xC0 + i, 0xE0 + i);  // А..Я, а..я
    // The remaining letters of code page 1251: Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ.
    static constexpr int kOtherPairs[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
        {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (const auto& p : kOtherPairs) pair(p[0], p[1]);
    return t;
}
}  // namespace

const CaseTables& Cases() {
    static const CaseTables tables = BuildCases();
    return tables;
}
}  // namespace detail

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string_view TrimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return lines;
        begin = end + 1;
    }
}

void TrimTail(std::string& out, std::size_t from) {
    std::size_t e = out.size();
    while (e > from && IsBlank(out[e - 1])) --e;
    if (e < out.size()) out.resize(e);
    std::size_t b = from;
    while (b < e && IsBlank(out[b])) ++b;
    if (b > from) out.erase(from, b - from);
}

}  // namespace zolvar
