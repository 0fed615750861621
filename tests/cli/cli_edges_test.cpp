// The companion tool at the edges: output that cannot be written, base names that
// would become other names, a working folder that is gone, the system's locale.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>

#include "cli/cli.h"
#include "cli_support.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "files/pending_file.h"
#include "files/text_write.h"
#include "support/locale_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::RunCli;
using testing::TempDir;

// Runs the built tool through the shell: its exit status, and what it wrote to
// standard error (standard output goes where `redirect` sends it).
struct Ran {
    int status;
    std::string err;
};
Ran Shell(const std::string& arguments, const std::string& redirect, const std::string& environment = "") {
    TempDir dir;
    const std::string command =
        environment + " " + testing::kCli + " " + arguments + " " + redirect + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(dir / "err")};
}

// Every command whose output is lost says so and fails, whatever it printed.
TEST(CliOutput, OutputThatCannotBeWrittenIsAFailure) {
    TempDir dir;
    testing::WriteAll(dir / "in.txt", "Мой текст.\r\n");
    std::string big;
    for (int i = 0; i < 200000; ++i) big += Cp1251FromUtf8("Совершенно секретно!\r\n");  // some 4 MB of output
    testing::WriteAll(dir / "big.txt", big);
    const std::string commands[] = {
        "encipher shkt " + (dir / "in.txt").string(),
        "encipher trpl " + (dir / "big.txt").string(),
        "table trpl",
        "--help",
    };
    for (const std::string& c : commands) {
        const Ran ran = Shell(c, "> /dev/full");
        EXPECT_EQ(ran.status, 1) << c;
        EXPECT_EQ(ran.err, "zolvar-cli: Cannot write output. No space left on device.\n") << c;
    }
}

TEST(CliSave, ABaseNameCodePage1251CannotSpellIsRefusedAndNothingWritten) {
    TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto first = RunCli({"save", "shkt", "--base", "日本", "--utf8"}, "abc\n");
    const auto second = RunCli({"save", "shkt", "--base", "café", "--utf8"}, "abc\n");
    std::filesystem::current_path(old);
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.err, "zolvar-cli: Имя файла не может содержать символ U+65E5\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "zolvar-cli: Имя файла не может содержать символ U+00E9\n");
    EXPECT_EQ(testing::FilesIn(dir.path()), 0u);
}

TEST(CliFailures, NothingAbortsEverythingIsAMessage) {
    const auto empty = RunCli({"open", ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "zolvar-cli: Файл  не найден!\n");

    // A working folder that was removed under the tool.
    TempDir dir;
    const std::string gone = (dir / "gone").string();
    for (const std::string& c : {std::string("save shkt --base x"), std::string("open x_shkt_000000000001.dat")}) {
        const Ran ran =
            Shell(c, "< /dev/null > /dev/null", "mkdir " + gone + " && cd " + gone + " && rmdir " + gone + " && ");
        EXPECT_EQ(ran.status, 1) << c << ": " << ran.err;
        EXPECT_FALSE(ran.err.empty()) << c;
    }
}

TEST(CliTables, ATableFileThatIsNoFileOrNoTableIsRefusedNotWaitedOn) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.sfr").c_str(), 0600), 0);
    const auto pipe = RunCli({"encipher", "trpl", "--table", (dir / "pipe.sfr").string()}, "abc\n");
    EXPECT_EQ(pipe.status, 1);
    EXPECT_EQ(pipe.err, "zolvar-cli: Cannot open file \"" + (dir / "pipe.sfr").string() + "\". Not a regular file.\n");
    testing::WriteAll(dir / "huge.sfr", std::string(3 << 20, 'A'));
    const auto huge = RunCli({"encipher", "trpl", "--table", (dir / "huge.sfr").string()}, "abc\n");
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "zolvar-cli: Файл " + (dir / "huge.sfr").string() +
                            " не является файлом таблицы: в нём строка длиннее 1 МБ\n");
}

// A save stopped by SIGTERM or SIGINT leaves no temporary behind, whether it was
// writing to a file without a name or, where the system has none, to a named one.
// The child stops mid-write, its temporary made and a line in it, until the signal.
TEST(CliSave, ASaveStoppedBySignalLeavesNoTemporary) {
    for (const bool unnamed : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT}) {
            TempDir dir;
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                cli::RemoveTemporariesOnSignals();
                detail::UseUnnamedFiles(unnamed);
                try {
                    TextFileWriter writer(dir / "big.dat");
                    writer.Line(std::string(1 << 20, 'x'));
                    (void)!::write(ready[1], "w", 1);
                    for (;;) ::pause();
                } catch (...) {}
                std::_Exit(3);
            }
            char byte;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            ::close(ready[1]);
            if (!unnamed) {
                EXPECT_EQ(testing::FilesIn(dir.path()), 1u) << "the named temporary";
            }
            ::kill(child, signal);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(testing::FilesIn(dir.path()), 0u) << (unnamed ? "unnamed" : "named");
        }
    }
}

TEST(CliMethods, TheMethodIsTrimmedAsTheWindowTrimsIt) {
    const auto padded = RunCli({"encipher", " триплет ", "--utf8"}, "abc\n");
    const auto plain = RunCli({"encipher", "триплет", "--utf8"}, "abc\n");
    EXPECT_EQ(padded.status, 0) << padded.err;
    EXPECT_EQ(padded.out, plain.out);
}

TEST(CliLocale, TheFailureTextUsesTheSystemsDecimalSeparator) {
    testing::CompiledLocales locales;
    const std::string where = locales.Find("ru_RU.UTF-8");
    if (where == "-") GTEST_SKIP() << "no Russian locale here, nor its sources";
    TempDir dir;
    testing::WriteAll(dir / "in.txt", "1234\r\n");
    const std::string environment = (where.empty() ? "" : "LOCPATH=" + where) + " LC_ALL=ru_RU.UTF-8";
    const Ran ran = Shell("decipher trpl", "< " + (dir / "in.txt").string() + " > /dev/null", environment);
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "zolvar-cli: line 1: '1,33333333333333' is not a valid integer value.\n");
}

}  // namespace
}  // namespace zolvar
