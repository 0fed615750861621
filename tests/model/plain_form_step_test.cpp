// Typography with a plain form in the alphabet is enciphered as that form: quotes,
// dashes, the ellipsis, apostrophes and no-break spaces come back as their plain
// forms instead of as the table's first character.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/plain_form_step.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "ciphers/vigenere.h"
#include "core/codec.h"
#include "core/plain_forms.h"
#include "core/text.h"
#include "model/methods.h"
#include "support/lookups_support.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::DefaultStore;

CipherTables Store() {
    CipherTables t = DefaultStore();
    t.VigKey = "16122026";
    return t;
}

std::string RoundTrip(CipherTables& t, Method m, std::string_view line) {
    const std::string cipher = OneLine(RoutineFor(t, m, Direction::Into), line);
    return OneLine(RoutineFor(t, m, Direction::OutOf), cipher);
}

std::string W(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

// The methods that look characters up, and so take the typography step.
std::vector<Method> LookingUp() {
    std::vector<Method> methods;
    for (const MethodInfo& m : kMethods)
        if (!testing::KeepsEveryCharacter(m.method)) methods.push_back(m.method);
    return methods;
}

TEST(PlainForms, MethodsThatLookUpGiveTypographyBackAsItsPlainForm) {
    const struct {
        const char* plain;
        const char* back;
    } cases[] = {
        {"Цитата: «Привет» — сказал он… ’да’", "цитата: \"привет\" - сказал он... 'да'"},
        {"„нижние“ и “верхние” ‹одиночные›", "\"нижние\" и \"верхние\" \"одиночные\""},
        {"1941–1945 — это ‚так‘", "1941-1945 - это 'так'"},
        {"«…»", "\"...\""},                      // at both edges of the line
        {"10\u00A0000\u00A0руб", "10 000 руб"},  // no-break spaces inside
        {"\u00A0край\u00A0", "край"},            // at the edges: blanks, trimmed as spaces are
    };
    for (const Method m : LookingUp())
        for (const auto& c : cases) {
            CipherTables t = Store();
            EXPECT_EQ(Utf8FromCp1251(RoundTrip(t, m, W(c.plain))), c.back) << InfoOf(m).code << ": " << c.plain;
        }
}

TEST(PlainForms, PicketFenceMovesTypographyUnchanged) {
    CipherTables t = Store();
    const std::string line = W("Цитата: «Привет» — сказал он… ’да’");
    EXPECT_EQ(RoundTrip(t, Method::Shkt, line), line);
}

// The ciphertext of a typographic character is the ordinary ciphertext of its
// plain form: any reader of these files deciphers it.
TEST(PlainForms, CiphertextIsThatOfThePlainForm) {
    for (const Method m : LookingUp())
        for (const PlainForm& f : kPlainForms) {
            const std::string typographic = Cp1251FromUtf8(Utf8OfCharacter(f.character));
            if (typographic == "?") continue;  // carried at the code page's edge instead
            CipherTables a = Store(), b = Store();
            const std::string line = "x" + typographic + "y";
            EXPECT_EQ(OneLine(RoutineFor(a, m, Direction::Into), line),
                      OneLine(RoutineFor(b, m, Direction::Into), "x" + std::string(f.plain) + "y"))
                << InfoOf(m).code << " U+" << std::hex << static_cast<unsigned>(f.character);
        }
}

TEST(PlainForms, DecipheringLeavesTypographyAlone) {
    // A ciphertext is looked up as it stands: a guillemet in it is no code.
    CipherTables t = Store();
    EXPECT_EQ(DeKodSdvig(t, W("«")), W("а"));
}

// The Greek square's alphabet is what its cells hold.
TEST(PlainForms, GreekSquareUsesThePlainFormOnlyWhereItsCellsLackTheCharacter) {
    CipherTables t = Store();
    GrekCells cells = DefaultGrekCells();
    // The square's own guillemet is enciphered as itself.
    cells[0] = W("«");
    GrekSet(t, cells);
    EXPECT_EQ(KodGrek(t, W("«")), "11");
    EXPECT_EQ(DeKodGrek(t, KodGrek(t, W("«»"))), W("«\""));

    // With no quotation mark in the square, a guillemet is left out.
    cells = DefaultGrekCells();
    for (std::string& cell : cells)
        if (cell == "\"") cell = "";
    GrekSet(t, cells);
    EXPECT_EQ(KodGrek(t, W("«")), "");
    EXPECT_TRUE(UncarriedBytes(t, Method::Grkv, Direction::Into).Has(W("«")[0]));
}

TEST(PlainForms, DateShiftKeyPlacesFollowTheExpandedEllipsis) {
    CipherTables t = Store();
    // "..." takes three key places, so the character after it sits at place four.
    EXPECT_EQ(KodSdvigDate(t, W("…x"), "12345678"), KodSdvigDate(t, "...x", "12345678"));
    EXPECT_EQ(DeKodSdvigDate(t, KodSdvigDate(t, W("a…b…c"), "12345678"), "12345678"), "a...b...c");
}

TEST(PlainForms, UncarriedBytesAreWhatTheRoutinesReplaceOrLeaveOut) {
    CipherTables t = Store();
    const struct {
        Method method;
        Direction direction;
        const char* lost;     // in code page 1251, each lost
        const char* carried;  // each carried
    } cases[] = {
        {Method::Trpl, Direction::Into, "\t\xA7\x89\x80",
         "\xAB\x97\x85\xA0\xA8\xC0"
         "a1 \xB9"},
        {Method::Knsh, Direction::Into, "\t\xA7", "\xAB\x97\x85"},
        {Method::Shsd, Direction::Into, "\t\xA7", "\xAB\x97\x85"},
        {Method::Shvg, Direction::Into, "\t\xA7", "\xAB\x97\x85"},
        {Method::Grkv, Direction::Into, "\t\xA7", "\xAB\x97\x85"},
        {Method::Shsd, Direction::OutOf, "\t\xA7\xAB", "abc"},
        {Method::Shvg, Direction::OutOf, "\t\xA7\xAB", "abc"},
        {Method::Shkt, Direction::Into, "", "\t\xA7\xAB"},
        {Method::Trpl, Direction::OutOf, "", "\t\xA7\xAB"},
    };
    for (const auto& c : cases) {
        const ByteSet set = UncarriedBytes(t, c.method, c.direction);
        for (const char* p = c.lost; *p; ++p) EXPECT_TRUE(set.Has(*p)) << InfoOf(c.method).code << " byte " << +*p;
        for (const char* p = c.carried; *p; ++p) EXPECT_FALSE(set.Has(*p)) << InfoOf(c.method).code << " byte " << +*p;
        EXPECT_FALSE(set.Has('\n'));
    }
}

TEST(PlainForms, EveryFormIsInTheAlphabetAndOneCharacterWhereCodePage1251LacksTheTypography) {
    for (const PlainForm& f : kPlainForms) {
        CipherTables t = Store();
        for (const char c : f.plain) EXPECT_NE(t.BaseAlphabet.find(c), std::string::npos);
        const bool in1251 = Cp1251OfUnicode(f.character) != '?';
        if (!in1251) {
            EXPECT_EQ(f.plain.size(), 1u) << std::hex << static_cast<unsigned>(f.character);
        }
        EXPECT_EQ(Cp1251OfTextCharacter(f.character), in1251 ? Cp1251OfUnicode(f.character) : f.plain[0]);
    }
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// The help page's «Какие знаки сохраняются» lists every character of the table.
TEST(PlainForms, TheHelpPageListsEveryOne) {
    std::ifstream page(ZOLVAR_HELP_PAGE);
    ASSERT_TRUE(page) << ZOLVAR_HELP_PAGE;
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    const std::size_t section = text.find("Какие знаки сохраняются");
    ASSERT_NE(section, std::string::npos);
    for (const PlainForm& f : kPlainForms) {
        if (f.plain == " ") continue;  // the spaces are named, not shown
        EXPECT_NE(text.find(Utf8OfCharacter(f.character), section), std::string::npos)
            << "U+" << std::hex << static_cast<unsigned>(f.character);
    }
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// The step's rewrite, 64 bytes at a time and portably, against a byte-by-byte one:
// typography of one-character and longer forms (…) at every place of blocks, the
// scratch reused from longer texts to shorter.
class PlainFormRewrite : public testing::BothLookups {};

TEST_P(PlainFormRewrite, GivesEachRewrittenByteItsPlainForm) {
    const PlainFormStep step(Store().BaseAlphabet);
    ASSERT_TRUE(step.rewritten().Has(W("…")[0]) && step.rewritten().Has(W("«")[0]));
    const std::string pool = W("аб Z1«»—…\u00A0\t") + "\r\n\xA7";
    std::mt19937 random(5);
    std::string scratch;
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 400, 'x');
        // Mostly bytes of no plain form, so that blocks without one come too.
        for (char& c : text)
            if (random() % 8 == 0) c = pool[random() % pool.size()];
        std::string expected;
        for (const char c : text)
            expected += step.rewritten().Has(c) ? std::string(PlainFormOfByte(c)) : std::string(1, c);
        const std::span<char> got = step.Rewritten(text, scratch);
        ASSERT_EQ(std::string(got.begin(), got.end()), expected) << ::testing::PrintToString(text);
    }
}

// A long text goes a slice at a time; an ellipsis on either side of a slice's edge.
TEST_P(PlainFormRewrite, ALongTextIsRewrittenWhole) {
    const PlainFormStep step(Store().BaseAlphabet);
    std::string text, expected;
    const std::string words(61, 'a');  // the marks fall at every place of a block
    for (int k = 0; k < 20000; ++k) {
        text += words + W(k % 3 ? "«…" : "—");
        expected += words + (k % 3 ? "\"..." : "-");
    }
    std::string scratch;
    const std::span<char> got = step.Rewritten(text, scratch);
    ASSERT_EQ(std::string(got.begin(), got.end()), expected);
    // The room made is a slice's more than the result, not three times the text.
    EXPECT_LT(scratch.size(), expected.size() + (std::size_t{256} << 10));
}

INSTANTIATE_TEST_SUITE_P(Lookups, PlainFormRewrite, ::testing::Bool(), testing::LookupsName);

}  // namespace
}  // namespace zolvar
