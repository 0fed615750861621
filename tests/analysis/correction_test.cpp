#include <gtest/gtest.h>

#include <string>

#include "analysis/correction.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "crack_support.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

using testing::RussianTexts;
using testing::Typed;

// A recovery whose table is the true one with "о" and "а" exchanged (the date key:
// one digit off): correcting one place that reads wrongly mends every place, and
// correcting it back brings the wrong reading back, as an undo does.
TEST(Correct, ExchangesTwoCharactersCodesEverywhereAndBack) {
    const std::string plain = Typed(RussianTexts()[1], 300);
    for (const Method method : {Method::Shsd, Method::Trpl, Method::Grkv, Method::Knsh, Method::Shvg}) {
        const std::vector<std::string> table = testing::RandomTable(method, 31);
        const std::string cipher = testing::Through(method, Direction::Into, table, plain);
        const std::string right = testing::Through(method, Direction::OutOf, table, cipher);
        Recovery truth;
        truth.method = method;
        truth = Reread(truth, cipher, table);
        ASSERT_EQ(truth.text, right);
        // Spoil it as a search might: "о" read as "а", or for the date key as "н",
        // one place back, which a digit can still make.
        const std::size_t place = right.find('\xEE');  // о
        ASSERT_NE(place, std::string::npos);
        const char wrong = method == Method::Shvg ? '\xED' : '\xE0';
        const std::optional<Correction> spoilt = Correct(truth, cipher, place, wrong);
        const std::string code(InfoOf(method).code);
        ASSERT_TRUE(spoilt) << code;
        EXPECT_EQ(spoilt->recovery.text[place], wrong) << code;
        EXPECT_FALSE(spoilt->changed.empty());
        const std::optional<Correction> mended = Correct(spoilt->recovery, cipher, place, '\xEE');
        ASSERT_TRUE(mended) << code;
        EXPECT_EQ(mended->recovery.text, right) << code;
        EXPECT_EQ(mended->recovery.tableLines, table) << code;
        EXPECT_EQ(mended->changed, spoilt->changed) << code;
        // A one-for-one table moves every "о" and "а", the date key only its place's column.
        if (method == Method::Shvg) continue;
        for (std::size_t i = 0; i < right.size(); ++i) {
            if (right[i] == '\xEE') {
                EXPECT_EQ(spoilt->recovery.text[i], '\xE0') << code << " at " << i;
            }
        }
    }
}

// What the table cannot make so is refused, and nothing changes.
TEST(Correct, RefusesWhatTheTableCannotMake) {
    const std::string plain = Typed(RussianTexts()[1], 100);
    Recovery fence;
    fence.method = Method::Shkt;
    const std::string cipher = testing::Through(Method::Shkt, Direction::Into, {}, plain);
    fence = Reread(fence, cipher, {});
    EXPECT_FALSE(Correct(fence, cipher, 3, '\xE0'));  // no table
    Recovery shift;
    shift.method = Method::Shsd;
    const std::vector<std::string> table = testing::RandomTable(Method::Shsd, 2);
    const std::string shifted = testing::Through(Method::Shsd, Direction::Into, table, plain);
    shift = Reread(shift, shifted, table);
    EXPECT_FALSE(Correct(shift, shifted, 3, '\x01'));               // outside the alphabet
    EXPECT_FALSE(Correct(shift, shifted, shift.text.size(), 'a'));  // no place
    EXPECT_FALSE(Correct(shift, shifted, 3, shift.text[3]));        // nothing to change
}

}  // namespace
}  // namespace zolvar
