#include <gtest/gtest.h>

#include <clocale>

#include "core/failure.h"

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

TEST(FailureText, UsesTheSystemsDecimalSeparator) {
    // Any installed locale with a decimal comma will do; skip when there is none.
    const char* const names[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.CP1251", "fr_FR.UTF-8"};
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_NUMERIC, n)) { found = n; break; }
    if (!found) {
        std::setlocale(LC_NUMERIC, old.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string text = FormatQuotient(10, 3);
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(text, "3,33333333333333");
}

TEST(FailureText, ErrorBoxAppendsAFullStopOnce) {
    EXPECT_EQ(ErrorBoxText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText(""), ".");
    EXPECT_EQ(NotAnInteger("").text(), "'' is not a valid integer value");
    EXPECT_EQ(CannotCreateFile("a/b.sfr", "No such file or directory").text(),
              "Cannot create file \"a/b.sfr\". No such file or directory");
}

}  // namespace
}  // namespace zolvar
