#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli_support.h"
#include "core/codec.h"
#include "model/methods.h"
#include "support/locale_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;
using testing::TempDir;

struct UsageCase {
    std::vector<std::string> args;
};

TEST(CliUsage, BadCallsExitWithTwoAndShowUsage) {
    const std::vector<UsageCase> cases = {
        {{}},
        {{"encipher"}},
        {{"encipher", "nosuch"}},
        {{"frobnicate", "shkt"}},
        {{"encipher", "shkt", "--bogus"}},
        {{"encipher", "shkt", "--key"}},
        {{"encipher", "shkt", "a", "b"}},
        {{"encipher", "shkt", "--table", "x.sfr"}},  // the picket fence has no table
        {{"table", "shkt"}},
        {{"encipher", "shkt", "--base", "x"}},
        {{"save", "shkt"}},  // --base is required
        {{"open", "x.dat", "--key", "1"}},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliUsage, HelpDescribesEveryCommand) {
    const auto r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"encipher", "decipher", "table", "save", "open", "--table", "--key", "--utf8", "--base",
                             "--version", "shvg", "книжный шифр"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

struct VersionCase {
    std::vector<std::string> args;
    bool help;  // the help wins over the version
};

// --version answers whatever else the command line holds, as --help does.
TEST(CliUsage, VersionPrintsTheToolsNameAndVersion) {
    const std::vector<VersionCase> cases = {
        {{"--version"}, false},
        {{"encipher", "shkt", "--version"}, false},
        {{"--version", "--bogus"}, false},
        {{"--version", "--help"}, true},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err, "") << ::testing::PrintToString(c.args);
        if (c.help)
            EXPECT_EQ(r.out.rfind("Usage:", 0), 0u) << r.out;
        else
            EXPECT_EQ(r.out, "zolvar-cli " ZOLVAR_VERSION "\n");
    }
}

// --list-methods prints what the completion offers: every method of the list, its
// code and entry; the help and the version win over it.
TEST(CliUsage, ListMethodsPrintsEveryCodeAndEntry) {
    const auto r = RunCli({"encipher", "--list-methods", "--bogus"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The six the list began with, in their order, and then any other.
    const std::string six =
        "shkt\tштакетник\ntrpl\tтриплет\ngrkv\tгреческий квадрат\nshsd\tшифр сдвига\n"
        "shvg\tшифр Виженера\nknsh\tкнижный шифр\n";
    EXPECT_EQ(r.out.substr(0, six.size()), six);
    std::string every;
    for (const auto& m : kMethods) every += std::string(m.code) + "\t" + Utf8FromCp1251(m.entry) + "\n";
    EXPECT_EQ(r.out, every);
    EXPECT_EQ(RunCli({"--list-methods", "--version"}).out, "zolvar-cli " ZOLVAR_VERSION "\n");
    EXPECT_EQ(RunCli({"--list-methods", "-h"}).out.rfind("Usage:", 0), 0u);
}

// The first line a usage error writes on standard error, without the tool's name.
std::string UsageErrorOf(const testing::CliResult& r) {
    const std::string prefix = "zolvar-cli: ";
    const std::string first = r.err.substr(0, r.err.find('\n'));
    return first.rfind(prefix, 0) == 0 ? first.substr(prefix.size()) : "(no usage error) " + r.err;
}

struct RefusalCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CliUsage, EachCommandRefusesWhatItsUsageLineDoesNotShow) {
    const std::vector<RefusalCase> cases = {
        {{"table", "trpl", "--table", "t.sfr"}, "'table' takes no --table"},
        {{"open", "x.dat", "--table", "t.sfr"}, "'open' takes no --table"},
        {{"open", "x.dat", "--key", "1"}, "'open' takes no --key"},
        {{"encipher", "trpl", "--base", "b"}, "'encipher' takes no --base"},
        {{"decipher", "trpl", "--base", "b"}, "'decipher' takes no --base"},
        {{"table", "trpl", "--base", "b"}, "'table' takes no --base"},
        {{"open", "x.dat", "--base", "b"}, "'open' takes no --base"},
        {{"table", "trpl", "--utf8"}, "'table' takes no --utf8"},
        {{"table", "trpl", "in.txt"}, "'table' takes no INPUT"},
        {{"open", "x.dat", "in.txt"}, "'open' takes no INPUT"},
        {{"save", "trpl", "--key", "1"}, "'save' needs --base NAME"},
        // Several at once: the first in the order of the usage lines, a missing
        // option after every refused one.
        {{"table", "trpl", "in.txt", "--utf8", "--base", "b", "--key", "1", "--table", "t"},
         "'table' takes no --table"},
        {{"table", "trpl", "in.txt", "--utf8", "--base", "b", "--key", "1"}, "'table' takes no --base"},
        {{"table", "trpl", "in.txt", "--utf8", "--key", "1"}, "'table' takes no --utf8"},
        {{"open", "x.dat", "in.txt", "--utf8", "--base", "b", "--key", "1", "--table", "t"}, "'open' takes no --table"},
        {{"open", "x.dat", "in.txt", "--utf8", "--base", "b", "--key", "1"}, "'open' takes no --key"},
        {{"open", "x.dat", "in.txt", "--utf8", "--base", "b"}, "'open' takes no --base"},
        {{"save", "trpl", "a", "--key", "1"}, "'save' needs --base NAME"},
        // The shape of the command line comes before the command is looked up.
        {{}, "no command"},
        {{"table"}, "'table' needs METHOD"},
        {{"open"}, "'open' needs FILE"},
        // An unknown command is named before anything else about the line.
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"frobnicate", "a", "b", "c"}, "unknown command 'frobnicate'"},
        {{"encipher", "a", "b", "c"}, "too many arguments"},
        // The key is a date's digits.
        {{"encipher", "shvg", "--key", "12 45678"},
         "--key takes decimal digits only, a date as DDMMYYYY such as 16122026"},
        {{"encipher", "shvg", "--key", "16.12.2026"},
         "--key takes decimal digits only, a date as DDMMYYYY such as 16122026"},
        {{"table", "shvg", "--key", ""}, "--key takes decimal digits only, a date as DDMMYYYY such as 16122026"},
        {{"table", "trpl", "--strict"}, "'table' takes no --strict"},
        {{"encipher", "trpl", "-x"}, "unknown option -x"},
        {{"encipher", "trpl", "--table"}, "--table needs a value"},
        {{"encipher", "trpl", "--key", "1", "--key", "2"}, "--key given twice"},
        {{"encipher", "trpl", "--key", "1", "--key"}, "--key needs a value"},
        {{"frobnicate", "x", "--table", "t"}, "unknown command 'frobnicate'"},
        // The options are checked before the method is.
        {{"table", "nosuch", "--utf8"}, "'table' takes no --utf8"},
        {{"save", "nosuch"}, "'save' needs --base NAME"},
        {{"encipher", "nosuch", "--table", "none.sfr"}, "unknown method 'nosuch'"},
        {{"encipher", "shkt", "--table", "none.sfr"}, "the method shkt (штакетник) has no table"},
        {{"table", "штакетник"}, "the method shkt (штакетник) has no table"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(UsageErrorOf(r), c.error) << ::testing::PrintToString(c.args);
    }
}

TEST(CliUsage, EachCommandTakesWhatItsUsageLineShows) {
    // Every file named is missing, so each command gets past its options and stops
    // at the first file it reads, before writing anything.
    TempDir dir;
    const std::string table = (dir / "none.sfr").string(), input = (dir / "none.txt").string();
    const std::vector<std::vector<std::string>> calls = {
        {"encipher", "trpl", "--table", table, "--key", "1", "--utf8", input},
        {"decipher", "trpl", "--table", table, "--key", "1", "--utf8", input},
        {"table", "trpl", "--key", "1"},
        {"save", "trpl", "--base", "b", "--table", table, "--key", "1", "--utf8", input},
        {"open", (dir / "none.dat").string(), "--utf8"},
    };
    for (const auto& args : calls) {
        const auto r = RunCli(args);
        EXPECT_NE(r.status, 2) << ::testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(testing::FilesIn(dir.path()), 0u);
}

// After "--" every word is a name, and the word after an option that takes a value
// is that value: neither is ever read as an option, --help and --version included.
TEST(CliUsage, WordsAfterTheEndOfOptionsAndOptionValuesAreNeverOptions) {
    TempDir dir;
    const std::string missing = (dir / "--help").string();
    const auto input = RunCli({"encipher", "shkt", "--", "--help"});
    EXPECT_EQ(input.status, 1) << input.err;  // INPUT "--help", a file that is not there
    EXPECT_EQ(input.out, "");
    EXPECT_EQ(input.err.find("Usage:"), std::string::npos) << input.err;
    EXPECT_NE(input.err.find("--help"), std::string::npos) << input.err;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"encipher", "shkt", "--", "--version"},
             {"encipher", "shkt", "--", "--list-methods"},
             {"encipher", "trpl", "--table", "--version"},
             {"encipher", "trpl", "--table", "-h"},
             {"encipher", "trpl", "--table", "--list-methods"},
         }) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 1) << ::testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
    }
    // A value that looks like an option is still a value: --seconds's is no number.
    EXPECT_EQ(UsageErrorOf(RunCli({"crack", "shsd", "--seconds", "--help"})),
              "--seconds takes a positive number of seconds, such as 10 or 0.5");
    // An option before "--" still counts.
    EXPECT_EQ(RunCli({"--version", "--", "x"}).out, "zolvar-cli " ZOLVAR_VERSION "\n");
}

