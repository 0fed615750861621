#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/codec.h"
#include "core/failure.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/text.h"
#include "files/ciphertext.h"
#include "files/table_commands.h"
#include "files/table_file.h"
#include "model/table_name.h"
#include "model/translate.h"
#include "support/cipher_support.h"
#include "support/pane.h"
#include "support/temp_dir.h"
#include "support/workspace_support.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

std::string W(const char* utf8) { return Cp1251FromUtf8(utf8); }

using testing::EnteredWorkspace;

using testing::FilesIn;
using testing::NoticeText;

const std::vector<std::string> kPlain = {W("Совершенно секретно!"), W("Мой текст."), "", "Zolvar 2026"};

// The name a save makes gives back its table name and method, whatever the base
// name holds: underscores, dots, a table name of its own, Cyrillic, nothing.
TEST(CiphertextName, TheTableNameAndMethodComeBackFromTheNameASaveMakes) {
    for (const auto& m : kMethods)
        for (const std::string& base : {std::string("letter"), std::string("a_b.c"), std::string("trpl_000000000009"),
                                        W("Письмо №2"), std::string()}) {
            const std::string table = TableNameAt(m.code, 1766102400);
            const std::string name = CiphertextFileName(base, table);
            EXPECT_EQ(name, base + "_" + table + ".dat");
            EXPECT_EQ(TableNameOfCiphertext(name), table) << name;
            EXPECT_EQ(TableNameOfCiphertext("/home/user/" + name), table) << name;
            EXPECT_EQ(MethodByCode(MethodCodeOf(TableNameOfCiphertext(name))), &m) << name;
        }
}

TEST(CiphertextRoundTrip, EveryMethodComesBackInALaterRunFromAnotherFolder) {
    for (const auto& m : kMethods) {
        TempDir saveDir, elsewhere;
        Workspace first = EnteredWorkspace();
        const auto cipher = TranslateLines(first.tables, m.entry, Direction::Into, kPlain);
        ASSERT_FALSE(cipher.failure) << m.code;
        const std::filesystem::path saved =
            SaveCiphertext(first, " Mycrypto ", m.entry, PaneOf(cipher.lines), saveDir.path());
        EXPECT_EQ(saved.filename().string(), "Mycrypto_" + std::string(m.code) + "_000000000001.dat");

        // Move both files to another folder and open them in a fresh run, on
        // another day.
        for (const auto& e : std::filesystem::directory_iterator(saveDir.path()))
            std::filesystem::rename(e.path(), elsewhere / e.path().filename().string());
        Workspace later = EnteredWorkspace("01012030");
        const CiphertextOpened opened = OpenCiphertext(later, elsewhere / saved.filename().string(), elsewhere.path());
        ASSERT_EQ(opened.method, m.method) << m.code;
        EXPECT_EQ(PaneLinesOf(opened.text), cipher.lines) << m.code;
        const auto back = TranslateLines(later.tables, m.entry, Direction::OutOf, PaneLinesOf(opened.text));
        ASSERT_FALSE(back.failure) << m.code;
        std::vector<std::string> want = kPlain;
        if (m.method != Method::Shkt)
            for (auto& l : want) l = LowerCase(l);
        EXPECT_EQ(back.lines, want) << m.code;
        if (m.method != Method::Shkt) {
            EXPECT_EQ(later.TableName(m.method), std::string(m.code) + "_000000000001");
        }
    }
}

// A base name with a folder puts the table file beside the ciphertext, where the
// open looks for it; an older table of the same name there is never taken for it.
TEST(CiphertextSave, TheTableFileGoesBesideACiphertextInAFolder) {
    for (const auto& m : kMethods) {
        if (m.method == Method::Shkt) continue;
        TempDir dir;
        std::filesystem::create_directory(dir / "sub");
        Workspace first = EnteredWorkspace();
        // Another table under the default name, in the folder the ciphertext goes to.
        WriteAll(dir / "sub" / (std::string(m.code) + "_000000000001.sfr"),
                 m.method == Method::Shvg ? "01012020\r\n" : "x\r\n");
        const auto cipher = TranslateLines(first.tables, m.entry, Direction::Into, kPlain);
        const std::filesystem::path saved = SaveCiphertext(first, "sub/x", m.entry, PaneOf(cipher.lines), dir.path());
        EXPECT_EQ(saved.parent_path(), std::filesystem::absolute(dir / "sub")) << m.code;
        EXPECT_EQ(FilesIn(dir.path()), 1u) << m.code << ": nothing beside the folder";

        Workspace later = EnteredWorkspace("01012030");
        const CiphertextOpened opened = OpenCiphertext(later, saved, saved.parent_path());
        const auto back = TranslateLines(later.tables, m.entry, Direction::OutOf, PaneLinesOf(opened.text));
        ASSERT_FALSE(back.failure) << m.code;
        EXPECT_EQ(back.lines[0], LowerCase(kPlain[0])) << m.code;
    }
}

