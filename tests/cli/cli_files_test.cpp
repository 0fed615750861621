#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;
using testing::TempDir;

// Runs the tool with the working folder in a fresh temporary folder.
class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(CliFiles, SaveThenOpenFromAnotherFolderForEveryMethod) {
    const std::string plain = "Совершенно секретно!\nМой текст.\n";
    for (const char* code : {"shkt", "trpl", "grkv", "shsd", "shvg", "knsh"}) {
        const auto saved = RunCli({"save", code, "--base", "letter", "--utf8"}, plain);
        ASSERT_EQ(saved.status, 0) << code << saved.err;
        const std::string name = "letter_" + std::string(code) + "_000000000001.dat";
        EXPECT_EQ(saved.out, name + "\n");

        std::filesystem::create_directory(code);
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.is_regular_file())
                std::filesystem::rename(e.path(), std::filesystem::path(code) / e.path().filename());
        const auto opened = RunCli({"open", std::string(code) + "/" + name, "--utf8"});
        ASSERT_EQ(opened.status, 0) << code << opened.err;
        EXPECT_EQ(opened.out, std::string(code) == "shkt" ? plain : "совершенно секретно!\nмой текст.\n") << code;
    }
}

TEST_F(CliFiles, SaveNamesTheCiphertextAfterTheTableGiven) {
    testing::WriteAll("trpl_050324090703.sfr", RunCli({"table", "trpl"}).out);
    const auto saved = RunCli({"save", "trpl", "--base", "x", "--table", "trpl_050324090703.sfr"}, "abc\r\n");
    EXPECT_EQ(saved.out, "x_trpl_050324090703.dat\n");
    EXPECT_TRUE(std::filesystem::exists("x_trpl_050324090703.dat"));
}

TEST_F(CliFiles, MessagesGoToStandardErrorAsTheyStand) {
    const auto blank = RunCli({"save", "shkt", "--base", "  "}, "abc\n");
    EXPECT_EQ(blank.status, 1);
    EXPECT_EQ(blank.err, "zolvar-cli: Не введено имя файла\n");
    EXPECT_TRUE(std::filesystem::is_empty("."));

    testing::WriteAll("x.DAT", "abc\r\n");
    const auto capitals = RunCli({"open", "x.DAT"});
    EXPECT_EQ(capitals.status, 1);
    EXPECT_EQ(capitals.err, "zolvar-cli: Файл должен быть с расширением dat!\n");

    testing::WriteAll("x_trpl_010101120000.dat", "ABC\r\n");
    const auto noTable = RunCli({"open", "x_trpl_010101120000.dat"});
    EXPECT_EQ(noTable.status, 1);
    EXPECT_NE(noTable.err.find("trpl_010101120000.sfr"), std::string::npos);
    EXPECT_EQ(noTable.out, "");
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A key the open would refuse is never saved: no table file, no ciphertext.
TEST_F(CliFiles, SaveRefusesADateShiftKeyThatCouldNotReopen) {
    for (const char* key : {"1234567", "12", "123456789"}) {
        const auto saved = RunCli({"save", "shvg", "--base", "x", "--key", key}, "abc\r\n");
        EXPECT_EQ(saved.status, 1) << key;
        EXPECT_NE(saved.err.find("is not a valid integer value"), std::string::npos) << saved.err;
        EXPECT_EQ(testing::FilesIn("."), 0u) << key;
    }
    testing::WriteAll("shvg_010101120000.sfr", "1612 026\r\n");
    const auto fromTable = RunCli({"save", "shvg", "--base", "x", "--table", "shvg_010101120000.sfr"}, "abc\r\n");
    EXPECT_EQ(fromTable.status, 1);
    EXPECT_EQ(testing::FilesIn("."), 1u);  // the table file given, nothing beside it
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

TEST_F(CliFiles, ABaseNameWithAFolderSavesBothFilesThereAndPrintsThePath) {
    std::filesystem::create_directory("sub");
    // An older table of the default name in that folder is never taken for this one.
    testing::WriteAll("sub/trpl_000000000001.sfr", "ABC\r\n");
    const auto saved = RunCli({"save", "trpl", "--base", "sub/x", "--utf8"}, "attack at dawn\n");
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string path = saved.out.substr(0, saved.out.size() - 1);
    EXPECT_EQ(path.substr(0, 6), "sub/x_");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(testing::FilesIn("."), 1u);  // the folder alone
    const auto opened = RunCli({"open", path, "--utf8"});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "attack at dawn\n");
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A ciphertext file that is a link to itself: save and open both fail naming it
// and the system's reason, and the link stays a link.
TEST_F(CliFiles, ALoopOfLinksFailsWithItsReasonAndStaysALink) {
    const std::string name = "x_shkt_000000000001.dat";
    std::filesystem::create_symlink(name, name);
    const std::string reason = std::strerror(ELOOP);
    const auto saved = RunCli({"save", "shkt", "--base", "x"}, "abc\n");
    EXPECT_EQ(saved.status, 1);
    EXPECT_NE(saved.err.find(name), std::string::npos) << saved.err;
    EXPECT_NE(saved.err.find(reason), std::string::npos) << saved.err;
    const auto opened = RunCli({"open", name});
    EXPECT_EQ(opened.status, 1);
    EXPECT_NE(opened.err.find(name), std::string::npos) << opened.err;
    EXPECT_NE(opened.err.find(reason), std::string::npos) << opened.err;
    EXPECT_EQ(std::filesystem::read_symlink(name), name);
    EXPECT_EQ(testing::FilesIn("."), 1u);
}

}  // namespace
}  // namespace zolvar
