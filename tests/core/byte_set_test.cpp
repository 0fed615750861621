// The search for a set's bytes, and the count that can go with it, the 64-byte
// form and the portable one alike: at every place of a block, and at a text's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/byte_set.h"
#include "core/wide_lookups.h"
#include "support/lookups_support.h"

namespace zolvar {
namespace {

class ByteSets : public testing::BothLookups {};

TEST_P(ByteSets, TheFirstMemberAndTheCountOfAByte) {
    std::mt19937 random(30);
    for (int round = 0; round < 2000; ++round) {
        ByteSet set;
        const int members = static_cast<int>(random() % 4);
        for (int k = 0; k < members; ++k) set.Add(static_cast<char>(random() % 256));
        // Mostly bytes outside the set, so its first member falls anywhere in a block.
        std::string text(random() % 300, 'a');
        for (char& c : text)
            if (random() % 40 == 0)
                c = static_cast<char>(random() % 256);
            else if (random() % 8 == 0)
                c = '\n';
        std::size_t expected = text.size();
        for (std::size_t i = 0; i < text.size(); ++i)
            if (set.Has(text[i])) {
                expected = i;
                break;
            }
        const auto lfs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        ASSERT_EQ(FindFirstIn(set, text), expected);
        std::size_t count = 12345;
        ASSERT_EQ(FindFirstIn(set, text, '\n', count), expected);
        ASSERT_EQ(count, lfs);
        ASSERT_EQ(CountByte(text, '\n'), lfs);
    }
}

INSTANTIATE_TEST_SUITE_P(Lookups, ByteSets, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