TEST(CiphertextSave, FileContentAndTheTableFileWrittenOnce) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    SaveCiphertext(ws, "Mycrypto", W("триплет"), PaneOf({"ABC", "", "DEF"}), dir.path());
    EXPECT_EQ(ReadAll(dir / "Mycrypto_trpl_000000000001.dat"), "ABC\r\n\r\nDEF\r\n");
    EXPECT_EQ(ReadAll(dir / "trpl_000000000001.sfr"), ws.tables.TripletCodes + "\r\n");
    const auto written = std::filesystem::last_write_time(dir / "trpl_000000000001.sfr");
    SaveCiphertext(ws, "Second", W("триплет"), PaneOf({"GHI"}), dir.path());
    EXPECT_EQ(std::filesystem::last_write_time(dir / "trpl_000000000001.sfr"), written);
    EXPECT_EQ(FilesIn(dir.path()), 3u);

    TempDir fence;
    SaveCiphertext(ws, "Mycrypto", W("штакетник"), PaneOf({"acebdf"}), fence.path());
    EXPECT_EQ(FilesIn(fence.path()), 1u);  // no table file for the picket fence
    EXPECT_EQ(ReadAll(fence / "Mycrypto_shkt_000000000001.dat"), "acebdf\r\n");
}

TEST(CiphertextSave, MissingTableFileIsWrittenFromTheStoreThenTheCellsApplied) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    const std::string inForce = ws.tables.SdvigAlphabet;
    ws.sdvig[0] = "#";  // typed, not applied: the ciphertext was made with the store
    SaveCiphertext(ws, "x", W("шифр сдвига"), PaneOf({"y"}), dir.path());
    EXPECT_EQ(ReadAll(dir / "shsd_000000000001.sfr"), inForce + "\r\n");
    EXPECT_EQ(ws.tables.SdvigAlphabet.substr(0, 1), "#");  // the Set ran after the write
}

TEST(CiphertextSave, Messages) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    struct Case {
        const char* base;
        const char* method;
        const char* message;
    };
    const Case cases[] = {
        {"   ", "", "Не введено имя файла"},
        {"", "триплет", "Не введено имя файла"},
        {"Mycrypto", "  ", "Не выбран метод кодирования"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, W(c.base), W(c.method), PaneOf({"x"}), dir.path()); }),
                  W(c.message));
    }
    // A method text that names no method stops without a word.
    const auto none = SaveCiphertext(ws, "Mycrypto", W("Триплет"), PaneOf({"x"}), dir.path());
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(FilesIn(dir.path()), 0u);
}

TEST(CiphertextSave, AnotherTableUnderTheSameNameIsLeftAloneAndTheTableInForceGetsANewName) {
    TempDir dir;
    Workspace ws = EnteredWorkspace("15122026");
    // A date-shift table file of the default name, written on an earlier day.
    WriteAll(dir / "shvg_000000000001.sfr", "01012020\r\n");
    const auto saved = SaveCiphertext(ws, "Mycrypto", W("шифр Виженера"), PaneOf({"abc"}), dir.path());
    EXPECT_EQ(ReadAll(dir / "shvg_000000000001.sfr"), "01012020\r\n");
    const std::string fresh = ws.TableName(Method::Shvg);
    ASSERT_NE(fresh, "shvg_000000000001");
    EXPECT_EQ(fresh.substr(0, 5), "shvg_");
    EXPECT_EQ(ReadAll(dir / (fresh + ".sfr")), "15122026\r\n");
    EXPECT_EQ(saved.filename().string(), "Mycrypto_" + fresh + ".dat");
}

