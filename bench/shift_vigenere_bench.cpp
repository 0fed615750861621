// The shift and date-shift ciphers over the shared 10 MB buffer, both directions,
// each beside a plain character-by-character version that searches the alphabet or
// row for every character, and beside the portable loops that a processor without
// the 64-byte lookups runs. Compare with BM_Memcpy from the picket bench.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "ciphers/shift.h"
#include "ciphers/vigenere.h"
#include "core/base_alphabet.h"
#include "core/text.h"

namespace {

using zolvar::CipherTables;
using zolvar::Copy;
using zolvar::Direction;
using zolvar::LineRoutine;
using zolvar::LowerChar;
using zolvar::Pos;
using zolvar::bench::MixedLines;

constexpr const char* kKey = "07032024";

const CipherTables& Store() {
    static const CipherTables tables = [] {
        CipherTables t;
        t.BaseAlphabet = std::string(zolvar::kBaseAlphabet);
        zolvar::SdvigSet(t, zolvar::DefaultSdvigCells());
        zolvar::VigSet(t);
        t.VigKey = kKey;
        return t;
    }();
    return tables;
}

// The buffer's lines enciphered once, for the deciphering runs.
struct Ciphertext {
    std::vector<std::string> text;
    std::vector<std::string_view> lines;
};

Ciphertext EncipherAll(const LineRoutine& routine) {
    Ciphertext c;
    c.text.reserve(MixedLines().size());
    for (const auto line : MixedLines()) {
        std::string out;
        routine(line, out);
        c.text.push_back(std::move(out));
    }
    for (const auto& s : c.text) c.lines.emplace_back(s);
    return c;
}

const Ciphertext& SdvigCiphertext() {
    static const Ciphertext c = EncipherAll(zolvar::SdvigRoutine(Store(), Direction::Into));
    return c;
}

const Ciphertext& VigCiphertext() {
    static const Ciphertext c = EncipherAll(zolvar::VigRoutine(Store(), Direction::Into, kKey));
    return c;
}

template <typename Routine>
void RunOver(benchmark::State& state, const std::vector<std::string_view>& lines, Routine&& routine) {
    std::string out;
    out.reserve(256);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = zolvar::bench::OverLines(lines, routine, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// The first reading of the rules: for every character, fold it, search the lookup
// string, take the character at that place.
void RefKodSdvig(std::string_view line, std::string& out) {
    const CipherTables& t = Store();
    for (char c : line) out += Copy(t.SdvigAlphabet, static_cast<long long>(Pos(LowerChar(c), t.BaseAlphabet)), 1);
}

void RefDeKodSdvig(std::string_view line, std::string& out) {
    const CipherTables& t = Store();
    std::string r;
    for (char c : line) r += Copy(t.BaseAlphabet, static_cast<long long>(Pos(LowerChar(c), t.SdvigAlphabet)), 1);
    out += zolvar::TrimView(r);
}

// Builds the key stream, then converts its character for every position.
void RefVig(std::string_view line, std::string& out, bool into) {
    const CipherTables& t = Store();
    std::string stream;
    long long k = 1;
    for (std::size_t n = 0; n < line.size(); ++n) {
        stream += Copy(t.VigKey, k, 1);
        if (++k == 9) k = 1;
    }
    std::string r;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = LowerChar(line[i]);
        const int d = zolvar::VigDigit(Copy(stream, static_cast<long long>(i) + 1, 1));
        const std::string& row = t.VigRows[static_cast<std::size_t>(d)];
        if (into)
            r += Copy(row, static_cast<long long>(Pos(c, t.BaseAlphabet)), 1);
        else
            r += Copy(t.BaseAlphabet, static_cast<long long>(Pos(c, row)), 1);
    }
    out += into ? std::string_view(r) : zolvar::TrimView(r);
}

void BM_KodSdvig(benchmark::State& state) {
    RunOver(state, MixedLines(), zolvar::SdvigRoutine(Store(), Direction::Into));
}
void BM_DeKodSdvig(benchmark::State& state) {
    RunOver(state, SdvigCiphertext().lines, zolvar::SdvigRoutine(Store(), Direction::OutOf));
}
void BM_KodSdvigReference(benchmark::State& state) { RunOver(state, MixedLines(), RefKodSdvig); }
void BM_DeKodSdvigReference(benchmark::State& state) { RunOver(state, SdvigCiphertext().lines, RefDeKodSdvig); }

void BM_KodSdvigDate(benchmark::State& state) {
    RunOver(state, MixedLines(), zolvar::VigRoutine(Store(), Direction::Into, kKey));
}
void BM_DeKodSdvigDate(benchmark::State& state) {
    RunOver(state, VigCiphertext().lines, zolvar::VigRoutine(Store(), Direction::OutOf, kKey));
}
void BM_KodSdvigDateReference(benchmark::State& state) {
    RunOver(state, MixedLines(), [](std::string_view line, std::string& out) { RefVig(line, out, true); });
}
void BM_DeKodSdvigDateReference(benchmark::State& state) {
    RunOver(state, VigCiphertext().lines, [](std::string_view line, std::string& out) { RefVig(line, out, false); });
}

// The portable loops, as a processor without the 64-byte lookups runs them.
template <typename Build>
LineRoutine Portable(Build&& build) {
    zolvar::detail::AllowWideSdvig(false);
    zolvar::detail::AllowWideVig(false);
    LineRoutine routine = build();
    zolvar::detail::AllowWideSdvig(true);
    zolvar::detail::AllowWideVig(true);
    return routine;
}

void BM_KodSdvigPortable(benchmark::State& state) {
    RunOver(state, MixedLines(), Portable([] { return zolvar::SdvigRoutine(Store(), Direction::Into); }));
}
void BM_DeKodSdvigPortable(benchmark::State& state) {
    RunOver(state, SdvigCiphertext().lines, Portable([] { return zolvar::SdvigRoutine(Store(), Direction::OutOf); }));
}
void BM_KodSdvigDatePortable(benchmark::State& state) {
    RunOver(state, MixedLines(), Portable([] { return zolvar::VigRoutine(Store(), Direction::Into, kKey); }));
}
void BM_DeKodSdvigDatePortable(benchmark::State& state) {
    RunOver(state, VigCiphertext().lines, Portable([] { return zolvar::VigRoutine(Store(), Direction::OutOf, kKey); }));
}

BENCHMARK(BM_KodSdvig)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvig)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodSdvigPortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvigPortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodSdvigReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvigReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodSdvigDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvigDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodSdvigDatePortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvigDatePortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KodSdvigDateReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeKodSdvigDateReference)->Unit(benchmark::kMillisecond);

}  // namespace
