#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/failure.h"
#include "files/table_file.h"
#include "files/text_file.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

TEST(TableFiles, NameFromAChosenPath) {
    EXPECT_EQ(TableNameFromPath("/home/user/tables/trpl_050324090703.sfr"), "trpl_050324090703");
    EXPECT_EQ(TableNameFromPath("/x/hello_knsh_000000000001.dat"), "knsh_000000000001");
    // Shorter than 21 characters: counted from the first character.
    EXPECT_EQ(TableNameFromPath("/tmp/a.sfr"), "/tmp/a.sfr");
    EXPECT_EQ(TableNameFromPath("/tmp/abcdefghijk.sfr"), "/tmp/abcdefghijk.");  // 20 characters
    EXPECT_EQ(TableNameFromPath(""), "");
}

TEST(TableFileRead, LinesAsTheTableFilesAreRead) {
    TempDir dir;
    WriteAll(dir / "t.sfr", "first\r\nsecond\nthi\rrd\r\nfourth\x1A" "fifth\r\n");
    const auto lines = ReadLines(dir / "t.sfr");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(LineOr(*lines, 3), "fourth");
    EXPECT_EQ(LineOr(*lines, 4), "");
}

TEST(TableFileRead, AMissingFileReadsAsEmptyLines) {
    TempDir dir;
    EXPECT_FALSE(ReadLines(dir / "missing.sfr"));
    const auto lines = ReadTableFile(dir / "missing.sfr");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(LineOr(lines, 0), "");
    EXPECT_FALSE(ReadLines(dir.path()));  // a folder is no file
}

TEST(TableFileWrite, EveryLineEndsWithCrLf) {
    TempDir dir;
    WriteLines(dir / "a.sfr", {"\xE0\xE1\xE2", "", "x"});
    EXPECT_EQ(ReadAll(dir / "a.sfr"), "\xE0\xE1\xE2\r\n\r\nx\r\n");
    WriteLines(dir / "a.sfr", {"new"});
    EXPECT_EQ(ReadAll(dir / "a.sfr"), "new\r\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TableFileWrite, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TempDir dir;
    const auto missing = dir / "no-such-folder" / "t.sfr";
    try {
        WriteLines(missing, {"x"});
        FAIL() << "a file in a missing folder cannot be created";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "Cannot create file \"" + missing.string() + "\". No such file or directory");
    }

    const auto locked = dir / "locked.sfr";
    WriteAll(locked, "old\r\n");
    ::chmod(locked.c_str(), 0444);
    EXPECT_THROW(WriteLines(locked, {"new"}), Failure);
    EXPECT_EQ(ReadAll(locked), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace zolvar