// A date-shift table file holds a key that reopens: eight decimal digits, or
// nothing is written and the key's own failure says why.
TEST(CiphertextSave, ADateShiftKeyThatCouldNotReopenIsNeverSaved) {
    const struct {
        const char* key;
        const char* failure;
    } cases[] = {
        {"1234567", "'' is not a valid integer value"},
        {"12", "'' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"1234567x", "'x' is not a valid integer value"},
        {"9817 024", "' ' is not a valid integer value"},
        {"abcdefgh", "'a' is not a valid integer value"},
        {"123456789", "'123456789' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Workspace ws = EnteredWorkspace("15122026");
        ws.tables.VigKey = c.key;
        EXPECT_EQ(testing::FailureText([&] { SaveCiphertext(ws, "x", W("шифр Виженера"), PaneOf({"a"}), dir.path()); }),
                  c.failure)
            << c.key;
        EXPECT_EQ(testing::FilesIn(dir.path()), 0u) << c.key;
    }
}

TEST(CiphertextSave, AFailedWriteIsReportedAndStopsBeforeTheCiphertext) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    // Files past 256 bytes cannot be written: the triplet's table file (309 bytes)
    // fails, the one-line ciphertext after it would not.
    {
        const testing::FileSizeLimit limit(256);
        ASSERT_TRUE(limit.set());
        EXPECT_THROW(SaveCiphertext(ws, "Mycrypto", W("триплет"), PaneOf({"x"}), dir.path()), Failure);
    }
    EXPECT_EQ(FilesIn(dir.path()), 0u);

    Workspace fence = EnteredWorkspace();
    try {
        SaveCiphertext(fence, "missing/Mycrypto", W("штакетник"), PaneOf({"x"}), dir.path());
        FAIL() << "a ciphertext file in a missing folder cannot be created";
    } catch (const Failure& f) {
        const std::string path = (dir / "missing/Mycrypto_shkt_000000000001.dat").string();
        EXPECT_EQ(f.text(), "Cannot create file \"" + path + "\". No such file or directory");
    }
}

// Two saves with different tables whose table name in force is the same (each
// loaded from a file of that name elsewhere), in the same second: each ciphertext
// names a table file of its own and reopens to its own text.
TEST(CiphertextSave, DifferentTablesUnderOneNameInOneSecondEachKeepTheirOwnFile) {
    TempDir dir;
    Workspace fresh = EnteredWorkspace();
    SaveCiphertext(fresh, "zero", W("триплет"), PaneOf({"x"}), dir.path());  // the default table file
    const std::vector<std::string> plain = {W("совершенно секретно")};
    std::vector<std::filesystem::path> saved;
    std::vector<std::vector<std::string>> cipher;
    for (int n = 0; n < 3; ++n) {
        Workspace ws = EnteredWorkspace();
        std::swap(ws.triplet[0], ws.triplet[n + 1]);  // another table for each save
        ApplyCells(ws, Method::Trpl);
        cipher.push_back(TranslateLines(ws.tables, W("триплет"), Direction::Into, plain).lines);
        saved.push_back(
            SaveCiphertext(ws, "save" + std::to_string(n), W("триплет"), PaneOf(cipher.back()), dir.path()));
    }
    EXPECT_EQ(ReadAll(dir / "trpl_000000000001.sfr"), fresh.tables.TripletCodes + "\r\n");
    for (int n = 0; n < 3; ++n) {
        Workspace later = EnteredWorkspace();
        const auto opened = OpenCiphertext(later, saved[n], dir.path());
        EXPECT_EQ(PaneLinesOf(opened.text), cipher[n]) << n;
        EXPECT_EQ(TranslateLines(later.tables, W("триплет"), Direction::OutOf, PaneLinesOf(opened.text)).lines, plain)
            << n;
    }
}

// A table name in force that is not a bare name of the method's table files (one
// taken from a path elsewhere, or from another method's file) never names a file
// to write: the table goes under a new stamped name in the working folder.
TEST(CiphertextSave, ATableNameThatIsNoTableFileNameGetsANewOneInTheFolder) {
    const char* names[] = {"../q/t.sfr", "/tmp/a.sfr", "grkv_010125120000", "sub/trpl_000000000001"};
    for (const char* name : names) {
        TempDir parent;
        const auto dir = parent / "work";
        std::filesystem::create_directory(dir);
        Workspace ws = EnteredWorkspace();
        ws.TableName(Method::Trpl) = name;
        const auto saved = SaveCiphertext(ws, "letter", W("триплет"), PaneOf({"ABC"}), dir);
        const std::string fresh = ws.TableName(Method::Trpl);
        EXPECT_TRUE(IsTableNameOf(fresh, "trpl")) << name << " -> " << fresh;
        EXPECT_EQ(saved.filename().string(), "letter_" + fresh + ".dat") << name;
        EXPECT_EQ(FilesIn(dir), 2u) << name;
        EXPECT_EQ(FilesIn(parent.path()), 1u) << name;  // nothing beside the working folder
        Workspace later = EnteredWorkspace();
        EXPECT_EQ(OpenCiphertext(later, saved, dir).method, Method::Trpl) << name;
    }
}

// Byte 26 ends a file when it is read back: a pane line holding it would lose the
// rest of the ciphertext without a word on reopening.
TEST(CiphertextSave, ALineHoldingByte26IsRefusedAndNothingIsWritten) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    EXPECT_EQ(NoticeText([&] {
                  SaveCiphertext(ws, "x", W("штакетник"), PaneOf({"one", "tw\x1Ao", "three"}), dir.path());
              }),
              messages::EndOfFileInLine(2).text());
    EXPECT_EQ(FilesIn(dir.path()), 0u);
    EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, "x", W("триплет"), PaneOf({"\x1A"}), dir.path()); }),
              messages::EndOfFileInLine(1).text());
    EXPECT_EQ(FilesIn(dir.path()), 0u);  // not even the table file
}

