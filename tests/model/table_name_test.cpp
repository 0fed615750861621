// Table names: the date-time stamp and the names it makes.
#include <gtest/gtest.h>

#include "model/table_name.h"

namespace zolvar {
namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(TableNames, StampIsDayMonthYearHourMinuteSecond) {
    EXPECT_EQ(Stamp(At(2024, 3, 5, 9, 7, 3)), "050324090703");
    EXPECT_EQ(Stamp(At(2024, 3, 5, 21, 7, 3)), "050324210703");
    EXPECT_EQ(Stamp(At(1999, 12, 31, 23, 59, 59)), "311299235959");
    EXPECT_EQ(Stamp(At(2000, 1, 1, 0, 0, 0)), "010100000000");
}

TEST(TableNames, DefaultAndNewNames) {
    EXPECT_EQ(DefaultTableName("trpl"), "trpl_000000000001");
    const std::string fresh = NewTableName("grkv");
    ASSERT_EQ(fresh.size(), 17u);
    EXPECT_EQ(fresh.substr(0, 5), "grkv_");
    EXPECT_EQ(fresh.find_first_not_of("0123456789", 5), std::string::npos);
}

TEST(TableNames, TheNextSecondsStampFollows) {
    const std::time_t t = 1709629623;  // some moment; the stamps are local time
    const std::string now = TableNameAt("trpl", t), next = TableNameAt("trpl", t + 1);
    EXPECT_NE(now, next);
    EXPECT_EQ(now.substr(0, 15), next.substr(0, 15));  // same minute, unless it turns
    EXPECT_TRUE(IsTableNameOf(now, "trpl"));
}

TEST(TableNames, OnlyABareNameOfTheMethodIsATableName) {
    struct Case {
        const char* name;
        const char* code;
        bool bare;
    };
    const Case cases[] = {
        {"trpl_000000000001", "trpl", true},   {"knsh_311299235959", "knsh", true},
        {"grkv_010125120000", "trpl", false},  // another method's table
        {"/tmp/a.sfr", "trpl", false},         // what a short path gives
        {"../q/t.sfr", "trpl", false},         {"trpl_00000000000a", "trpl", false},
        {"trpl_0000000000012", "trpl", false}, {"trpl-000000000001", "trpl", false},
        {" trpl_000000000001", "trpl", false}, {"", "trpl", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTableNameOf(c.name, c.code), c.bare) << c.name;
}

}  // namespace
}  // namespace zolvar
