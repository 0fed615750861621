// The settings windows' save and load without windows, over every method with a table:
// the file a save writes and the name it gives, what a load brings back, and the
// ways both fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/codec.h"

#include <algorithm>
#include <tuple>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "core/text.h"
#include "files/table_commands.h"
#include "model/table_name.h"
#include "support/cipher_support.h"
#include "support/temp_dir.h"
#include "support/texts.h"
#include "support/workspace_support.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

using Texts = std::vector<std::string>;

template <typename Cells>
Texts AsTexts(const Cells& cells) {
    return Texts(cells.begin(), cells.end());
}
using testing::Joined;
Texts Concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One table method as its settings window sees it.
struct Case {
    Method method;
    const char* code;
    // Changes the cells (not the store) so that the table differs from the default.
    void (*edit)(Workspace&);
    // What the window shows of the table: its cells (the date-shift window: its rows).
    Texts (*cells)(const Workspace&);
    // Whether the Set folds the cells' letters, so that a load brings them back folded.
    bool folds;
    // The store members the table lives in.
    Texts (*store)(const Workspace&);
    // What a save right after start (date key 05032024) writes.
    std::string (*startFile)();
};

const Case kCases[] = {
    {Method::Trpl, "trpl", [](Workspace& ws) { ws.triplet[0] = "QQQ"; },
     [](const Workspace& ws) { return AsTexts(ws.triplet); }, false,
     [](const Workspace& ws) { return Concat({ws.tables.TripletCodes}, AsTexts(ws.tables.TripletCode)); },
     [] { return Joined(DefaultTripletCells()) + "\r\n"; }},
    {Method::Grkv, "grkv", [](Workspace& ws) { std::swap(ws.grek[0], ws.grek[1]); },
     [](const Workspace& ws) { return AsTexts(ws.grek); }, true,
     [](const Workspace& ws) { return AsTexts(ws.tables.GrekRows); },
     [] { return LowerCase(Joined(DefaultGrekCells())) + "\r\n"; }},
    {Method::Shsd, "shsd", [](Workspace& ws) { std::swap(ws.sdvig[0], ws.sdvig[1]); },
     [](const Workspace& ws) { return AsTexts(ws.sdvig); }, true,
     [](const Workspace& ws) { return Texts{ws.tables.SdvigAlphabet}; },
     [] { return LowerCase(Joined(DefaultSdvigCells())) + "\r\n"; }},
    {Method::Shvg, "shvg", [](Workspace& ws) { ws.vigDate.text = "11122033"; },
     [](const Workspace& ws) { return Concat({ws.vigLabels.alphabet}, AsTexts(ws.vigLabels.rows)); }, false,
     [](const Workspace& ws) { return Texts{ws.tables.VigKey}; }, [] { return std::string("05032024\r\n"); }},
    {Method::Knsh, "knsh", [](Workspace& ws) { std::swap(ws.kniga[0][0], ws.kniga[2][102]); },
     [](const Workspace& ws) {
         return Concat(Concat(AsTexts(ws.kniga[0]), AsTexts(ws.kniga[1])), AsTexts(ws.kniga[2]));
     },
     false,
     [](const Workspace& ws) {
         const CipherTables& t = ws.tables;
         return Concat(Concat(Concat({t.Kn1Codes, t.Kn2Codes, t.Kn3Codes}, AsTexts(t.Kn1Code)), AsTexts(t.Kn2Code)),
                       AsTexts(t.Kn3Code));
     },
     [] {
         const KnCells cells = DefaultKnCells();
         return Joined(cells[0]) + "\r\n" + Joined(cells[1]) + "\r\n" + Joined(cells[2]) + "\r\n";
     }},
};

// A run started on the day whose key the default date-shift table file holds.
Workspace Started(const std::string& dateKey = "05032024") { return testing::EnteredWorkspace(dateKey); }

// ctest names a case by its method code.
void PrintTo(const Case& c, std::ostream* os) { *os << c.code; }

using testing::FilesIn;

