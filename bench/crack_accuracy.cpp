// How well the attacks break real Russian text the language model never saw, and
// whether «Уверенность» means what it says: every method at several lengths over
// the held-out texts of bench/texts (literary and dialogue: our own writing;
// technical: the Debian guides kept out of the model) and the twenty texts of
// tests/data/russian_texts.txt, each under a fresh random table.
//
//   build/zolvar_crack_accuracy [--jobs N] [--texts N] [--set NAME] [--crib N] [--cases FILE] [METHOD...]
//
// Each text is typed into lines of at most 64 characters, capitals, quotes, dashes
// and digits as they stand; "right" counts every character of the text deciphered
// with the true table, Latin letters and digits included. A text counts as broken
// when 95 % or more of it is right (the date-shift cipher: its whole key). Prints,
// per set of texts, method and length, the texts broken, the mean and worst share
// right, the mean share of its Russian letters right, and the mean and longest
// time; then how often a crack of each sureness was right. --set takes one set of
// texts only (literary, dialogue, technical, ours);
// --crib N gives every crack N characters of its plain text (from the middle of
// its first line that long) as a known text; --cases writes every crack as a line
// of tab-separated figures.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/attacks.h"
#include "analysis/crack_support.h"
#include "analysis/language_model.h"
#include "core/codec.h"
#include "core/plain_forms.h"
#include "core/text.h"
#include "held_out_cases.h"
#include "support/russian_texts.h"
#include "support/stores.h"

using namespace zolvar;
using bench::HeldOutCase;
using bench::MakeCase;
using bench::TextSet;
using bench::TextSets;

