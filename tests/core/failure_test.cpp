#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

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

// Puts the numeric locale `name` (say "ru_RU.UTF-8") in force for the test: the
// installed one, or else one compiled from the system's locale sources into a
// folder of the test's own. False when neither can be had.
class NumericLocale {
public:
    ~NumericLocale() {
        std::setlocale(LC_NUMERIC, old_.c_str());
        if (!dir_.empty()) {
            ::unsetenv("LOCPATH");
            std::filesystem::remove_all(dir_);
        }
    }
    bool Use(const std::string& name) {
        if (std::setlocale(LC_NUMERIC, name.c_str())) return true;
        if (dir_.empty()) {
            dir_ = std::filesystem::temp_directory_path() / ("zolvar-locales-" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir_);
        }
        const std::string source = name.substr(0, name.find('.'));
        const std::string command = "localedef -i " + source + " -f UTF-8 " + (dir_ / name).string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0) return false;
        ::setenv("LOCPATH", dir_.c_str(), 1);
        return std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
    }

private:
    std::string old_ = std::setlocale(LC_NUMERIC, nullptr);
    std::filesystem::path dir_;
};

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
    EXPECT_EQ(ErrorBoxText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText(""), ".");
    EXPECT_EQ(NotAnInteger("").text(), "'' is not a valid integer value");
    EXPECT_EQ(CannotCreateFile("a/b.sfr", "No such file or directory").text(),
              "Cannot create file \"a/b.sfr\". No such file or directory");
}

}  // namespace
}  // namespace zolvar
