#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>
#include "core/failure.h"

#include "core/messages.h"
#include "files/table_file.h"
#include "files/text_read.h"
#include "model/table_name.h"
#include "support/cipher_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::FilesIn;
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

// Stamped names of the triplet from this second on, as far ahead as `count`.
std::vector<std::string> NamesFromNow(int count) {
    std::vector<std::string> names;
    const std::time_t now = std::time(nullptr);
    for (int i = 0; i < count; ++i) names.push_back(TableNameAt("trpl", now + i));
    return names;
}

TEST(TableFileClaim, AnotherTableUnderTheNameSendsTheWriteToTheNextFreeSecond) {
    TempDir dir;
    // Other tables under the names of this second and the next two.
    const auto taken = NamesFromNow(3);
    for (const auto& name : taken) WriteAll(dir / (name + ".sfr"), "another " + name + "\r\n");
    const ClaimedTable claimed = ClaimTableFile(dir.path(), Method::Trpl, {"ours"}, taken[0]);
    EXPECT_TRUE(claimed.written);
    EXPECT_TRUE(IsTableNameOf(claimed.name, "trpl")) << claimed.name;
    EXPECT_GT(claimed.name, taken[2]);
    EXPECT_EQ(ReadAll(dir / (claimed.name + ".sfr")), "ours\r\n");
    for (const auto& name : taken) EXPECT_EQ(ReadAll(dir / (name + ".sfr")), "another " + name + "\r\n");
}

TEST(TableFileClaim, ANameThatHoldsTheSameTableIsReused) {
    TempDir dir;
    WriteAll(dir / "trpl_000000000001.sfr", "ours\r\nmore lines than the table uses\r\n");
    const ClaimedTable same = ClaimTableFile(dir.path(), Method::Trpl, {"ours"}, "trpl_000000000001");
    EXPECT_EQ(same.name, "trpl_000000000001");
    EXPECT_FALSE(same.written);
    // Without a wanted name: this second's stamp, and the same again a moment later.
    const ClaimedTable first = ClaimTableFile(dir.path(), Method::Trpl, {"x"});
    const ClaimedTable again = ClaimTableFile(dir.path(), Method::Trpl, {"x"});
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(again.name == first.name ? !again.written : again.written);
}

TEST(TableFileClaim, SavesAtOnceNeverReplaceEachOthersTables) {
    TempDir dir;
    constexpr int kWriters = 8;
    std::vector<ClaimedTable> claimed(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            claimed[w] = ClaimTableFile(dir.path(), Method::Trpl, {"table " + std::to_string(w)}, "trpl_000000000001");
        });
    for (auto& t : writers) t.join();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(ReadAll(dir / (claimed[w].name + ".sfr")), "table " + std::to_string(w) + "\r\n") << w;
    EXPECT_EQ(FilesIn(dir.path()), std::size_t{kWriters});
}

TEST(TableFileRead, ATableFileThatIsNoFileOrNoTableIsRefusedWithAMessage) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.sfr").c_str(), 0600), 0);
    EXPECT_EQ(testing::NoticeText([&] { ReadTableFile(dir / "pipe.sfr", Method::Trpl); }),
              messages::UnreadableTable(dir / "pipe.sfr", EINVAL).text());
    WriteAll(dir / "huge.sfr", std::string(3 * kMaxTableLine, 'a'));
    EXPECT_EQ(testing::NoticeText([&] { ReadTableFile(dir / "huge.sfr", Method::Trpl); }),
              messages::TableLineTooLong(dir / "huge.sfr").text());
    // The book's load uses three lines; a fourth, however long, is never read.
    WriteAll(dir / "book.sfr", "1\r\n2\r\n3\r\n" + std::string(3 * kMaxTableLine, 'a'));
    EXPECT_EQ(ReadTableFile(dir / "book.sfr", Method::Knsh), (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace zolvar
