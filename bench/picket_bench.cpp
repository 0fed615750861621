// The picket fence against memcpy of the same buffer.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_text.h"
#include "ciphers/picket.h"

namespace {

using zolvar::bench::MixedLines;
using zolvar::bench::MixedText;

void BM_Memcpy(benchmark::State& state) {
    const std::string& text = MixedText();
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

template <void (*Routine)(std::string_view, std::string&)>
void BM_Picket(benchmark::State& state) {
    const auto& lines = MixedLines();
    std::string out;
    out.reserve(256);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = zolvar::bench::OverLines(lines, Routine, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK_TEMPLATE(BM_Picket, zolvar::KodirINTo)->Name("BM_KodirIN")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Picket, zolvar::KodirOutTo)->Name("BM_KodirOut")->Unit(benchmark::kMillisecond);

}  // namespace
