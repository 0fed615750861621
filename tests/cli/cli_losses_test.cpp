// The companion tool keeps what it can of everyday text and says what it could
// not: typography comes back as its plain form, one warning after the output
// names the rest, --strict makes it a failure at its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli_support.h"
#include "core/codec.h"
#include "model/methods.h"
#include "support/stores.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;

std::string W(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

struct RoundTrip {
    std::string back, warnings;
};

RoundTrip There(const std::string& code, const std::string& text, bool utf8) {
    std::vector<std::string> into = {"encipher", code, "--key", "16122026"},
                             back = {"decipher", code, "--key", "16122026"};
    if (utf8) into.push_back("--utf8"), back.push_back("--utf8");
    const auto there = RunCli(into, text);
    const auto home = RunCli(back, there.out);
    EXPECT_EQ(there.status, 0) << code << there.err;
    EXPECT_EQ(home.status, 0) << code << home.err;
    return {home.out, there.err + home.err};
}

TEST(CliTypography, ComesBackAsItsPlainFormInBothEncodings) {
    const std::string plain = "Цитата: «Привет» — сказал он… ’да’\n„в“\u00A0–\u00A0“с”\n\u00A0«край»\u00A0\n";
    const std::string kept = "цитата: \"привет\" - сказал он... 'да'\n\"в\" - \"с\"\n\"край\"\n";
    for (const MethodInfo& m : kMethods) {
        const std::string code(m.code);
        const bool fence = testing::KeepsEveryCharacter(m.method);
        const RoundTrip utf8 = There(code, plain, true);
        EXPECT_EQ(utf8.back, fence ? plain : kept) << code;
        EXPECT_EQ(utf8.warnings, "") << code;
        // Code page 1251 holds all of these, so the plain forms are the cipher's doing.
        std::string crlf = W(plain), keptCrlf = W(kept);
        for (std::string* s : {&crlf, &keptCrlf})
            for (std::size_t at = s->find('\n'); at != std::string::npos; at = s->find('\n', at + 2))
                s->insert(at, "\r");
        const RoundTrip cp1251 = There(code, crlf, false);
        EXPECT_EQ(cp1251.back, fence ? crlf : keptCrlf) << code;
        EXPECT_EQ(cp1251.warnings, "") << code;
    }
}

TEST(CliTypography, TypographyCodePage1251LacksIsCarriedToo) {
    // The figure dash, the double high-reversed quote, the prime and the thin space
    // have no place in code page 1251; their plain forms do.
    const auto r = RunCli({"encipher", "trpl", "--utf8"}, "a\u2012b\u201Fc\u2032d\u2009e\n");
    const auto back = RunCli({"decipher", "trpl", "--utf8"}, r.out);
    EXPECT_EQ(back.out, "a-b\"c'd e\n");
    EXPECT_EQ(r.err, "");
}

// Typography code page 1251 lacks reaches the cipher as its plain form. Enciphered
// with a table, that is the cipher's own rule for all typography (above); the
// picket fence and deciphering give every character back as it stands, so there
// the plain form is a change: named in the warning, refused by --strict.
TEST(CliTypography, APlainFormIsAChangeWhereCharactersComeBackAsTheyStand) {
    const struct {
        const char* character;
        const char* shown;
    } lacking[] = {{"\u201F", "‟"}, {"\u2012", "‒"},      {"\u2015", "―"},      {"\u2212", "−"},     {"\u201B", "‛"},
                   {"\u2032", "′"}, {"\u2009", "U+2009"}, {"\u2007", "U+2007"}, {"\u202F", "U+202F"}};
    for (const auto& c : lacking) {
        const std::string input = std::string("ab") + c.character + "c\n";
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"encipher", "shkt", "--utf8"}, {"decipher", "shkt", "--utf8"}, {"decipher", "shsd", "--utf8"}}) {
            const auto r = RunCli(args, input);
            EXPECT_EQ(r.status, 0) << c.shown << ::testing::PrintToString(args);
            EXPECT_EQ(r.err, std::string("zolvar-cli: warning: 1 character not in the alphabet was replaced (") +
                                 c.shown + "), first on line 1\n")
                << ::testing::PrintToString(args);
            std::vector<std::string> strict = args;
            strict.push_back("--strict");
            const auto stopped = RunCli(strict, input);
            EXPECT_EQ(stopped.status, 1) << c.shown << ::testing::PrintToString(args);
            EXPECT_EQ(stopped.err, std::string("zolvar-cli: line 1: not in the alphabet: ") + c.shown + "\n");
            EXPECT_EQ(stopped.out, "");
        }
        // Enciphering with a table carries it as documented, without a word.
        for (const char* code : {"trpl", "grkv", "shsd", "shvg", "knsh"}) {
            const auto r = RunCli({"encipher", code, "--utf8", "--strict", "--key", "16122026"}, input);
            EXPECT_EQ(r.status, 0) << code << c.shown;
            EXPECT_EQ(r.err, "") << code << c.shown;
        }
    }
    // The picket fence moves the typography code page 1251 holds as it stands.
    EXPECT_EQ(RunCli({"encipher", "shkt", "--utf8", "--strict"}, "«да» — …\n").err, "");
}

