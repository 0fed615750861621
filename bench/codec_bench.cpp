// The conversions between code page 1251 and UTF-8, a chunk at a time as the
// companion tool runs them, against memcpy of the same chunks.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_text.h"
#include "core/codec.h"
#include "core/losses.h"

namespace {

using zolvar::bench::MixedText;

constexpr std::size_t kChunk = std::size_t{128} << 10;

// MixedText with its lines ended by CR LF, as the ciphers give them. Its '\xB9'
// (№, three bytes in UTF-8, which the wide loops take slower) is made 'N' unless
// asked for: what most Russian text is, letters of two bytes and ASCII.
std::string CrLfOf(bool threeBytes) {
    std::string t;
    for (const char c : MixedText()) {
        if (c == '\n') t += '\r';
        t += c == '\xB9' && !threeBytes ? 'N' : c;
    }
    return t;
}

const std::string& CrLfText(bool threeBytes = false) {
    static const std::string two = CrLfOf(false), three = CrLfOf(true);
    return threeBytes ? three : two;
}

const std::string& Utf8Text(bool threeBytes = false) {
    static const std::string two = zolvar::Utf8FromCp1251(CrLfText(false)),
                             three = zolvar::Utf8FromCp1251(CrLfText(true));
    return threeBytes ? three : two;
}

template <typename Convert>
void OverChunks(benchmark::State& state, const std::string& text, Convert&& convert) {
    std::string scratch;
    for (auto _ : state) {
        for (std::size_t at = 0; at < text.size(); at += kChunk) {
            const std::string_view chunk = std::string_view(text).substr(at, kChunk);
            benchmark::DoNotOptimize(convert(chunk, scratch));
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_MemcpyChunks(benchmark::State& state) {
    OverChunks(state, CrLfText(), [](std::string_view chunk, std::string& scratch) {
        if (scratch.size() < chunk.size()) scratch.resize(chunk.size());
        std::memcpy(scratch.data(), chunk.data(), chunk.size());
        return scratch.data();
    });
}
BENCHMARK(BM_MemcpyChunks)->Unit(benchmark::kMillisecond);

void BM_LinesAsUtf8(benchmark::State& state) {
    OverChunks(state, CrLfText(state.range(0) != 0),
               [](std::string_view chunk, std::string& scratch) { return zolvar::LinesAsUtf8(chunk, scratch).data(); });
}
BENCHMARK(BM_LinesAsUtf8)->ArgName("threeBytes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextAsCp1251(benchmark::State& state) {
    zolvar::Losses lost;
    OverChunks(state, Utf8Text(state.range(0) != 0), [&](std::string_view chunk, std::string& scratch) {
        return zolvar::TextAsCp1251(chunk, scratch, lost, 1).data();
    });
}
BENCHMARK(BM_TextAsCp1251)->ArgName("threeBytes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
