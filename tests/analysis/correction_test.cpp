#include <gtest/gtest.h>

#include <algorithm>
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

// The table shown beside the text: every code of every row deciphers to its
// character under the table, only characters the text holds are listed, and the
// date key shows its eight digits.
TEST(FoundTableRows, EachCodeDeciphersToItsCharacter) {
    const std::string plain = Typed(RussianTexts()[2], 300);
    for (const Method method : {Method::Shsd, Method::Trpl, Method::Grkv, Method::Knsh}) {
        const std::string code(InfoOf(method).code);
        const std::vector<std::string> table = testing::RandomTable(method, 7);
        const std::string cipher = testing::Through(method, Direction::Into, table, plain);
        Recovery r;
        r.method = method;
        r = Reread(r, cipher, table);
        const std::vector<TableRow> rows = FoundTableRows(r);
        ASSERT_FALSE(rows.empty()) << code;
        std::string listed;
        for (const TableRow& row : rows) {
            listed += row.plain;
            EXPECT_EQ(row.codes.size(), method == Method::Knsh ? 3u : 1u) << code << " " << row.plain;
            for (const std::string& c : row.codes) {
                // A blank deciphered alone is trimmed away: set it between two letters.
                const std::string a = rows.front().codes.front();
                EXPECT_EQ(testing::Through(method, Direction::OutOf, table, a + c + a),
                          rows.front().plain + row.plain + rows.front().plain)
                    << code << " «" << c << "»";
            }
        }
        for (const char c : r.text) {
            if (c == '\n') continue;
            EXPECT_NE(listed.find(LowerChar(c)), std::string::npos) << code << " " << c;
        }
        // Every place of the text is read by a row shown.
        for (std::size_t place = 0; place < r.text.size(); ++place) {
            const std::string row = TableRowAt(r, place);
            if (r.text[place] == '\n') {
                EXPECT_TRUE(row.empty());
                continue;
            }
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TableRow& t) { return t.plain == row; }))
                << code << " at " << place;
        }
        EXPECT_LT(rows.size(), kAlphabetSize) << code;  // not the whole alphabet
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const TableRow& x, const TableRow& y) {
            return kBaseAlphabet.find(x.plain[0]) < kBaseAlphabet.find(y.plain[0]);
        })) << code;
    }
    Recovery key;
    key.method = Method::Shvg;
    key.tableLines = {"16122026"};
    const std::vector<TableRow> digits = FoundTableRows(key);
    ASSERT_EQ(digits.size(), 8u);
    EXPECT_EQ(digits[0].plain, "1");
    EXPECT_EQ(digits[0].codes, std::vector<std::string>{"1"});
    EXPECT_EQ(digits[7].plain, "8");
    EXPECT_EQ(digits[7].codes, std::vector<std::string>{"6"});
    // A place reads by its column's key place, every line starting at the first.
    key.text = std::string(10, '\xE0') + "\n" + std::string(3, '\xE0');
    EXPECT_EQ(TableRowAt(key, 0), "1");
    EXPECT_EQ(TableRowAt(key, 9), "2");
    EXPECT_EQ(TableRowAt(key, 10), "");
    EXPECT_EQ(TableRowAt(key, 13), "3");
    Recovery fence;
    fence.method = Method::Shkt;
    fence.text = "\xE0\xE1";
    EXPECT_TRUE(FoundTableRows(fence).empty());
}

}  // namespace
}  // namespace zolvar
