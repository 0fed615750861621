// The triplet and Greek square routines against memcpy of the same buffer (see
// picket_bench.cpp), and against the straightforward reading of each cipher: a
// linear search of the alphabet, the 103 codes or the ten rows per character.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench_text.h"
#include "ciphers/greek.h"
#include "ciphers/triplet.h"
#include "core/failure.h"
#include "core/text.h"

namespace {

using zolvar::CipherTables;
using zolvar::Direction;
using zolvar::bench::MixedLines;

// --- the readings --------------------------------------------------------------

void ReadingKodTriplet(const CipherTables& t, std::string_view line, std::string& out) {
    for (const char ch : line) {
        const auto p = static_cast<long long>(zolvar::Pos(zolvar::LowerChar(ch), t.BaseAlphabet));
        out += zolvar::Copy(t.TripletCodes, 3 * p - 2, 3);
    }
}

void ReadingDeKodTriplet(const CipherTables& t, std::string_view line, std::string& out) {
    const long long groups = zolvar::GroupCount(static_cast<long long>(line.size()), 3);
    const std::size_t from = out.size();
    for (long long g = 1; g <= groups; ++g) {
        const std::string group = zolvar::UpperCase(zolvar::Copy(line, 3 * g - 2, 3));
        for (long long k = 1; k <= 103; ++k) {
            if (t.TripletCode[static_cast<std::size_t>(k - 1)] == group) {
                out += zolvar::Copy(t.BaseAlphabet, k, 1);
                break;
            }
        }
    }
    zolvar::TrimTail(out, from);
}

void ReadingKodGrek(const CipherTables& t, std::string_view line, std::string& out) {
    for (const char ch : line) {
        const char c = zolvar::LowerChar(ch);
        for (std::size_t r = 0; r < 10; ++r) {
            const auto col = zolvar::Pos(c, zolvar::Copy(t.GrekRows[r], 1, 11));
            if (col != 0) {
                out += zolvar::kGrekSymbols[col - 1];
                out += zolvar::kGrekSymbols[r];
                break;
            }
        }
    }
}

int SymbolToInt(char s) {
    if (s < '0' || s > '9') throw zolvar::NotAnInteger(std::string(1, s));
    return s - '0';
}

void ReadingDeKodGrek(const CipherTables& t, std::string_view line, std::string& out) {
    const long long pairs = zolvar::GroupCount(static_cast<long long>(line.size()), 2);
    const std::size_t from = out.size();
    for (long long g = 1; g <= pairs; ++g) {
        const char first = zolvar::UpperChar(line[static_cast<std::size_t>(2 * g - 2)]);
        const char second = zolvar::UpperChar(line[static_cast<std::size_t>(2 * g - 1)]);
        const int row = second == 'A' ? 10 : SymbolToInt(second);
        const int column = first == 'A' ? 10 : first == 'B' ? 11 : SymbolToInt(first);
        if (row >= 1) out += zolvar::Copy(t.GrekRows[static_cast<std::size_t>(row - 1)], column, 1);
    }
    zolvar::TrimTail(out, from);
}

// --- stores and buffers ------------------------------------------------------------

const CipherTables& Store() {
    static const CipherTables t = [] {
        CipherTables s;
        zolvar::TripletSet(s, zolvar::DefaultTripletCells());
        zolvar::GrekSet(s, zolvar::DefaultGrekCells());
        return s;
    }();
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
void BM_KodTripletReading(benchmark::State& state) {
    Run(state, MixedLines(), [](std::string_view l, std::string& o) { ReadingKodTriplet(Store(), l, o); });
}
void BM_DeKodTripletReading(benchmark::State& state) {
    Run(state, TripletCipherLines(), [](std::string_view l, std::string& o) { ReadingDeKodTriplet(Store(), l, o); });
}
void BM_KodGrek(benchmark::State& state) {
    Run(state, MixedLines(), zolvar::GrekRoutine(Store(), Direction::Into));
}
void BM_DeKodGrek(benchmark::State& state) {
    Run(state, GrekCipherLines(), zolvar::GrekRoutine(Store(), Direction::OutOf));
}
void BM_KodGrekReading(benchmark::State& state) {
    Run(state, MixedLines(), [](std::string_view l, std::string& o) { ReadingKodGrek(Store(), l, o); });
}
void BM_DeKodGrekReading(benchmark::State& state) {
    Run(state, GrekCipherLines(), [](std::string_view l, std::string& o) { ReadingDeKodGrek(Store(), l, o); });
}

BENCHMARK(BM_KodTriplet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodTriplet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodTripletReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodTripletReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodGrek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodGrek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodGrekReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodGrekReading)->Unit(benchmark::kMillisecond);

}  // namespace