TEST(CliUsage, AnOptionValueThatLooksLikeAnOptionNamesTheFile) {
    TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto r = RunCli({"save", "shkt", "--base", "--version"}, "hi\n");
    std::filesystem::current_path(old);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "--version_shkt_000000000001.dat\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "--version_shkt_000000000001.dat"));
}

// Numbers on the command line read the same whatever the locale's decimal separator.
TEST(CliUsage, SecondsReadTheSameInEveryLocale) {
    for (const char* name : {"C", "ru_RU.UTF-8", "de_DE.UTF-8"}) {
        testing::NumericLocale locale;
        if (!locale.Use(name)) continue;
        EXPECT_EQ(cli::SecondsIn("0.5"), 0.5) << name;
        EXPECT_EQ(cli::SecondsIn("2.5"), 2.5) << name;
        EXPECT_EQ(cli::SecondsIn("10"), 10.0) << name;
        EXPECT_EQ(cli::SecondsIn(".5"), 0.5) << name;
        EXPECT_EQ(cli::SecondsIn("5."), 5.0) << name;
        for (const char* bad : {"", ".", "0", "0.0", "0,5", "1e3", "-1", "+1", "1.2.3", "abc", "1 "})
            EXPECT_EQ(cli::SecondsIn(bad), std::nullopt) << name << " '" << bad << "'";
    }
}

// A word the tool echoes in a usage error comes out as text a terminal shows:
// what is not UTF-8, and what would show as nothing or move the cursor, by code.
TEST(CliUsage, AnUnknownWordIsEchoedAsTextThatCanBeShown) {
    const std::vector<RefusalCase> cases = {
        {{"encipher", "\xF8\xE8\xF4\xF0"}, "unknown method '\\xF8\\xE8\\xF4\\xF0' (invalid UTF-8)"},
        {{"encipher", "a\x1B[2Jb"}, "unknown method 'aU+001B[2Jb'"},
        {{"encipher", "шифр"}, "unknown method 'шифр'"},
        {{"fr\xF8"
          "b",
          "x"},
         "unknown command 'fr\\xF8b' (invalid UTF-8)"},
        {{"encipher", "shkt", "--\x07x"}, "unknown option --U+0007x"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(UsageErrorOf(r), c.error) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace zolvar
