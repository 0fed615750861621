// The built tool speaks the language of the user's locale: Russian under
// ru_RU.UTF-8, English under C.UTF-8, with the messages of the ciphers and files
// the same in both.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli_support.h"
#include "model/methods.h"
#include "support/locale_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

class CliLanguage : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef ZOLVAR_CLI_TRANSLATED
        GTEST_SKIP() << "zolvar-cli was built without its catalogues (msgfmt, from gettext, was missing)";
#endif
        locpath_ = locales_.Find("ru_RU.UTF-8");
        if (locpath_ == "-")
            GTEST_SKIP() << "the ru_RU.UTF-8 locale is neither installed nor can be compiled here "
                            "(scripts/setup test installs it)";
    }

    // The built program under LANG=lang alone: no LC_ALL, LC_MESSAGES or
    // LANGUAGE of the caller's to overrule it. Arguments go to the shell quoted.
    ToolResult Run(const std::string& lang, const std::vector<std::string>& args, const std::string& input = "") {
        WriteAll(dir_ / "in", input);
        std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=" + lang;
        if (!locpath_.empty()) command += " LOCPATH=" + locpath_;
        command += " " + testing::kCli;
        for (const auto& a : args) command += " '" + a + "'";
        command += " <" + (dir_ / "in").string() + " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir_ / "out"), ReadAll(dir_ / "err")};
    }

    TempDir dir_;

private:
    testing::CompiledLocales locales_;
    std::string locpath_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(CliLanguage, HelpIsRussianUnderARussianLocaleAndEnglishOtherwise) {
    const ToolResult english = Run("C.UTF-8", {"--help"});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.out, cli::HelpText());  // the tests' own process has no catalogue bound
    const ToolResult russian = Run("ru_RU.UTF-8", {"--help"});
    EXPECT_EQ(russian.status, 0);
    EXPECT_EQ(FirstLine(russian.out),
              "Использование: zolvar-cli encipher МЕТОД [--table ФАЙЛ] [--key ЦИФРЫ] [--utf8] [--strict] [ВВОД]");
    for (const char* heading : {"Команды:", "Параметры:", "Какие знаки возвращаются:"})
        EXPECT_NE(russian.out.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
    // The method list says what each method is in the catalogue's language.
    for (const auto& m : kMethods)
        EXPECT_NE(russian.out.find(std::string(m.summaryRu) + "\n"), std::string::npos) << m.code;
    // Nothing is left in English: no line with words is the same in both.
    const std::vector<std::string> englishLines = Lines(english.out);
    const std::set<std::string> englishSet(englishLines.begin(), englishLines.end());
    for (const std::string& line : Lines(russian.out)) {
        if (!line.empty()) {
            EXPECT_EQ(englishSet.count(line), 0u) << "untranslated: " << line;
        }
    }
}

struct UsageCase {
    std::vector<std::string> args;
    const char* english;  // the first line on standard error
    const char* russian;
};

TEST_F(CliLanguage, UsageErrorsAndTheUsageLinesFollowTheLocale) {
    const std::vector<UsageCase> cases = {
        {{"encipher", "shkt", "--bogus"},
         "zolvar-cli: unknown option --bogus",
         "zolvar-cli: неизвестный параметр --bogus"},
        {{"encipher", "shkt", "--key"},
         "zolvar-cli: --key needs a value",
         "zolvar-cli: параметру --key нужно значение"},
        {{"save", "shkt"},
         "zolvar-cli: 'save' needs --base NAME",
         "zolvar-cli: команде «save» нужен параметр --base ИМЯ"},
        {{"open", "x.dat", "-"}, "zolvar-cli: 'open' takes no INPUT", "zolvar-cli: команда «open» не принимает ВВОД"},
        {{"encipher", "nosuch"}, "zolvar-cli: unknown method 'nosuch'", "zolvar-cli: неизвестный метод «nosuch»"},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        const ToolResult english = Run("C.UTF-8", c.args);
        const ToolResult russian = Run("ru_RU.UTF-8", c.args);
        EXPECT_EQ(english.status, 2) << what;
        EXPECT_EQ(russian.status, 2) << what;
        EXPECT_EQ(FirstLine(english.err), c.english) << what;
        EXPECT_EQ(FirstLine(russian.err), c.russian) << what;
        EXPECT_NE(english.err.find("\nUsage: zolvar-cli "), std::string::npos) << what;
        EXPECT_NE(russian.err.find("\nИспользование: zolvar-cli "), std::string::npos) << what;
    }
}

// The messages of the ciphers and of the files, and the line numbers failures
// carry, read the same in every language, for scripts that look for them.
TEST_F(CliLanguage, MessagesOfCiphersAndFilesStayAsTheyAre) {
    // A date-shift key too short for the line: the number conversion fails at the
    // line's second character.
    const ToolResult english = Run("C.UTF-8", {"decipher", "shvg", "--key", "1", "--utf8"}, "abc\n");
    const ToolResult russian = Run("ru_RU.UTF-8", {"decipher", "shvg", "--key", "1", "--utf8"}, "abc\n");
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(russian.status, 1);
    EXPECT_EQ(english.err, "zolvar-cli: line 1: '' is not a valid integer value.\n");
    EXPECT_EQ(russian.err, english.err);

    const std::string missing = (dir_ / "letter_shkt_000000000001.dat").string();
    const ToolResult englishOpen = Run("C.UTF-8", {"open", missing});
    const ToolResult russianOpen = Run("ru_RU.UTF-8", {"open", missing});
    EXPECT_EQ(englishOpen.status, 1);
    EXPECT_EQ(englishOpen.err, "zolvar-cli: Файл " + missing + " не найден!\n");
    EXPECT_EQ(russianOpen.err, englishOpen.err);
}

}  // namespace
}  // namespace zolvar