// A base name that code page 1251 cannot spell would become '?' in the file name,
// so that two names would write one file; a NUL would cut the name short.
TEST(CiphertextSave, ABaseNameMustBeSpelledInCodePage1251) {
    struct Case {
        const char* base;
        std::optional<char32_t> refused;
    };
    const Case cases[] = {
        {"Письмо 2026", std::nullopt},
        {"папка/письмо", std::nullopt},  // a base name may hold a folder
        {"日本", U'日'},
        {"café", U'é'},  // no é in code page 1251
        {"a\xFF"
         "b",
         U'\xFFFD'},  // not UTF-8 at all
    };
    for (const Case& c : cases) {
        if (c.refused)
            EXPECT_EQ(NoticeText([&] { CheckBaseName(c.base); }), messages::BaseNameCharacter(*c.refused).text())
                << c.base;
        else
            EXPECT_NO_THROW(CheckBaseName(c.base)) << c.base;
    }
    EXPECT_EQ(NoticeText([] { CheckBaseName(std::string("ab\0cd", 5)); }), messages::BaseNameCharacter(0).text());
}

TEST(CiphertextSave, ABaseNameLeadsIntoTheWorkingFolderOnly) {
    TempDir parent;
    const auto dir = parent / "work";
    std::filesystem::create_directories(dir / "archive");
    Workspace ws = EnteredWorkspace();
    const std::string outside[] = {"../letter", "/tmp/letter", "archive/../../letter", ".."};
    for (const std::string& base : outside)
        EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, base, W("штакетник"), PaneOf({"x"}), dir); }),
                  messages::BaseNameOutsideFolder().text())
            << base;
    EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, std::string("a\0b", 3), W("штакетник"), PaneOf({"x"}), dir); }),
              messages::BaseNameCharacter(0).text());
    EXPECT_EQ(FilesIn(parent.path()), 1u);
    EXPECT_EQ(FilesIn(dir), 1u);
    // A folder inside it is fine.
    SaveCiphertext(ws, "archive/letter", W("штакетник"), PaneOf({"x"}), dir);
    EXPECT_EQ(ReadAll(dir / "archive" / "letter_shkt_000000000001.dat"), "x\r\n");
}

// A link that leads round to itself is there, only unreadable: the message names
// the file and the system's reason, and does not call it missing.
TEST(CiphertextOpen, ALoopOfLinksIsNamedWithItsReason) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    const auto self = dir / "self_shkt_000000000001.dat";
    std::filesystem::create_symlink(self.filename(), self);
    const std::string said = NoticeText([&] { OpenCiphertext(ws, self, dir.path()); });
    EXPECT_NE(said, messages::FileNotFound(self).text());
    EXPECT_NE(said.find(self.string()), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(ELOOP)), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_symlink(self));
}

TEST(CiphertextOpen, APipeIsUnreadableNotAWaitAndAFolderIsNoFile) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    std::filesystem::create_directory(dir / "folder_shkt_000000000001.dat");
    EXPECT_EQ(NoticeText([&] { OpenCiphertext(ws, dir / "folder_shkt_000000000001.dat", dir.path()); }),
              messages::FileNotFound(dir / "folder_shkt_000000000001.dat").text());
    ASSERT_EQ(::mkfifo((dir / "x_shkt_000000000001.dat").c_str(), 0600), 0);
    EXPECT_EQ(NoticeText([&] { OpenCiphertext(ws, dir / "x_shkt_000000000001.dat", dir.path()); }),
              messages::UnreadableFile(dir / "x_shkt_000000000001.dat").text());
    // The table file of a ciphertext is a pipe: refused, nothing changes.
    WriteAll(dir / "x_trpl_010101120000.dat", "ABC\r\n");
    ASSERT_EQ(::mkfifo((dir / "trpl_010101120000.sfr").c_str(), 0600), 0);
    EXPECT_EQ(NoticeText([&] { OpenCiphertext(ws, dir / "x_trpl_010101120000.dat", dir.path()); }),
              messages::UnreadableTable(dir / "trpl_010101120000.sfr", EINVAL).text());
    EXPECT_EQ(ws.TableName(Method::Trpl), "trpl_000000000001");
}

