// The shift and date-shift ciphers over the shared 10 MB buffer, both directions,
// each beside its reference routine, which searches the alphabet or row for every
// character, and beside the portable loops that a processor without the 64-byte
// lookups runs. Compare with BM_Memcpy from the picket bench.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "ciphers/shift.h"
#include "ciphers/vigenere.h"
#include "core/wide_lookups.h"
#include "support/reference.h"
#include "support/stores.h"

namespace {

using zolvar::CipherTables;
using zolvar::Direction;
using zolvar::LineRoutine;
using zolvar::bench::MixedLines;

constexpr const char* kKey = "07032024";

const CipherTables& Store() {
    static const CipherTables tables = zolvar::testing::DefaultStore();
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

void RefKodSdvig(std::string_view line, std::string& out) { out += zolvar::reference::KodSdvig(Store(), line); }
void RefDeKodSdvig(std::string_view line, std::string& out) { out += zolvar::reference::DeKodSdvig(Store(), line); }
void RefKodSdvigDate(std::string_view line, std::string& out) {
    out += zolvar::reference::KodSdvigDate(Store(), line, kKey);
}
void RefDeKodSdvigDate(std::string_view line, std::string& out) {
    out += zolvar::reference::DeKodSdvigDate(Store(), line, kKey);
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
void BM_KodSdvigDateReference(benchmark::State& state) { RunOver(state, MixedLines(), RefKodSdvigDate); }
void BM_DeKodSdvigDateReference(benchmark::State& state) { RunOver(state, VigCiphertext().lines, RefDeKodSdvigDate); }

// The portable loops, as a processor without the 64-byte lookups runs them.
template <typename Build>
LineRoutine Portable(Build&& build) {
    zolvar::detail::AllowWideLookups(false);
    LineRoutine routine = build();
    zolvar::detail::AllowWideLookups(true);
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
