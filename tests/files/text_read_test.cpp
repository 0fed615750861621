// Reading text files: lines as the table files are read, from regular files only,
// and the bounded read of a table load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/text_read.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::TempDir;
using testing::WriteAll;

// Every line of a file through a reader; nullopt when it does not open or a read fails.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
    TextFileReader reader(path);
    std::vector<std::string> lines;
    if (!reader.ForEachLine([&lines](std::string_view line) { lines.emplace_back(line); })) return std::nullopt;
    return lines;
}

TEST(TextFileRead, LinesAsTheTableFilesAreRead) {
    TempDir dir;
    WriteAll(dir / "t.sfr",
             "first\r\nsecond\nthi\rrd\r\nfourth\x1A"
             "fifth\r\n");
    const auto lines = ReadLines(dir / "t.sfr");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(LineOr(*lines, 3), "fourth");
    EXPECT_EQ(LineOr(*lines, 4), "");
}

TEST(TextFileRead, OnlyARegularFileIsRead) {
    TempDir dir;
    EXPECT_FALSE(ReadLines(dir / "missing.sfr"));
    EXPECT_FALSE(ReadLines(dir.path()));  // a folder is no file
    EXPECT_EQ(TextFileReader(dir.path()).error(), EISDIR);
    // A named pipe nobody writes to is unreadable at once rather than a wait for ever,
    // and a device that never ends is no file either.
    ASSERT_EQ(::mkfifo((dir / "pipe.sfr").c_str(), 0600), 0);
    EXPECT_FALSE(ReadLines(dir / "pipe.sfr"));
    std::filesystem::create_symlink("/dev/zero", dir / "zero.sfr");
    EXPECT_FALSE(ReadLines(dir / "zero.sfr"));
    EXPECT_EQ(ReadTableLines(dir / "zero.sfr", 1).status, TableRead::Unreadable);
    // A link to a regular file reads as that file.
    WriteAll(dir / "real.sfr", "abc\r\n");
    std::filesystem::create_symlink(dir / "real.sfr", dir / "link.sfr");
    EXPECT_EQ(ReadLines(dir / "link.sfr"), (std::vector<std::string>{"abc"}));
}

TEST(TextFileRead, ATableReadStopsAfterTheLinesTheLoadUsesAndRefusesAHugeLine) {
    TempDir dir;
    WriteAll(dir / "t.sfr", "one\r\ntwo\r\nthree\r\n");
    const TableLines first = ReadTableLines(dir / "t.sfr", 1);
    EXPECT_EQ(first.status, TableRead::Ok);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"one"}));
    EXPECT_EQ(ReadTableLines(dir / "t.sfr", 5).lines, (std::vector<std::string>{"one", "two", "three"}));

    // A line past the limit is refused, even when it is the last the load would use.
    WriteAll(dir / "long.sfr", "short\r\n" + std::string(kMaxTableLine + 1, 'a'));
    EXPECT_EQ(ReadTableLines(dir / "long.sfr", 1).status, TableRead::Ok);
    EXPECT_EQ(ReadTableLines(dir / "long.sfr", 2).status, TableRead::LineTooLong);
    WriteAll(dir / "edge.sfr", std::string(kMaxTableLine, 'a') + "\r\n");
    EXPECT_EQ(ReadTableLines(dir / "edge.sfr", 1).lines.at(0).size(), kMaxTableLine);
}

}  // namespace
}  // namespace zolvar
