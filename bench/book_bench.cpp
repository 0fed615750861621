// The book cipher both ways over the shared buffer, against a plain reading that
// searches the alphabet per character and the 309 codes per group.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_text.h"
#include "ciphers/book.h"
#include "core/failure.h"
#include "core/text.h"

namespace {

using zolvar::bench::MixedLines;

zolvar::CipherTables DefaultStore() {
    zolvar::CipherTables t;
    t.BaseAlphabet = std::string(zolvar::kBaseAlphabet);
    zolvar::KnSet(t, zolvar::DefaultKnCells());
    return t;
}

// Fold, find, draw, take: one character at a time, nothing worked out beforehand.
void PlainKodKn(zolvar::CipherTables& t, std::string_view line, std::string& out) {
    for (const char ch : line) {
        const auto p = static_cast<long long>(zolvar::Pos(zolvar::LowerChar(ch), t.BaseAlphabet));
        const int k = zolvar::KnDraw(t.KnRandom);
        const std::string& codes = k == 1 ? t.Kn1Codes : k == 2 ? t.Kn2Codes : t.Kn3Codes;
        out += zolvar::Copy(codes, 3 * p - 2, 3);
    }
}

void PlainDeKodKn(const zolvar::CipherTables& t, std::string_view line, std::string& out) {
    const long long n = zolvar::GroupCount(static_cast<long long>(line.size()), 3);
    const std::size_t from = out.size();
    for (long long g = 1; g <= n; ++g) {
        const std::string group = zolvar::Copy(line, 3 * g - 2, 3);
        for (std::size_t j = 1; j <= zolvar::kAlphabetSize; ++j) {
            if (group == t.Kn1Code[j - 1] || group == t.Kn2Code[j - 1] || group == t.Kn3Code[j - 1]) {
                out += zolvar::Copy(t.BaseAlphabet, static_cast<long long>(j), 1);
                break;
            }
        }
    }
    zolvar::TrimTail(out, from);
}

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

void BM_KodKnPlainReading(benchmark::State& state) {
    zolvar::CipherTables t = DefaultStore();
    Run(state, MixedLines(), [&t](std::string_view line, std::string& out) { PlainKodKn(t, line, out); });
}
BENCHMARK(BM_KodKnPlainReading)->Unit(benchmark::kMillisecond);

void BM_DeKodKnPlainReading(benchmark::State& state) {
    const zolvar::CipherTables t = DefaultStore();
    const auto& lines = CipherLines();
    Run(state, lines, [&t](std::string_view line, std::string& out) { PlainDeKodKn(t, line, out); });
}
BENCHMARK(BM_DeKodKnPlainReading)->Unit(benchmark::kMillisecond);

}  // namespace