TEST(CiphertextOpen, Messages) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    const auto open = [&](const char* name) { return NoticeText([&] { OpenCiphertext(ws, dir / name, dir.path()); }); };
    EXPECT_EQ(open("none_trpl_000000000001.dat"),
              W(("Файл " + (dir / "none_trpl_000000000001.dat").string() + " не найден!").c_str()));

    WriteAll(dir / "x_shkt_000000000001.DAT", "abc\r\n");
    EXPECT_EQ(open("x_shkt_000000000001.DAT"), W("Файл должен быть с расширением dat!"));

    // The table file the name points at is missing: say so and change nothing.
    WriteAll(dir / "x_knsh_010101120000.dat", "123\r\n");
    const std::string tables = ws.tables.Kn1Codes;
    EXPECT_EQ(open("x_knsh_010101120000.dat"),
              W(("Файл таблицы " + (dir / "knsh_010101120000.sfr").string() + " не найден!").c_str()));
    EXPECT_EQ(ws.tables.Kn1Codes, tables);
    EXPECT_EQ(ws.TableName(Method::Knsh), "knsh_000000000001");
}

TEST(CiphertextOpen, AFileOfAnotherNameLeavesTheMethodAlone) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    WriteAll(dir / "notes.dat", "one\r\ntwo\nthree");
    const auto opened = OpenCiphertext(ws, dir / "notes.dat", dir.path());
    EXPECT_FALSE(opened.method);
    EXPECT_EQ(PaneLinesOf(opened.text), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CiphertextOpen, ADateShiftTableWithABadKeyFails) {
    TempDir dir;
    Workspace ws = EnteredWorkspace();
    WriteAll(dir / "x_shvg_010101120000.dat", "abc\r\n");
    WriteAll(dir / "shvg_010101120000.sfr", "0101\r\n");
    EXPECT_THROW(OpenCiphertext(ws, dir / "x_shvg_010101120000.dat", dir.path()), Failure);
    EXPECT_EQ(ws.tables.VigKey, "0101");
    EXPECT_EQ(ws.TableName(Method::Shvg), "shvg_000000000001");
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A link another user planted, for the file or for a folder of the base name, is
// never written through; the user's own links are.
TEST(CiphertextSave, NoWriteThroughAnotherUsersLink) {
    TempDir dir, outside;
    WriteAll(outside / "victim.conf", "keep\n");
    std::filesystem::create_symlink(outside / "victim.conf", dir / "report_shkt_000000000001.dat");
    std::filesystem::create_symlink(outside.path(), dir / "sub");
    constexpr uid_t kNobody = 65534;
    if (::lchown((dir / "report_shkt_000000000001.dat").c_str(), kNobody, kNobody) != 0 ||
        ::lchown((dir / "sub").c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "giving a link to another user needs the super-user";
    Workspace ws = EnteredWorkspace();
    EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, "report", W("штакетник"), PaneOf({"x"}), dir.path()); }),
              messages::ForeignLink(dir / "report_shkt_000000000001.dat").text());
    EXPECT_EQ(NoticeText([&] { SaveCiphertext(ws, "sub/x", W("триплет"), PaneOf({"x"}), dir.path()); }),
              messages::ForeignLink(dir / "sub").text());
    EXPECT_EQ(ReadAll(outside / "victim.conf"), "keep\n");
    EXPECT_EQ(FilesIn(outside.path()), 1u);

    // Given back to the user, the same links are followed.
    ASSERT_EQ(::lchown((dir / "report_shkt_000000000001.dat").c_str(), ::geteuid(), ::getegid()), 0);
    SaveCiphertext(ws, "report", W("штакетник"), PaneOf({"x"}), dir.path());
    EXPECT_EQ(ReadAll(outside / "victim.conf"), "x\r\n");
}

}  // namespace
}  // namespace zolvar
