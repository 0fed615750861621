// The companion tool's streams at their edges: an input that is its own output, a
// file-size limit, "--" before names that begin with '-', a byte-order mark.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_support.h"
#include "core/codec.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::RunCli;
using testing::TempDir;
using testing::WriteAll;

struct Ran {
    int status;
    std::string err;
};

// The built program through a shell, in dir.
Ran InShell(const TempDir& dir, const std::string& command) {
    const std::string line = "cd " + testing::ShellWord(dir.path().string()) + " && " + command + " 2> err";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(dir / "err")};
}

using testing::kCli;

TEST(CliStreams, AnInputThatIsItsOwnOutputIsRefusedAndNothingWritten) {
    TempDir dir;
    WriteAll(dir / "f.txt", "abc\r\n");
    const Ran encipher = InShell(dir, kCli + " encipher shkt f.txt >> f.txt");
    EXPECT_EQ(encipher.status, 1);
    EXPECT_EQ(encipher.err, "zolvar-cli: f.txt: input file is output file.\n");
    EXPECT_EQ(ReadAll(dir / "f.txt"), "abc\r\n");
    const Ran stdinToo = InShell(dir, kCli + " decipher shkt < f.txt >> f.txt");
    EXPECT_EQ(stdinToo.status, 1);
    EXPECT_EQ(ReadAll(dir / "f.txt"), "abc\r\n");

    ASSERT_EQ(InShell(dir, kCli + " save shkt --base x f.txt > /dev/null").status, 0);
    const Ran open = InShell(dir, kCli + " open x_shkt_000000000001.dat >> x_shkt_000000000001.dat");
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.err, "zolvar-cli: x_shkt_000000000001.dat: input file is output file.\n");
    // Another file, or a terminal or pipe, is fine.
    EXPECT_EQ(InShell(dir, kCli + " encipher shkt f.txt >> g.txt").status, 0);
    EXPECT_EQ(InShell(dir, "cat f.txt | " + kCli + " encipher shkt >> f.txt").status, 0);
}

TEST(CliStreams, AFileSizeLimitIsAFailureWithItsReasonNotAKill) {
    TempDir dir;
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "abcdefghij\r\n";
    WriteAll(dir / "big.txt", big);
    const Ran out = InShell(dir, "ulimit -f 8 && " + kCli + " encipher shkt big.txt > out.txt");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, "zolvar-cli: Cannot write output. File too large.\n");
    const Ran save = InShell(dir, "ulimit -f 8 && " + kCli + " save shkt --base x big.txt");
    EXPECT_EQ(save.status, 1);
    EXPECT_NE(save.err.find("File too large"), std::string::npos) << save.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x_shkt_000000000001.dat"));
}

TEST(CliStreams, DoubleDashEndsTheOptions) {
    TempDir dir;
    WriteAll(dir / "-in.txt", "abc\r\n");
    EXPECT_EQ(InShell(dir, kCli + " encipher shkt -- -in.txt > out.txt").status, 0);
    EXPECT_EQ(ReadAll(dir / "out.txt"), "acb\r\n");
    ASSERT_EQ(InShell(dir, kCli + " save shkt --base -x -- -in.txt > /dev/null").status, 0);
    const Ran open = InShell(dir, kCli + " open -- -x_shkt_000000000001.dat > back.txt");
    EXPECT_EQ(open.status, 0) << open.err;
    EXPECT_EQ(ReadAll(dir / "back.txt"), "abc\r\n");
    // After "--" an option's spelling is a name like any other.
    EXPECT_EQ(RunCli({"encipher", "shkt", "--", "--utf8"}).status, 1);
}

// A standard stream the caller closed is a failure of that stream, said plainly;
// no file the tool opens takes its place, to be read as the input or written with
// the output or the reports.
TEST(CliStreams, AClosedStandardStreamIsAFailureOfThatStream) {
    TempDir dir;
    WriteAll(dir / "f.txt", "abc\r\n");
    const Ran out = InShell(dir, "LC_ALL=C " + kCli + " encipher shkt f.txt >&-");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, "zolvar-cli: Cannot write output. Bad file descriptor.\n");
    const Ran in = InShell(dir, "LC_ALL=C " + kCli + " encipher shkt <&- > out.txt");
    EXPECT_EQ(in.status, 1);
    EXPECT_EQ(in.err, "zolvar-cli: Cannot read the input. Bad file descriptor.\n");
    EXPECT_EQ(ReadAll(dir / "out.txt"), "");
    // With standard error closed the warning goes nowhere, not into the file saved.
    WriteAll(dir / "t.txt", "a\tb\r\n");
    ASSERT_EQ(InShell(dir, kCli + " save trpl --base x t.txt > /dev/null 2>&-").status, 0);
    ASSERT_EQ(InShell(dir, kCli + " encipher trpl t.txt > expected.txt").status, 0);
    EXPECT_EQ(ReadAll(dir / "x_trpl_000000000001.dat"), ReadAll(dir / "expected.txt"));
}

// The most the built tool held in memory (its peak resident size, KB) running
// args on the file input, its output thrown away.
long PeakKilobytes(const std::vector<std::string>& args, const std::filesystem::path& input) {
    std::vector<std::string> words = {ZOLVAR_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(input.c_str(), O_RDONLY), out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// A line longer than a chunk goes through in parts in UTF-8 too, to a cipher that
// streams: the tool holds about as much for one 32 MB line as for the same text in
// short lines, crack included, whose output goes the way decipher's does.
TEST(CliStreams, AHugeUtf8LineIsNotHeldWhole) {
    TempDir dir;
    {
        // Gone before the tool starts: what this process holds counts in its peak.
        // Running Russian, so that crack finds a table it stands behind.
        std::string line, lines;
        for (std::size_t i = 0; line.size() < (std::size_t{32} << 20); ++i) {
            const std::string words = Utf8FromCp1251(testing::RussianTexts()[i % testing::RussianTexts().size()]) + " ";
            line += words;
            lines += words + "\n";
        }
        WriteAll(dir / "line.txt", line);
        WriteAll(dir / "lines.txt", lines);
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"encipher", "shsd", "--utf8"},
             {"decipher", "shsd", "--utf8"},
             {"encipher", "shvg", "--utf8", "--key", "16122026"},
             {"crack", "shsd", "--utf8", "--seconds", "5"},
         }) {
        const long whole = PeakKilobytes(args, dir / "line.txt"), inLines = PeakKilobytes(args, dir / "lines.txt");
        ASSERT_GT(whole, 0) << ::testing::PrintToString(args);
        ASSERT_GT(inLines, 0) << ::testing::PrintToString(args);
        EXPECT_LT(whole - inLines, 8 << 10) << ::testing::PrintToString(args) << ": " << whole
                                            << " KB for a 32 MB line, " << inLines << " in short lines";
    }
}

TEST(CliStreams, AByteOrderMarkBeginningUtf8InputIsDropped) {
    const auto r = RunCli({"encipher", "shkt", "--utf8"},
                          "\xEF\xBB\xBF"
                          "abc\n\xEF\xBB\xBF"
                          "d\n");
    EXPECT_EQ(r.status, 0);
    // Only at the very start: further on it is a character 1251 lacks.
    EXPECT_EQ(r.out, "acb\n?d\n");
    EXPECT_EQ(r.err, "zolvar-cli: warning: 1 character not in the alphabet was replaced (U+FEFF), first on line 2\n");
}

}  // namespace
}  // namespace zolvar
