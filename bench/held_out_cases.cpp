#include "held_out_cases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "analysis/crack_support.h"
#include "core/codec.h"
#include "core/plain_forms.h"
#include "core/text.h"
#include "support/russian_texts.h"
#include "support/stores.h"

namespace zolvar::bench {
namespace {

// The text as the ciphers carry it: typography as its plain form, and a character
// no cipher's alphabet holds (a tab, §, ©) left out, so that every method gives
// the text back.
std::string Plain(const std::string& cp1251) {
    std::string out;
    for (const char c : cp1251) {
        const std::string_view plain = PlainFormOfByte(c);
        if (!plain.empty())
            out += plain;
        else if (kBaseAlphabet.find(LowerChar(c)) != std::string_view::npos)
            out += c;
    }
    return out;
}

std::vector<std::string> ParagraphsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> paragraphs;
    std::string line, current;
    std::istringstream lines(all.str());
    const auto flush = [&] {
        if (!current.empty()) paragraphs.push_back(Plain(Cp1251FromUtf8(current)));
        current.clear();
    };
    while (std::getline(lines, line)) {
        if (TrimView(line).empty()) {
            flush();
        } else {
            if (!current.empty()) current += ' ';
            current += line;
        }
    }
    flush();
    return paragraphs;
}

}  // namespace

std::vector<TextSet> TextSets() {
    std::vector<TextSet> sets;
    for (const char* style : {"literary", "dialogue", "technical"}) {
        TextSet set{style, {}};
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOLVAR_BENCH_TEXTS) + "/" + style))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) set.texts.push_back(ParagraphsOf(f));
        sets.push_back(std::move(set));
    }
    // Our own twenty, each one paragraph; a text too short is followed by the next.
    TextSet ours{"ours", {}};
    const auto& texts = testing::RussianTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::vector<std::string> paragraphs;
        for (std::size_t k = 0; k < texts.size(); ++k) paragraphs.push_back(Plain(texts[(i + k) % texts.size()]));
        ours.texts.push_back(paragraphs);
    }
    sets.push_back(std::move(ours));
    return sets;
}

// The first length characters of the paragraphs, each typed into lines of at most
// 64 characters; a paragraph ends its line.
std::string Typed(const std::vector<std::string>& paragraphs, std::size_t length) {
    std::string typed;
    std::size_t count = 0;
    for (const std::string& p : paragraphs) {
        if (count >= length) break;
        const std::string part = p.substr(0, length - count);
        count += part.size();
        if (!typed.empty()) typed += '\n';
        typed += testing::Typed(part, part.size());
    }
    return typed;
}

HeldOutCase MakeCase(const TextSet& set, std::size_t textIndex, Method method, std::size_t length) {
    HeldOutCase c;
    c.plain = Typed(set.texts[textIndex], length);
    std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(set.name) ^ (textIndex * 7919) ^
                                                    (length * 104729) ^ (static_cast<std::size_t>(method) << 20));
    for (int tries = 0;; ++seed, ++tries) {
        if (tries == 20) {
            std::fprintf(stderr, "%s %zu, %zu characters: no table gives the text back\n", set.name.c_str(), textIndex,
                         length);
            std::exit(1);
        }
        c.table = testing::RandomTable(method, seed);
        c.cipher = testing::Through(method, Direction::Into, c.table, c.plain);
        c.expected = testing::Through(method, Direction::OutOf, c.table, c.cipher);
        std::string folded;
        for (const std::string_view line : LinesOf(c.plain)) {
            folded += LowerCase(TrimView(line));
            folded += '\n';
        }
        std::string got;
        for (const std::string_view line : LinesOf(c.expected)) {
            got += testing::KeepsEveryCharacter(method) ? LowerCase(TrimView(line)) : std::string(TrimView(line));
            got += '\n';
        }
        if (got == folded) return c;
    }
}

}  // namespace zolvar::bench