// The lines after a failing one never go through, nor does the failing line: a
// warning beside the failure counts only what the lines before it lost.
TEST(CliLosses, AWarningBesideAFailureCountsOnlyTheLinesBeforeIt) {
    // With a one-digit key the date-shift cipher takes a line of one character and
    // fails on the second character of a longer one.
    const std::string warnedOnce =
        "zolvar-cli: warning: 1 character not in the alphabet was replaced (U+0009), first on line 1\n";
    std::string many = "\t\r\n";
    for (int i = 0; i < 100000; ++i) many += "a\r\n";  // several chunks
    many += "ab\r\n";
    for (int i = 0; i < 100000; ++i) many += "\t\r\n";
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string err;
    } cases[] = {
        {{"encipher", "shvg", "--key", "8"}, "ab\r\n\t\r\n", "zolvar-cli: line 1: '' is not a valid integer value.\n"},
        {{"encipher", "shvg", "--key", "8"},
         "\t\r\n\r\nab\r\n\t\t\r\n",
         warnedOnce + "zolvar-cli: line 3: '' is not a valid integer value.\n"},
        {{"encipher", "shvg", "--key", "8", "--utf8"},
         "\t\n\nab\n\t\t\n",
         warnedOnce + "zolvar-cli: line 3: '' is not a valid integer value.\n"},
        // The failing line's own losses do not count: it gave nothing.
        {{"encipher", "shvg", "--key", "8"},
         "\t\r\n\tb\r\n",
         warnedOnce + "zolvar-cli: line 2: '' is not a valid integer value.\n"},
        {{"encipher", "shvg", "--key", "8", "--utf8"},
         "☺\n☺b\n☺\n",
         "zolvar-cli: warning: 1 character not in the alphabet was replaced (☺), first on line 1\n"
         "zolvar-cli: line 2: '' is not a valid integer value.\n"},
        {{"encipher", "shvg", "--key", "8"},
         many,
         warnedOnce + "zolvar-cli: line 100002: '' is not a valid integer value.\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.input.substr(0, 20);
        EXPECT_EQ(r.err, c.err) << c.input.substr(0, 20);
    }
}

TEST(CliLosses, OneWarningAfterTheOutputNamesWhatWasLost) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string warning;
    } cases[] = {
        {{"encipher", "shsd", "--utf8"},
         "мир\nа ☺ б\n日本 ☺\n",
         "zolvar-cli: warning: 4 characters not in the alphabet were replaced (☺, 日, 本), first on line 2\n"},
        {{"encipher", "trpl"},
         "ok\r\n\ta\xA7\r\n",
         "zolvar-cli: warning: 2 characters not in the alphabet were replaced (U+0009, §), first on line 2\n"},
        {{"encipher", "grkv", "--utf8"},
         "a§\n\xFF\n",
         "zolvar-cli: warning: 1 character not in the alphabet was replaced (invalid UTF-8), first on line 2; 1 "
         "character not in the alphabet was left out (§), first on line 1\n"},
        {{"decipher", "shsd", "--utf8"},
         "abc\n«x»\n",
         "zolvar-cli: warning: 2 characters not in the alphabet were replaced («, »), first on line 2\n"},
        {{"encipher", "shkt", "--utf8"}, "a\t§\n", ""},
        {{"encipher", "shkt", "--utf8"},
         "a☺\n",
         "zolvar-cli: warning: 1 character not in the alphabet was replaced (☺), first on line 1\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.input;
        EXPECT_EQ(r.err, c.warning) << c.input;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), std::count(c.input.begin(), c.input.end(), '\n'));
    }
}

