// A correction by hand in «Анализ»: the table changed and 3 000 characters of
// ciphertext deciphered and scored again, for each method with a table.
#include <benchmark/benchmark.h>

#include "analysis/correction.h"
#include "analysis/crack_support.h"
#include "support/russian_texts.h"

namespace {

using namespace zolvar;

void CorrectByHand(benchmark::State& state) {
    const Method method = kMethods[static_cast<std::size_t>(state.range(0))].method;
    std::string texts;
    for (const std::string& t : testing::RussianTexts()) texts += t + " ";
    const std::string plain = testing::Typed(texts, 3000);
    const std::vector<std::string> table = testing::RandomTable(method, 5);
    const std::string cipher = testing::Through(method, Direction::Into, table, plain);
    Recovery r;
    r.method = method;
    r = Reread(r, cipher, table);
    const std::size_t place = r.text.find('\xEE');  // о, read as н and back
    if (!Correct(r, cipher, place, '\xED')) {
        state.SkipWithError("the table cannot make that correction");
        return;
    }
    for (auto _ : state) {
        const auto wrong = Correct(r, cipher, place, '\xED');
        const auto back = wrong ? Correct(wrong->recovery, cipher, place, '\xEE') : std::nullopt;
        benchmark::DoNotOptimize(back);
    }
    state.SetLabel(std::string(InfoOf(method).code) + ", two corrections a round");
}
// trpl, grkv, shsd, shvg, knsh in the method list's order.
BENCHMARK(CorrectByHand)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
