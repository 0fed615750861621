#include <gtest/gtest.h>

#include <sys/wait.h>

#include "cli_support.h"
#include "core/codec.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;
using testing::TempDir;

std::string W(const char* utf8) { return Cp1251FromUtf8(utf8); }

TEST(CliPicketFence, EnciphersAndDeciphersInCodePage1251) {
    const auto r = RunCli({"encipher", "shkt"}, W("Совершенно секретно!\r\nМой текст.\r\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, W("Сврен ертооешноскен!\r\nМйткто ес.\r\n"));
    const auto back = RunCli({"decipher", "shkt"}, r.out);
    EXPECT_EQ(back.out, W("Совершенно секретно!\r\nМой текст.\r\n"));
    EXPECT_EQ(back.err, "");
}

TEST(CliPicketFence, MethodByListEntryAndUtf8) {
    const auto r = RunCli({"encipher", "штакетник", "--utf8"}, "abcdef\nabcdefg\nМой текст.");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "acebdf\nacegbdf\nМйткто ес.\n");
}

TEST(CliInput, LinesAreSplitAsFilesAreRead) {
    // LF or CR LF end a line, a lone CR is dropped, byte 26 ends the input, and a
    // final break adds no empty line; an empty line in between stays.
    const auto r = RunCli({"encipher", "shkt"}, "ab\n\r\nc\rd\nef\x1Agh\n");
    EXPECT_EQ(r.out, "ab\r\n\r\ncd\r\nef\r\n");
    EXPECT_EQ(RunCli({"encipher", "shkt"}, "").out, "");
}

TEST(CliInput, ReadsANamedFileOrStandardInputForADash) {
    TempDir dir;
    testing::WriteAll(dir / "in.txt", "abcdef\r\n");
    EXPECT_EQ(RunCli({"encipher", "shkt", (dir / "in.txt").string()}).out, "acebdf\r\n");
    EXPECT_EQ(RunCli({"encipher", "shkt", "-"}, "abcdef").out, "acebdf\r\n");
    const auto missing = RunCli({"encipher", "shkt", (dir / "none.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "zolvar-cli: Cannot open file \"" + (dir / "none.txt").string() + "\". No such file or directory.\n");
}

TEST(CliBinary, ExitStatusAndStreamsOfTheRealTool) {
    TempDir dir;
    testing::WriteAll(dir / "in.txt", "Мой текст.\r\n");
    const std::string cmd = testing::kCli + " encipher shkt --utf8 < " + testing::ShellWord((dir / "in.txt").string()) +
                            " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testing::ReadAll(dir / "out.txt"), "Мйткто ес.\n");
    status = std::system((testing::kCli + " bogus 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace zolvar
