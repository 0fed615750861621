// analyze and crack: what they print, what crack writes, and their usage errors.
#include <gtest/gtest.h>

#include "analysis/crack_support.h"
#include "cli_support.h"
#include "core/codec.h"
#include "support/file_support.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;

// A ciphertext of the first test text's first length characters, in code page
// 1251 with CR LF as the tool reads it by default.
std::string Ciphertext(Method method, const std::vector<std::string>& table, std::size_t length) {
    const std::string plain = testing::Typed(testing::RussianTexts()[2], length);
    std::string cipher = testing::Through(method, Direction::Into, table, plain);
    std::string crlf;
    for (const char c : cipher) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf + "\r\n";
}

TEST(CliAnalyze, CountsEveryCharacterAndGivesTheIndexOfCoincidence) {
    const auto r = RunCli({"analyze", "--utf8"}, "аа б\nА");
    EXPECT_EQ(r.status, 0) << r.err;
    // Capitals are characters of their own; the line break is none.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1)),
              "character   count     share   Russian\n"
              "а               2   40.00 %    5.72 %")
        << r.out;
    EXPECT_NE(r.out.find("\nА               1   20.00 %    5.72 %\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("characters: 5, different: 4"), std::string::npos) << r.out;
    // (2 * 1) / (5 * 4)
    EXPECT_NE(r.out.find("index of coincidence: 0.1000"), std::string::npos) << r.out;
}

// The date-shift key from a hundred characters, said on standard error with the
// date it is; the deciphered lines on standard output.
TEST(CliCrack, TheDateShiftKeyAndItsDate) {
    const std::vector<std::string> key = {"03091985"};
    const std::string cipher = Ciphertext(Method::Shvg, key, 100);
    const auto r = RunCli({"crack", "shvg"}, cipher);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("key 03091985 (03.09.1985)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.substr(0, 20), Cp1251FromUtf8("поезд отправился ров").substr(0, 20));
}

// crack --out writes the table found, a table file that deciphers the text; an
// existing file is left alone and the run fails.
TEST(CliCrack, OutWritesTheTableFoundAndNeverOverwrites) {
    testing::TempDir dir;
    const auto table = testing::RandomTable(Method::Trpl, 5);
    const std::string cipher = Ciphertext(Method::Trpl, table, 1000);
    const std::string out = (dir.path() / "found.sfr").string();
    const auto r = RunCli({"crack", "trpl", "--out", out, "--seconds", "3"}, cipher);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("table written to " + out), std::string::npos) << r.err;
    const auto again = RunCli({"decipher", "trpl", "--table", out}, cipher);
    EXPECT_EQ(again.out, r.out);

    const std::string before = testing::ReadAll(out);
    const auto second = RunCli({"crack", "trpl", "--out", out}, cipher);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(testing::ReadAll(out), before);
}

struct UsageCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CliCrack, UsageErrors) {
    const std::vector<UsageCase> cases = {
        {{"crack"}, "'crack' needs METHOD"},
        {{"crack", "nope"}, "unknown method 'nope'"},
        {{"crack", "shsd", "--seconds", "0"}, "--seconds takes a positive number of seconds, such as 10 or 0.5"},
        {{"crack", "shsd", "--seconds", "1e3"}, "--seconds takes a positive number of seconds, such as 10 or 0.5"},
        {{"crack", "shsd", "--table", "t.sfr"}, "'crack' takes no --table"},
        {{"analyze", "a", "b"}, "too many arguments"},
        {{"analyze", "--out", "x.sfr"}, "'analyze' takes no --out"},
        {{"encipher", "shsd", "--seconds", "2"}, "'encipher' takes no --seconds"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "zolvar-cli: " + c.error) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace zolvar