TEST(CliLosses, StrictStopsAtTheFirstLineThatLosesAnythingAndKeepsTheLinesBefore) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::size_t linesKept;
        std::string failure;
    } cases[] = {
        {{"encipher", "shsd", "--utf8", "--strict"},
         "мир\nа ☺ б\nв\n",
         1,
         "zolvar-cli: line 2: not in the alphabet: ☺\n"},
        {{"encipher", "shsd", "--strict"},
         "ok\r\nok\r\nx\ty\r\nok\r\n",
         2,
         "zolvar-cli: line 3: not in the alphabet: U+0009\n"},
        {{"encipher", "trpl", "--strict", "--utf8"},
         "ok\n\xC3\x28\n",
         1,
         "zolvar-cli: line 2: not in the alphabet: invalid UTF-8\n"},
        {{"decipher", "shvg", "--strict", "--key", "16122026"},
         "\xAB\r\n",
         0,
         "zolvar-cli: line 1: not in the alphabet: «\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.err, c.failure) << c.input;
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.linesKept) << c.input;
    }
    // Typography is carried, not lost: --strict lets it through.
    EXPECT_EQ(RunCli({"encipher", "shsd", "--strict", "--utf8"}, "«да» — …\n").status, 0);
}

TEST(CliLosses, SaveWithStrictSavesNoCiphertextThatLostACharacter) {
    testing::TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto strict = RunCli({"save", "shsd", "--base", "x", "--strict", "--utf8"}, "ok\n☺\n");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, "zolvar-cli: line 2: not in the alphabet: ☺\n");
    EXPECT_FALSE(std::filesystem::exists("x_shsd_000000000001.dat"));
    const auto warned = RunCli({"save", "shsd", "--base", "x", "--utf8"}, "ok\n☺\n");
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, "x_shsd_000000000001.dat\n");
    EXPECT_EQ(warned.err, "zolvar-cli: warning: 1 character not in the alphabet was replaced (☺), first on line 2\n");
    std::filesystem::current_path(old);
}

// The line numbers run on across the reader's chunks, for code page 1251, UTF-8
// (converted a chunk at a time, and a line at a time where a chunk loses a
// character) and a failing line.
TEST(CliLosses, LineNumbersRunOnAcrossChunks) {
    std::string input;
    const std::size_t lines = 300000;  // about 1.2 MB of short lines
    for (std::size_t i = 0; i < lines; ++i) input += "abc\r\n";
    const std::string lost = input + "a\tb\r\n" + "ok\r\n";
    const std::string warning =
        "zolvar-cli: warning: 1 character not in the alphabet was replaced (U+0009), first on line 300001\n";
    EXPECT_EQ(RunCli({"encipher", "shsd"}, lost).err, warning);
    EXPECT_EQ(RunCli({"encipher", "trpl"}, lost).err, warning);
    EXPECT_EQ(RunCli({"encipher", "shsd", "--utf8"}, lost).err, warning);
    EXPECT_EQ(RunCli({"encipher", "shsd", "--utf8"}, input + "\xE2\x98\xBA\r\n").err,
              "zolvar-cli: warning: 1 character not in the alphabet was replaced (\xE2\x98\xBA), first on line "
              "300001\n");
    const auto strict = RunCli({"encipher", "shvg", "--key", "16122026", "--strict"}, lost);
    EXPECT_EQ(strict.err, "zolvar-cli: line 300001: not in the alphabet: U+0009\n");
    EXPECT_EQ(static_cast<std::size_t>(std::count(strict.out.begin(), strict.out.end(), '\n')), lines);

    // Lines with a CR inside: a chunk of them has its CRs dropped where it lies, and
    // still counts as many lines as it had.
    std::string stray;
    for (std::size_t i = 0; i < lines; ++i) stray += "a\rbc\r\n";
    for (const char* code : {"shsd", "shvg"})
        for (const bool utf8 : {false, true}) {
            std::vector<std::string> args = {"encipher", code, "--key", "16122026"};
            if (utf8) args.push_back("--utf8");
            EXPECT_EQ(RunCli(args, stray + "a\tb\r\n").err, warning) << code << (utf8 ? " --utf8" : "");
        }

    const auto failing = RunCli({"decipher", "trpl"}, input + "abcd\r\n");
    EXPECT_EQ(failing.err, "zolvar-cli: line 300001: '1.33333333333333' is not a valid integer value.\n");
    const auto vig = RunCli({"encipher", "shvg", "--key", "1234"}, input + "abcdef\r\n");
    EXPECT_EQ(vig.err, "zolvar-cli: line 300001: '' is not a valid integer value.\n");
}

TEST(CliHelp, SaysWhatIsCarriedWhatIsReplacedAndWhatStrictDoes) {
    const std::string help = RunCli({"--help"}).out;
    for (const char* said :
         {"--strict", "« » „ “ ” ‟ ‹ ›", "— – ‒ ― −", "…", "’ ‘ ‚ ‛ ′", "no-break", "replaced", "left out", "warning"})
        EXPECT_NE(help.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace zolvar
