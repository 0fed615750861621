// The triplet and Greek square routines against memcpy of the same buffer (see
// picket_bench.cpp), and against each cipher's reference routine: a linear search
// of the alphabet, the 103 codes or the ten rows per character.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench_text.h"
#include "ciphers/greek.h"
#include "ciphers/triplet.h"
#include "support/reference.h"
#include "support/stores.h"

namespace {

using zolvar::CipherTables;
using zolvar::Direction;
using zolvar::bench::MixedLines;

const CipherTables& Store() {
    static const CipherTables t = zolvar::testing::DefaultStore();
    return t;
}

// The buffer's lines enciphered once, so that deciphering runs over real ciphertext.
struct Enciphered {
    std::vector<std::string> text;
    std::vector<std::string_view> lines;
    explicit Enciphered(const zolvar::LineRoutine& kod) {
        text.reserve(MixedLines().size());
        for (const auto line : MixedLines()) {
            std::string out;
            kod(line, out);
            text.push_back(std::move(out));
        }
        lines.assign(text.begin(), text.end());
    }
};

const std::vector<std::string_view>& TripletCipherLines() {
    static const Enciphered e(zolvar::TripletRoutine(Store(), Direction::Into));
    return e.lines;
}

const std::vector<std::string_view>& GrekCipherLines() {
    static const Enciphered e(zolvar::GrekRoutine(Store(), Direction::Into));
    return e.lines;
}

// --- benchmarks ----------------------------------------------------------------

void Run(benchmark::State& state, const std::vector<std::string_view>& lines,
         const std::function<void(std::string_view, std::string&)>& routine) {
    std::string out;
    out.reserve(1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = zolvar::bench::OverLines(lines, routine, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// Bytes processed are the bytes each routine reads: the plain buffer when
// enciphering, its ciphertext (three or two bytes a character) when deciphering.

void BM_KodTriplet(benchmark::State& state) {
    Run(state, MixedLines(), zolvar::TripletRoutine(Store(), Direction::Into));
}
void BM_DeKodTriplet(benchmark::State& state) {
    Run(state, TripletCipherLines(), zolvar::TripletRoutine(Store(), Direction::OutOf));
}
void BM_KodTripletReference(benchmark::State& state) {
    Run(state, MixedLines(),
        [](std::string_view l, std::string& o) { o += zolvar::reference::KodTriplet(Store(), l); });
}
void BM_DeKodTripletReference(benchmark::State& state) {
    Run(state, TripletCipherLines(),
        [](std::string_view l, std::string& o) { o += zolvar::reference::DeKodTriplet(Store(), l); });
}
void BM_KodGrek(benchmark::State& state) { Run(state, MixedLines(), zolvar::GrekRoutine(Store(), Direction::Into)); }
void BM_DeKodGrek(benchmark::State& state) {
    Run(state, GrekCipherLines(), zolvar::GrekRoutine(Store(), Direction::OutOf));
}
void BM_KodGrekReference(benchmark::State& state) {
    Run(state, MixedLines(), [](std::string_view l, std::string& o) { o += zolvar::reference::KodGrek(Store(), l); });
}
void BM_DeKodGrekReference(benchmark::State& state) {
    Run(state, GrekCipherLines(),
        [](std::string_view l, std::string& o) { o += zolvar::reference::DeKodGrek(Store(), l); });
}

BENCHMARK(BM_KodTriplet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodTriplet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodTripletReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodTripletReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodGrek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodGrek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodGrekReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodGrekReference)->Unit(benchmark::kMillisecond);

}  // namespace
