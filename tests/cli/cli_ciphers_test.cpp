#include <gtest/gtest.h>

#include "cli_support.h"
#include "core/codec.h"
#include "model/methods.h"
#include "support/stores.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::RunCli;
using testing::TempDir;

TEST(CliCiphers, EveryMethodDeciphersWhatItEnciphered) {
    const std::string plain = "Совершенно секретно!\nМой текст.\n\nquick brown FOX, 2026 № 7\n";
    for (const MethodInfo& m : kMethods) {
        const std::string code(m.code);
        const auto there = RunCli({"encipher", code, "--utf8", "--key", "15122026"}, plain);
        ASSERT_EQ(there.status, 0) << code << there.err;
        EXPECT_NE(there.out, plain) << code;
        const auto back = RunCli({"decipher", code, "--utf8", "--key", "15122026"}, there.out);
        ASSERT_EQ(back.status, 0) << code << back.err;
        // The table ciphers fold to lower case; the picket fence keeps case.
        const std::string want = testing::KeepsEveryCharacter(m.method)
                                     ? plain
                                     : "совершенно секретно!\nмой текст.\n\nquick brown fox, 2026 № 7\n";
        EXPECT_EQ(back.out, want) << code;
    }
}

TEST(CliCiphers, AFailureKeepsTheLinesBeforeIt) {
    // The second line's length is no multiple of three.
    const auto r = RunCli({"decipher", "trpl"}, "\r\n0123456789\r\nABC\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\r\n");
    EXPECT_EQ(r.err, "zolvar-cli: line 2: '3.33333333333333' is not a valid integer value.\n");

    const auto grek = RunCli({"decipher", "grkv", "--utf8"}, "11\n1А\n");  // a Cyrillic А
    EXPECT_EQ(grek.status, 1);
    EXPECT_EQ(grek.err, "zolvar-cli: line 2: 'А' is not a valid integer value.\n");

    // A key of four digits runs out on the second line.
    const auto key = RunCli({"encipher", "shvg", "--key", "1234"}, "a\r\nabcdef\r\n");
    EXPECT_EQ(key.status, 1);
    EXPECT_EQ(key.out.substr(key.out.size() - 2), "\r\n");
    EXPECT_EQ(key.err, "zolvar-cli: line 2: '' is not a valid integer value.\n");
}

TEST(CliTable, PrintsTheTableASaveRightAfterStartWrites) {
    const auto trpl = RunCli({"table", "trpl"});
    ASSERT_EQ(trpl.status, 0);
    ASSERT_EQ(trpl.out.size(), 309u + 2);
    EXPECT_EQ(trpl.out.substr(309), "\r\n");
    EXPECT_EQ(trpl.out.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 309u);

    EXPECT_EQ(RunCli({"table", "shvg", "--key", "05032024"}).out, "05032024\r\n");
    const auto book = RunCli({"table", "книжный шифр"});
    EXPECT_EQ(book.status, 0);
    EXPECT_EQ(book.out.size(), 3 * (309u + 2));
    for (const char* code : {"grkv", "shsd"}) {
        const auto r = RunCli({"table", code});
        EXPECT_EQ(r.status, 0) << code;
        EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n") << code;
    }
}

TEST(CliTable, AnEditedTableFileIsUsed) {
    TempDir dir;
    // Swap the codes of "а" and "б" in the default triplet table.
    std::string table = RunCli({"table", "trpl"}).out;
    const std::string a = table.substr(0, 3), b = table.substr(3, 3);
    table.replace(0, 3, b);
    table.replace(3, 3, a);
    testing::WriteAll(dir / "trpl_010101120000.sfr", table);
    const std::string path = (dir / "trpl_010101120000.sfr").string();
    EXPECT_EQ(RunCli({"encipher", "trpl", "--table", path, "--utf8"}, "аб\n").out, b + a + "\n");
    EXPECT_EQ(RunCli({"decipher", "trpl", "--table", path, "--utf8"}, b + a + "\n").out, "аб\n");

    // A date-shift table file brings its key.
    testing::WriteAll(dir / "key.sfr", "00000000\r\n");
    EXPECT_EQ(RunCli({"encipher", "shvg", "--table", (dir / "key.sfr").string(), "--utf8"}, "abc\n").out, "abc\n");
    testing::WriteAll(dir / "short.sfr", "0000\r\n");
    const auto bad = RunCli({"encipher", "shvg", "--table", (dir / "short.sfr").string()}, "abc\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "zolvar-cli: '' is not a valid integer value.\n");  // the table file's, no line

    const auto missing = RunCli({"encipher", "trpl", "--table", (dir / "none.sfr").string()}, "abc\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.sfr"), std::string::npos);
}

}  // namespace
}  // namespace zolvar
