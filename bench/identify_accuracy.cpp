// How well «Определить» names the method that made a ciphertext: every method at
// several lengths over the held-out texts, each under a fresh random table.
//
//   build/zolvar_identify_accuracy [--texts N] [--set NAME] [--wrong] [METHOD...]
//
// A length is of the plain text. Prints, per set, method and length, how often the
// method was named first, how often «слишком коротко» (or «не похоже») was said
// instead, and how often another method was named: the one failure that misleads.
// --wrong prints each wrongly named case with its ranking, and each left unnamed
// from 100 characters.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "analysis/identify.h"
#include "core/codec.h"
#include "held_out_cases.h"

using namespace zolvar;

namespace {

struct Tally {
    std::size_t named = 0, refused = 0, wrong = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t most = 1000;
    std::string onlySet;
    bool showWrong = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--texts") && i + 1 < argc)
            most = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--set") && i + 1 < argc)
            onlySet = argv[++i];
        else if (!std::strcmp(argv[i], "--wrong"))
            showWrong = true;
        else
            only.emplace_back(argv[i]);
    }
    const std::vector<bench::TextSet> sets = bench::TextSets();
    const std::vector<std::size_t> lengths = {40, 60, 100, 200, 500};
    struct Job {
        std::size_t set, text, length;
        Method method;
    };
    std::vector<Job> jobs;
    for (const MethodInfo& m : kMethods) {
        if (!only.empty() && std::find(only.begin(), only.end(), std::string(m.code)) == only.end()) continue;
        for (std::size_t s = 0; s < sets.size(); ++s)
            if (onlySet.empty() || sets[s].name == onlySet)
                for (const std::size_t length : lengths)
                    for (std::size_t t = 0; t < std::min(most, sets[s].texts.size()); ++t)
                        jobs.push_back({s, t, length, m.method});
    }
    std::vector<Identification> found(jobs.size());
    std::vector<std::thread> workers;
    const std::size_t threads = std::max(1U, std::thread::hardware_concurrency());
    for (std::size_t w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (std::size_t i = w; i < jobs.size(); i += threads) {
                const Job& j = jobs[i];
                found[i] = Identify(bench::MakeCase(sets[j.set], j.text, j.method, j.length).cipher);
            }
        });
    for (std::thread& w : workers) w.join();

    std::map<std::tuple<std::size_t, Method, std::size_t>, Tally> rows;
    std::map<std::pair<Method, std::size_t>, Tally> byMethod;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const Identification& id = found[i];
        Tally& t = rows[{j.set, j.method, j.length}];
        Tally& m = byMethod[{j.method, j.length}];
        if (!id.Named()) {
            ++t.refused, ++m.refused;
            if (showWrong && j.length >= 100)
                std::printf("%s %zu %s %zu: unnamed %d; first %s %.3f, then %s %.3f\n", sets[j.set].name.c_str(),
                            j.text, std::string(InfoOf(j.method).code).c_str(), j.length, static_cast<int>(id.unnamed),
                            std::string(InfoOf(id.ranking[0].method).code).c_str(), id.ranking[0].likeness,
                            std::string(InfoOf(id.ranking[1].method).code).c_str(), id.ranking[1].likeness);
            if (showWrong && j.length >= 100)
                for (const Fit& f : id.ranking)
                    std::printf("    %s %.3f %s\n", std::string(InfoOf(f.method).code).c_str(), f.likeness,
                                f.evidence.c_str());
        } else if (id.ranking.front().method == j.method) {
            ++t.named, ++m.named;
        } else {
            ++t.wrong, ++m.wrong;
            if (showWrong) {
                std::printf("%s %zu %s %zu: named %s\n", sets[j.set].name.c_str(), j.text,
                            std::string(InfoOf(j.method).code).c_str(), j.length,
                            std::string(InfoOf(id.ranking.front().method).code).c_str());
                for (const Fit& f : id.ranking)
                    std::printf("    %s %.3f %s\n", std::string(InfoOf(f.method).code).c_str(), f.likeness,
                                f.evidence.c_str());
            }
        }
    }
    std::printf("| texts | method | characters | named first | «слишком коротко» | another named |\n");
    std::printf("|---|---|---:|---:|---:|---:|\n");
    for (const auto& [key, t] : rows) {
        const auto& [s, method, length] = key;
        const std::size_t n = t.named + t.refused + t.wrong;
        std::printf("| %s | %s | %zu | %zu of %zu | %zu | %zu |\n", sets[s].name.c_str(),
                    std::string(InfoOf(method).code).c_str(), length, t.named, n, t.refused, t.wrong);
    }
    std::printf("\n| method | characters | named first | «слишком коротко» | another named |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const auto& [key, t] : byMethod) {
        const std::size_t n = t.named + t.refused + t.wrong;
        std::printf("| %s | %zu | %.1f %% | %zu | %zu |\n", std::string(InfoOf(key.first).code).c_str(), key.second,
                    100.0 * static_cast<double>(t.named) / static_cast<double>(n), t.refused, t.wrong);
    }
}
