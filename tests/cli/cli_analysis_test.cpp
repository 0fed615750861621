// analyze and crack: what they print, what crack writes, and their usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "analysis/crack_support.h"
#include "cli/line_io.h"
#include "cli_support.h"
#include "core/codec.h"
#include "support/file_support.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::RunCli;
using testing::WriteAll;

// A ciphertext of the first length characters of the test texts from the third
// on, in code page 1251 with CR LF as the tool reads it by default.
std::string Ciphertext(Method method, const std::vector<std::string>& table, std::size_t length) {
    std::string texts;
    for (std::size_t i = 2; texts.size() < length; ++i)
        texts += testing::RussianTexts()[i % testing::RussianTexts().size()] + " ";
    const std::string plain = testing::Typed(texts, length);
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
              "а               2   40.00 %    6.61 %")
        << r.out;
    EXPECT_NE(r.out.find("\nА               1   20.00 %    6.61 %\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("characters: 5, different: 4"), std::string::npos) << r.out;
    // (2 * 1) / (5 * 4)
    EXPECT_NE(r.out.find("index of coincidence: 0.1000"), std::string::npos) << r.out;
}

// identify prints every method ranked, a line each, and names the first on
// standard error; too little text names none and fails.
TEST(CliIdentify, RanksEveryMethodAndNamesTheFirstOrSaysWhyNot) {
    struct Case {
        Method method;
        std::size_t length;
        const char* err;  // standard error
        int status;
    };
    const Case cases[] = {
        {Method::Trpl, 300, "zolvar-cli: named: trpl (триплет)\n", 0},
        {Method::Knsh, 300, "zolvar-cli: named: knsh (книжный шифр)\n", 0},
        {Method::Shvg, 300, "zolvar-cli: named: shvg (шифр Виженера)\n", 0},
        {Method::Shsd, 30, "zolvar-cli: not named: too short: 60 characters or more are needed.\n", 1},
    };
    for (const Case& c : cases) {
        const std::string code(InfoOf(c.method).code);
        const auto r = RunCli({"identify"}, Ciphertext(c.method, testing::RandomTable(c.method, 5), c.length));
        EXPECT_EQ(r.status, c.status) << code;
        EXPECT_EQ(r.err, c.err) << code;
        // In code page 1251 with CR LF, as every output of the tool by default.
        std::size_t lines = 0;
        for (std::size_t at = r.out.find("\r\n"); at != std::string::npos; at = r.out.find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(lines, kMethodCount) << code << r.out;
        if (c.status == 0) {
            EXPECT_EQ(r.out.substr(0, 6), code + "  ") << r.out;
        }
    }
    EXPECT_EQ(RunCli({"identify", "--utf8"}, "").status, 1);
}

// crack auto breaks with the method identify names, and says which; a text too
// short to name one fails as identify does, and a named method without a table
// has none for --out.
TEST(CliCrack, AutoBreaksWithTheMethodIdentifyNames) {
    const std::string cipher = Ciphertext(Method::Grkv, testing::RandomTable(Method::Grkv, 8), 2000);
    // Time enough for both searches to settle, however loaded the machine: then
    // the same seed reads alike.
    const auto r = RunCli({"crack", "auto", "--seed", "3", "--seconds", "120"}, cipher);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("zolvar-cli: named: grkv (греческий квадрат)\n", 0), 0u) << r.err;
    EXPECT_EQ(r.out, RunCli({"crack", "grkv", "--seed", "3", "--seconds", "120"}, cipher).out);
    const auto shortOne =
        RunCli({"crack", "auto"}, Ciphertext(Method::Grkv, testing::RandomTable(Method::Grkv, 8), 20));
    EXPECT_EQ(shortOne.status, 1);
    EXPECT_EQ(shortOne.err, "zolvar-cli: not named: too short: 60 characters or more are needed.\n");
    const auto fence = RunCli({"crack", "auto", "--out", "t.sfr"}, Ciphertext(Method::Shkt, {}, 300));
    EXPECT_EQ(fence.status, 2);
    EXPECT_EQ(fence.err.substr(0, fence.err.find('\n')), "zolvar-cli: the method shkt (штакетник) has no table");
    EXPECT_EQ(RunCli({"encipher", "auto"}, "x\n").status, 2);  // auto is crack's alone
}

// --crib takes the known text in the locale's UTF-8, whatever the input's coding.
TEST(CliCrack, AKnownTextHelpsAndIsKept) {
    const std::string cipher = Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 4), 300);
    const auto r = RunCli({"crack", "shsd", "--crib", "мелькающие за окном", "--seconds", "60"}, cipher);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Utf8FromCp1251(r.out).find("мелькающие за окном"), std::string::npos) << Utf8FromCp1251(r.out);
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

