// How much ciphertext each attack needs and how long it takes: every method over
// the twenty Russian test texts, typed into lines of at most 64 characters, at
// several lengths, each under a random table drawn from the text's number.
//
//   build/zolvar_analysis_bench [--texts N] [METHOD...]
//
// Prints a row per method and length: texts whose key or table came back whole
// (date-shift) or whose characters came back 95 % right or better, the mean and
// worst share of characters right, and the mean and longest time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/attacks.h"
#include "analysis/crack_support.h"
#include "support/russian_texts.h"

using namespace zolvar;

namespace {

struct Plan {
    Method method;
    std::vector<std::size_t> lengths;
    double seconds;
};

// A text of at least length characters: the text itself, followed by the next ones.
std::string TextOf(std::size_t index, std::size_t length) {
    const auto& texts = testing::RussianTexts();
    std::string text;
    for (std::size_t i = index; text.size() < length; ++i) {
        if (!text.empty()) text += ' ';
        text += texts[i % texts.size()];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = testing::RussianTexts().size();
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--texts") && i + 1 < argc)
            count = static_cast<std::size_t>(std::atoi(argv[++i]));
        else
            only.emplace_back(argv[i]);
    }
    const std::vector<Plan> plans = {
        {Method::Shvg, {50, 100, 300}, 0}, {Method::Shsd, {300, 1000}, 2},   {Method::Trpl, {300, 1000}, 2},
        {Method::Grkv, {300, 1000}, 2},    {Method::Knsh, {1000, 3000}, 10},
    };
    std::printf("| method | characters | texts right | mean right | worst | mean time | longest |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Plan& plan : plans) {
        const std::string code(InfoOf(plan.method).code);
        if (!only.empty() && std::find(only.begin(), only.end(), code) == only.end()) continue;
        for (const std::size_t length : plan.lengths) {
            std::size_t whole = 0;
            double sum = 0, worst = 1, time = 0, longest = 0;
            for (std::size_t t = 0; t < count; ++t) {
                const auto table = testing::RandomTable(plan.method, static_cast<std::uint32_t>(1000 + t));
                const std::string plain = testing::Typed(TextOf(t, length), length);
                const std::string cipher = testing::Through(plan.method, Direction::Into, table, plain);
                const std::string expected = testing::Through(plan.method, Direction::OutOf, table, cipher);
                const auto start = std::chrono::steady_clock::now();
                const Recovery r = Crack(plan.method, cipher, {.seconds = plan.seconds, .seed = 1, .progress = {}});
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const double right = testing::Agreement(r.text, expected);
                const bool ok = plan.method == Method::Shvg ? r.tableLines == table : right >= 0.95;
                whole += ok;
                sum += right;
                worst = std::min(worst, right);
                time += took;
                longest = std::max(longest, took);
            }
            std::printf("| %s | %zu | %zu of %zu | %.1f %% | %.1f %% | %.1f ms | %.1f ms |\n", code.c_str(), length,
                        whole, count, 100 * sum / static_cast<double>(count), 100 * worst,
                        1000 * time / static_cast<double>(count), 1000 * longest);
            std::fflush(stdout);
        }
    }
}
