#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/failure.h"
#include "files/table_file.h"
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

}  // namespace
}  // namespace zolvar