namespace {

struct Plan {
    Method method;
    std::vector<std::size_t> lengths;
    double seconds;
};

struct Case {
    std::size_t set, text, plan, length;
};

struct Outcome {
    double right = 0, sureness = 0, agreement = 0, margin = 0, score = 0, seconds = 0;
    // The score of the true plain text: a failure scoring above it is the search's,
    // one scoring below it the model's.
    double truthScore = 0;
    // The share of the plain text's Russian letters read right: what is left when
    // digits and punctuation, which a short text cannot tell apart, are set aside.
    double lettersRight = 0;
    bool broken = false, failed = false;
    std::size_t characters = 0;
};

// A crib of that many characters from the plain text: from the middle of its
// first line long enough, in small letters as the ciphers give them back.
std::string CribOf(const std::string& plain, std::size_t size) {
    for (const std::string_view line : LinesOf(plain))
        if (line.size() >= size) return LowerCase(line.substr((line.size() - size) / 2, size));
    return {};
}

Outcome Run(const TextSet& set, std::size_t textIndex, const Plan& plan, std::size_t length, std::size_t crib) {
    const HeldOutCase c = MakeCase(set, textIndex, plan.method, length);
    const std::vector<std::string>& table = c.table;
    const std::string &cipher = c.cipher, &expected = c.expected;
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    const Recovery r = Crack(plan.method, cipher,
                             {.seconds = plan.seconds,
                              .seed = 1,
                              .progress = {},
                              .crib = crib ? CribOf(c.plain, crib) : std::string(),
                              .enough = nullptr,
                              .onBest = {}});
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.right = testing::Agreement(r.text, expected);
    // A date key is broken only when every digit is right.
    o.broken = InfoOf(plan.method).form == TableForm::DateKey ? r.tableLines == table : o.right >= 0.95;
    o.sureness = r.sureness;
    o.agreement = r.agreement;
    o.margin = r.margin;
    o.score = r.score;
    o.truthScore = LanguageModel::Russian().Score(SymbolsOf(expected));
    std::size_t letters = 0, lettersSame = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (SymbolOf(expected[i]) >= 33) continue;  // not a Russian letter
        ++letters;
        lettersSame += i < r.text.size() && r.text[i] == expected[i];
    }
    o.lettersRight = letters ? static_cast<double>(lettersSame) / static_cast<double>(letters) : 1;
    o.characters = r.characters;
    o.failed = r.verdict != Verdict::Stands;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t jobs = std::max(1U, std::thread::hardware_concurrency() / 2);
    std::size_t most = 1000, crib = 0;
    std::string casesFile, onlySet;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--texts") && i + 1 < argc)
            most = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--set") && i + 1 < argc)
            onlySet = argv[++i];
        else if (!std::strcmp(argv[i], "--crib") && i + 1 < argc)
            crib = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--cases") && i + 1 < argc)
            casesFile = argv[++i];
        else
            only.emplace_back(argv[i]);
    }
    // With a crib, the short lengths it is for.
    const std::vector<std::size_t> lengths =
        crib ? std::vector<std::size_t>{100, 200, 300} : std::vector<std::size_t>{100, 200, 300, 500, 1000, 2000, 3000};
    std::vector<std::size_t> bookLengths = lengths;
    bookLengths.push_back(5000);
    // Every method at every length, the book's codes also at 5 000; a method without
    // a table only at two, since its crack only reads.
    std::vector<Plan> plans;
    for (const MethodInfo& m : kMethods) {
        const TableForm form = m.form;
        plans.push_back({m.method,
                         form == TableForm::None   ? std::vector<std::size_t>{100, 300}
                         : form == TableForm::Book ? bookLengths
                                                   : lengths,
                         CrackSeconds(m.method)});
    }
    const std::vector<TextSet> sets = TextSets();
    std::vector<Case> cases;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        const std::string code(InfoOf(plans[p].method).code);
        if (!only.empty() && std::find(only.begin(), only.end(), code) == only.end()) continue;
        for (std::size_t s = 0; s < sets.size(); ++s)
            if (onlySet.empty() || sets[s].name == onlySet)
                for (const std::size_t length : plans[p].lengths)
                    for (std::size_t t = 0; t < std::min(most, sets[s].texts.size()); ++t)
                        cases.push_back({s, t, p, length});
    }
    // The longest first, so that the jobs end together.
    std::stable_sort(cases.begin(), cases.end(), [&](const Case& a, const Case& b) {
        return plans[a.plan].seconds * static_cast<double>(a.length) >
               plans[b.plan].seconds * static_cast<double>(b.length);
    });
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<std::size_t> next{0}, done{0};
    std::vector<std::thread> workers;
    for (std::size_t j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < cases.size();) {
                const Case& c = cases[i];
                outcomes[i] = Run(sets[c.set], c.text, plans[c.plan], c.length, crib);
                const std::size_t d = ++done;
                if (d % 50 == 0) std::fprintf(stderr, "%zu of %zu cracks\n", d, cases.size());
            }
        });
    for (std::thread& w : workers) w.join();

    if (!casesFile.empty()) {
        std::ofstream out(casesFile);
        out << "set\ttext\tmethod\tlength\tright\tbroken\tsureness\tagreement\tmargin\tscore\tcharacters\tfailed\tsecon"
               "ds\ttruth score\tletters right\n";
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const Outcome& o = outcomes[i];
            out << sets[c.set].name << '\t' << c.text << '\t' << InfoOf(plans[c.plan].method).code << '\t' << c.length
                << '\t' << o.right << '\t' << o.broken << '\t' << o.sureness << '\t' << o.agreement << '\t' << o.margin
                << '\t' << o.score << '\t' << o.characters << '\t' << o.failed << '\t' << o.seconds << '\t'
                << o.truthScore << '\t' << o.lettersRight << '\n';
        }
    }

    // Per set, method and length.
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::vector<const Outcome*>> rows;
    for (std::size_t i = 0; i < cases.size(); ++i)
        rows[{cases[i].set, cases[i].plan, cases[i].length}].push_back(&outcomes[i]);
    std::printf(
        "| texts | method | characters | broken | mean right | worst | letters right | mean time | longest | said ≥ "
        "90 %% | of them right |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [key, list] : rows) {
        const auto& [s, p, length] = key;
        std::size_t broken = 0, sure = 0, sureRight = 0;
        double sum = 0, worst = 1, time = 0, longest = 0, letters = 0;
        for (const Outcome* o : list) {
            broken += o->broken;
            sum += o->right;
            letters += o->lettersRight;
            worst = std::min(worst, o->right);
            time += o->seconds;
            longest = std::max(longest, o->seconds);
            if (o->sureness >= 0.9) {
                ++sure;
                sureRight += o->broken;
            }
        }
        const double n = static_cast<double>(list.size());
        std::printf("| %s | %s | %zu | %zu of %zu | %.1f %% | %.1f %% | %.1f %% | %.2f s | %.2f s | %zu | %zu |\n",
                    sets[s].name.c_str(), std::string(InfoOf(plans[p].method).code).c_str(), length, broken,
                    list.size(), 100 * sum / n, 100 * worst, 100 * letters / n, time / n, longest, sure, sureRight);
    }
    // How often a crack that said so much was right.
    const std::vector<double> bounds = {0, 0.1, 0.5, 0.9, 1.01};
    std::printf(
        "\n| «Уверенность» | cracks | broken | share broken | not standing («не удалось») "
        "|\n|---|---:|---:|---:|---:|\n");
    for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
        std::size_t n = 0, right = 0, failed = 0;
        for (const Outcome& o : outcomes)
            if (o.sureness >= bounds[b] && o.sureness < bounds[b + 1]) {
                ++n;
                right += o.broken;
                failed += o.failed;
            }
        std::printf("| %.0f–%.0f %% | %zu | %zu | %.1f %% | %zu |\n", 100 * bounds[b],
                    std::min(100.0, 100 * bounds[b + 1]), n, right,
                    n ? 100.0 * static_cast<double>(right) / static_cast<double>(n) : 0.0, failed);
    }
    std::size_t wrong = 0, wrongSure = 0;
    for (const Outcome& o : outcomes)
        if (!o.broken) {
            ++wrong;
            wrongSure += o.sureness >= 0.9;
        }
    std::printf("\nFailures that said ≥ 90 %%: %zu of %zu.\n", wrongSure, wrong);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak memory of the whole run, %zu cracks at once: %.1f MB.\n", jobs,
                static_cast<double>(usage.ru_maxrss) / 1024);
}