// The same input and --seed give the same output and the same report; --seed
// takes a whole number and nothing else.
TEST(CliCrack, TheSameSeedGivesTheSameOutput) {
    const std::string cipher = Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 3), 300);
    const auto first = RunCli({"crack", "shsd", "--seed", "7", "--seconds", "60"}, cipher);
    const auto second = RunCli({"crack", "shsd", "--seed", "7", "--seconds", "60"}, cipher);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    for (const char* bad : {"-1", "x", "4294967296", "1.5", ""}) {
        const auto r = RunCli({"crack", "shsd", "--seed", bad}, cipher);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--seed takes a whole number from 0 to 4294967295"), std::string::npos) << r.err;
    }
}

// A crack that stands behind nothing it found says why and exits with status 1,
// writing no text and no table file.
TEST(CliCrack, ACrackThatStandsBehindNothingFails) {
    testing::TempDir dir;
    std::string noise;
    std::mt19937 random(3);
    for (int i = 0; i < 1200; ++i) noise += i % 60 == 59 ? '\n' : kBaseAlphabet[random() % kAlphabetSize];
    const std::string out = (dir.path() / "found.sfr").string();
    const auto r = RunCli({"crack", "shsd", "--out", out}, noise);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("failed: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto empty = RunCli({"crack", "trpl"}, "");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "zolvar-cli: failed: the input holds no ciphertext.\n");
}

// crack --out writes the table found, a table file that deciphers the text; an
// existing file is left alone and the run fails.
TEST(CliCrack, OutWritesTheTableFoundAndNeverOverwrites) {
    testing::TempDir dir;
    const auto table = testing::RandomTable(Method::Trpl, 5);
    const std::string cipher = Ciphertext(Method::Trpl, table, 1000);
    const std::string out = (dir.path() / "found.sfr").string();
    const auto r = RunCli({"crack", "trpl", "--out", out, "--seconds", "30"}, cipher);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("table written to " + out), std::string::npos) << r.err;
    const auto again = RunCli({"decipher", "trpl", "--table", out}, cipher);
    EXPECT_EQ(again.out, r.out);

    const std::string before = testing::ReadAll(out);
    const auto second = RunCli({"crack", "trpl", "--out", out}, cipher);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(testing::ReadAll(out), before);
}

// What --utf8 cannot hold in code page 1251 is said as encipher says it, and with
// --strict ends the run as encipher's does: analyze counts it as '?', crack
// deciphers it as '?'. (Running Russian around them, so that crack stands behind
// the table it finds.)
TEST(CliAnalyze, CharactersCodePage1251LacksAreSaidAsEncipherSaysThem) {
    const std::string russian = Utf8FromCp1251(testing::Typed(testing::RussianTexts()[2], 1000));
    const std::string input = "Текст без потерь\n☺ и 日\n" + russian + "\n";
    const auto encipher = RunCli({"encipher", "shkt", "--utf8"}, input);
    const auto strict = RunCli({"encipher", "shkt", "--utf8", "--strict"}, input);
    ASSERT_NE(encipher.err, "");
    ASSERT_EQ(strict.status, 1);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analyze", "--utf8"},
          std::vector<std::string>{"crack", "shsd", "--utf8", "--seconds", "30"}}) {
        const auto r = RunCli(args, input);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err.substr(0, encipher.err.size()), encipher.err) << args[0];
        std::vector<std::string> strictArgs = args;
        strictArgs.push_back("--strict");
        const auto stopped = RunCli(strictArgs, input);
        EXPECT_EQ(stopped.status, 1) << args[0];
        EXPECT_EQ(stopped.err, strict.err) << args[0];
    }
}

struct Ran {
    int status;
    std::string err;
};

// The built program through a shell, in dir.
Ran InShell(const testing::TempDir& dir, const std::string& command) {
    const std::string line = "cd " + testing::ShellWord(dir.path().string()) + " && " + command + " 2> err";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(dir / "err")};
}

using testing::kCli;