// The method's code, an underscore and the save's stamp, twelve digits.
bool IsNewName(const std::string& name, const char* code) {
    const std::string prefix = std::string(code) + "_";
    return name.size() == prefix.size() + 12 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

class TableCommands : public ::testing::TestWithParam<Case> {};

TEST_P(TableCommands, SaveRightAfterStartWritesTheDefaultTableUnderANewName) {
    const Case& c = GetParam();
    TempDir dir;
    Workspace ws = Started();
    SaveTable(ws, c.method, dir.path());
    const std::string name = ws.TableName(c.method);
    EXPECT_TRUE(IsNewName(name, c.code)) << name;
    EXPECT_EQ(ReadAll(dir / (name + ".sfr")), c.startFile());
    EXPECT_EQ(FilesIn(dir.path()), 1u);  // no temporary file left beside it
}

TEST_P(TableCommands, LoadOfASavedFileRestoresCellsStoreAndNameAndNothingElse) {
    const Case& c = GetParam();
    TempDir dir;
    Workspace saved = Started();
    c.edit(saved);
    SaveTable(saved, c.method, dir.path());
    const std::string name = saved.TableName(c.method);

    // A later run, whose tables are the defaults and whose key is another day's.
    Workspace loaded = Started("01012000");
    const Workspace before = loaded;
    LoadTable(loaded, c.method, dir / (name + ".sfr"));

    Texts expected = c.cells(saved);
    if (c.folds)
        for (auto& cell : expected) cell = LowerCase(cell);
    EXPECT_EQ(c.cells(loaded), expected);
    EXPECT_NE(c.cells(loaded), c.cells(before));
    EXPECT_EQ(c.store(loaded), c.store(saved));
    EXPECT_EQ(loaded.TableName(c.method), name);
    EXPECT_EQ(loaded.vigDate.text, "01012000");  // a load never touches the date cell

    for (const auto& other : kCases) {
        if (other.method == c.method) continue;
        EXPECT_EQ(other.cells(loaded), other.cells(before)) << other.code;
        EXPECT_EQ(other.store(loaded), other.store(before)) << other.code;
        EXPECT_EQ(loaded.TableName(other.method), before.TableName(other.method)) << other.code;
    }
}

TEST_P(TableCommands, ALoadOfAnUnreadableFileChangesNothing) {
    const Case& c = GetParam();
    TempDir dir;
    Workspace ws = Started();
    for (const auto& any : kCases) any.edit(ws);  // typed into every window, not yet applied
    const Workspace before = ws;
    // Each with the system's reason: none there, no regular file.
    for (const auto& [unreadable, reason] : {std::pair{dir / "missing.sfr", std::string("No such file or directory")},
                                             std::pair{dir.path(), std::string("Is a directory")}}) {
        EXPECT_EQ(testing::NoticeText([&] { LoadTable(ws, c.method, unreadable); }),
                  Cp1251FromUtf8("Не удалось прочитать файл таблицы " + unreadable.string() + ": " + reason + "."));
        EXPECT_TRUE(ws == before) << unreadable;
    }
}

TEST_P(TableCommands, ASaveNeverReplacesAnotherTableOfTheSameSecond) {
    const Case& c = GetParam();
    TempDir dir;
    // Another table under this second's name and the next two seconds'.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(TableNameAt(c.code, now + i));
    for (const auto& name : taken) WriteAll(dir / (name + ".sfr"), "another table\r\n");
    Workspace ws = Started();
    SaveTable(ws, c.method, dir.path());
    const std::string name = ws.TableName(c.method);
    EXPECT_TRUE(IsNewName(name, c.code)) << name;
    EXPECT_EQ(std::find(taken.begin(), taken.end(), name), taken.end()) << name;
    EXPECT_EQ(ReadAll(dir / (name + ".sfr")), c.startFile());
    for (const auto& other : taken) EXPECT_EQ(ReadAll(dir / (other + ".sfr")), "another table\r\n");
}

TEST_P(TableCommands, ASaveIntoAMissingFolderFailsAfterTheNameAndTheSet) {
    const Case& c = GetParam();
    TempDir dir;
    Workspace ws = Started();
    c.edit(ws);
    const auto missing = dir / "missing";
    try {
        SaveTable(ws, c.method, missing);
        FAIL() << "a table file in a missing folder cannot be created";
    } catch (const Failure& f) {
        const std::string name = ws.TableName(c.method);
        EXPECT_TRUE(IsNewName(name, c.code)) << name;
        EXPECT_EQ(f.text(),
                  "Cannot create file \"" + (missing / (name + ".sfr")).string() + "\". No such file or directory");
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(FilesIn(dir.path()), 0u);

    // The cells went into force all the same, as a save that worked puts them.
    Workspace written = Started();
    c.edit(written);
    SaveTable(written, c.method, dir.path());
    EXPECT_EQ(c.store(ws), c.store(written));
}

// Every method with a table is a case above.
TEST(TableCommandCases, CoverEveryMethodWithATable) {
    for (const MethodInfo& m : kMethods) {
        const bool listed =
            std::any_of(std::begin(kCases), std::end(kCases), [&](const Case& c) { return c.method == m.method; });
        EXPECT_EQ(listed, m.HasTable()) << "tests/files/table_commands_test.cpp has no case for " << m.code;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTableMethod, TableCommands, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.code); });

TEST(DateShiftSave, AnUnfilledPlaceFailsBeforeWritingAndLeavesTheFaultyKeyInForce) {
    TempDir dir;
    Workspace ws = Started("05032024");
    const VigLabels before = ws.vigLabels;
    ws.vigDate.text = "9817 024";  // place 5 unfilled
    try {
        SaveTable(ws, Method::Shvg, dir.path());
        FAIL() << "an unfilled place is no digit";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "' ' is not a valid integer value");
    }
    EXPECT_EQ(FilesIn(dir.path()), 0u);
    EXPECT_TRUE(IsNewName(ws.TableName(Method::Shvg), "shvg"));
    EXPECT_EQ(ws.tables.VigKey, "9817 024");
    // The places before the failing one show their new rows, the rest their old ones.
    const int digits[] = {9, 8, 1, 7};
    for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(ws.vigLabels.rows[j], ws.tables.VigRows[std::size_t(digits[j])]);
    for (std::size_t j = 4; j < 8; ++j) EXPECT_EQ(ws.vigLabels.rows[j], before.rows[j]);
    // The key in force serves lines up to the unfilled place and fails on longer ones.
    EXPECT_EQ(KodSdvigDate(ws.tables, "abcd", ws.tables.VigKey).size(), 4u);
    EXPECT_THROW(KodSdvigDate(ws.tables, "abcde", ws.tables.VigKey), Failure);

    // A cell that was never filled to its end reads as spaces there too.
    ws.vigDate.text = "981";
    EXPECT_THROW(SaveTable(ws, Method::Shvg, dir.path()), Failure);
    EXPECT_EQ(ws.tables.VigKey, "981     ");
    EXPECT_EQ(FilesIn(dir.path()), 0u);
}

}  // namespace
}  // namespace zolvar
