// The book cipher both ways over the shared buffer, against its reference routine,
// which searches the alphabet per character and the 309 codes per group.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_text.h"
#include "ciphers/book.h"
#include "support/reference.h"
#include "support/stores.h"

namespace {

using zolvar::bench::MixedLines;
using zolvar::testing::DefaultStore;

// The buffer's lines enciphered once, outside every timed loop.
const std::vector<std::string_view>& CipherLines() {
    static std::vector<std::string> store;
    static const std::vector<std::string_view> views = [] {
        zolvar::CipherTables t = DefaultStore();
        const zolvar::LineRoutine into = zolvar::KnRoutine(t, zolvar::Direction::Into);
        std::vector<std::string_view> v;
        store.reserve(MixedLines().size());
        for (const auto line : MixedLines()) {
            std::string out;
            into(line, out);
            store.push_back(std::move(out));
        }
        for (const auto& s : store) v.emplace_back(s);
        return v;
    }();
    return views;
}

template <typename Routine>
void Run(benchmark::State& state, const std::vector<std::string_view>& lines, Routine&& routine) {
    std::string out;
    out.reserve(512);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = zolvar::bench::OverLines(lines, routine, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_KodKn(benchmark::State& state) {
    zolvar::CipherTables t = DefaultStore();
    Run(state, MixedLines(), zolvar::KnRoutine(t, zolvar::Direction::Into));
}
BENCHMARK(BM_KodKn)->Unit(benchmark::kMillisecond);

void BM_DeKodKn(benchmark::State& state) {
    zolvar::CipherTables t = DefaultStore();
    const auto& lines = CipherLines();
    Run(state, lines, zolvar::KnRoutine(t, zolvar::Direction::OutOf));
}
BENCHMARK(BM_DeKodKn)->Unit(benchmark::kMillisecond);

void BM_KodKnReference(benchmark::State& state) {
    zolvar::CipherTables t = DefaultStore();
    Run(state, MixedLines(),
        [&t](std::string_view line, std::string& out) { out += zolvar::reference::KodKn(t, line); });
}
BENCHMARK(BM_KodKnReference)->Unit(benchmark::kMillisecond);

void BM_DeKodKnReference(benchmark::State& state) {
    const zolvar::CipherTables t = DefaultStore();
    const auto& lines = CipherLines();
    Run(state, lines, [&t](std::string_view line, std::string& out) { out += zolvar::reference::DeKodKn(t, line); });
}
BENCHMARK(BM_DeKodKnReference)->Unit(benchmark::kMillisecond);

}  // namespace
