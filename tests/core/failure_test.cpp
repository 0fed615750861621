#include <gtest/gtest.h>

#include <clocale>

#include "core/failure.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "support/locale_support.h"

namespace zolvar {
namespace {

TEST(FailureText, QuotientInGeneralFormat) {
    EXPECT_EQ(FormatQuotient(10, 3), "3.33333333333333");
    EXPECT_EQ(FormatQuotient(5, 2), "2.5");
    EXPECT_EQ(FormatQuotient(1, 3), "0.333333333333333");
    EXPECT_EQ(FormatQuotient(1000000, 3), "333333.333333333");
    EXPECT_EQ(FormatQuotient(9, 3), "3");
}

TEST(FailureText, GroupCountFailsNamingTheQuotient) {
    EXPECT_EQ(GroupCount(9, 3), 3);
    EXPECT_EQ(GroupCount(0, 3), 0);
    try {
        GroupCount(10, 3);
        FAIL() << "10 / 3 is no whole number";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "'3.33333333333333' is not a valid integer value");
    }
}

TEST(FailureText, WritesTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatQuotient(10, 3, ","), "3,33333333333333");
    EXPECT_EQ(FormatQuotient(5, 2, ","), "2,5");
    EXPECT_EQ(FormatQuotient(6, 2, ","), "3");
}

using testing::NumericLocale;

TEST(FailureText, UsesTheSystemsDecimalSeparator) {
    NumericLocale locale;
    if (!locale.Use("ru_RU.UTF-8")) GTEST_SKIP() << "no Russian locale here, nor its sources";
    EXPECT_EQ(FormatQuotient(10, 3), "3,33333333333333");
}

// A separator of more than one byte (Pashto's U+066B) comes out as the code page
// 1251 text every failure text is, not as its UTF-8 bytes read one by one.
TEST(FailureText, ASeparatorOfSeveralBytesIsConverted) {
    NumericLocale locale;
    if (!locale.Use("ps_AF.UTF-8")) GTEST_SKIP() << "no Pashto locale here, nor its sources";
    ASSERT_GT(std::string(std::localeconv()->decimal_point).size(), 1u);
    EXPECT_EQ(FormatQuotient(20, 3), "6?66666666666667");
}

TEST(FailureText, ErrorBoxAppendsAFullStopOnce) {
    EXPECT_EQ(FailureText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(FailureText("Done."), "Done.");
    EXPECT_EQ(FailureText(""), ".");
    EXPECT_EQ(messages::NotAnInteger("").text(), "'' is not a valid integer value");
    EXPECT_EQ(messages::CannotCreateFile("a/b.sfr", "No such file or directory").text(),
              "Cannot create file \"a/b.sfr\". No such file or directory");
}

}  // namespace
}  // namespace zolvar