// An input of many chunks, in short lines or in one line, comes out as decipher
// gives it with the table found, whether INPUT is a file crack reads again or a
// pipe, whose bytes it keeps in a temporary file that leaves nothing behind.
TEST(CliCrack, ALargeInputComesOutAsDecipherGivesItWithTheTableFound) {
    struct Case {
        Method method;
        bool oneLine;
    };
    for (const Case c :
         {Case{Method::Trpl, false}, Case{Method::Grkv, true}, Case{Method::Shsd, true}, Case{Method::Shvg, false}}) {
        const std::string code(InfoOf(c.method).code);
        testing::TempDir dir;
        std::filesystem::create_directory(dir / "tmp");
        const std::string cipher = Ciphertext(c.method, testing::RandomTable(c.method, 8), 1000);
        std::string large;
        while (large.size() < 6 * cli::kInputChunk) large += cipher;
        if (c.oneLine) std::erase_if(large, [](char ch) { return ch == '\r' || ch == '\n'; });
        WriteAll(dir / "in.txt", large);
        WriteAll(dir / "in8.txt", Utf8FromCp1251(large));
        for (const std::string& from : {std::string("in.txt"), std::string("- < in.txt"), std::string("< in.txt"),
                                        std::string("--utf8 in8.txt")}) {
            const std::string via = from == "- < in.txt" ? "cat in.txt | " : "";
            const std::string input = via.empty() ? from : "";
            std::filesystem::remove(dir / "t.sfr");
            const Ran cracked = InShell(dir, via + "TMPDIR=tmp " + kCli + " crack " + code +
                                                 " --seconds 30 --out t.sfr " + input + " > cracked");
            ASSERT_EQ(cracked.status, 0) << code << " " << from << ": " << cracked.err;
            const std::string utf8 = from.starts_with("--utf8") ? " --utf8" : "";
            const std::string file = utf8.empty() ? " in.txt" : " in8.txt";
            const Ran deciphered = InShell(dir, kCli + " decipher " + code + " --table t.sfr" + utf8 + file + " > out");
            ASSERT_EQ(deciphered.status, 0) << deciphered.err;
            EXPECT_TRUE(ReadAll(dir / "cracked") == ReadAll(dir / "out")) << code << " " << from;
            EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << code << " " << from;
        }
    }
}

// A pipe's bytes that have no place to be kept are a failure, and nothing is
// written.
TEST(CliCrack, AnInputThatCannotBeKeptIsAFailure) {
    testing::TempDir dir;
    WriteAll(dir / "in.txt", Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 2), 300));
    const Ran r = InShell(dir, "cat in.txt | LC_ALL=C.UTF-8 TMPDIR=missing " + kCli + " crack shsd --out t.sfr > out");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("zolvar-cli: cannot keep the input in a temporary file in missing: ")) << r.err;
    EXPECT_EQ(ReadAll(dir / "out"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "t.sfr"));
}

// A line the table found cannot decipher fails as decipher's does: the lines
// before it written, its number and decipher's text said, exit status 1; no table
// is written for a text that did not come out whole.
TEST(CliCrack, ALineTheTableCannotDecipherFailsAsInDecipher) {
    testing::TempDir dir;
    std::string cipher = Ciphertext(Method::Trpl, testing::RandomTable(Method::Trpl, 5), 1000);
    std::size_t third = 0;
    for (int i = 0; i < 2; ++i) third = cipher.find('\n', third) + 1;
    cipher.erase(third + 4, 1);
    const auto decipher = RunCli({"decipher", "trpl"}, cipher);
    ASSERT_EQ(decipher.status, 1);
    const std::string out = (dir / "t.sfr").string();
    const auto r = RunCli({"crack", "trpl", "--out", out, "--seconds", "30"}, cipher);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, decipher.err);
    EXPECT_TRUE(decipher.err.starts_with("zolvar-cli: line 3: ")) << decipher.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    EXPECT_NE(r.out.find(Cp1251FromUtf8("поезд")), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A text that is not in the method's codes is no ciphertext of it: crack says so
// and writes nothing, where it once wrote a table and lines of guesses.
TEST(CliCrack, AnInputNotInTheMethodsCodesIsRefused) {
    testing::TempDir dir;
    const std::string shifted = Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 3), 3000);
    for (const Method method : {Method::Grkv, Method::Trpl, Method::Knsh}) {
        const MethodInfo& m = InfoOf(method);
        const std::string out = (dir / "t.sfr").string();
        const auto r = RunCli({"crack", std::string(m.code), "--out", out}, shifted);
        EXPECT_EQ(r.status, 1) << m.code;
        EXPECT_EQ(r.err, "zolvar-cli: the input is not a ciphertext of " + std::string(m.code) + " (" +
                             Utf8FromCp1251(m.entry) + ").\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(out)) << m.code;
    }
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
        // The picket fence has no table to write.
        {{"crack", "shkt", "--out", "t.sfr"}, "the method shkt (штакетник) has no table"},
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
