#include <gtest/gtest.h>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "model/workspace.h"

namespace zolvar {
namespace {

TEST(WorkspaceEnter, FillsTheStoreWithTheDefaultTables) {
    Workspace ws;
    EXPECT_TRUE(ws.tables.BaseAlphabet.empty());
    Enter(ws, "05032024");
    EXPECT_EQ(ws.tables.BaseAlphabet, kBaseAlphabet);
    EXPECT_EQ(ws.tables.TripletCodes.size(), 309u);
    EXPECT_EQ(ws.tables.GrekRows[0].size(), 11u);
    EXPECT_EQ(ws.tables.GrekRows[9].size(), 4u);
    EXPECT_EQ(ws.tables.SdvigAlphabet.size(), 103u);
    EXPECT_EQ(ws.tables.VigKey, "05032024");
    EXPECT_EQ(ws.vigDate.Value(), "05032024");
    EXPECT_EQ(ws.vigLabels.alphabet, kBaseAlphabet);
    EXPECT_EQ(ws.vigLabels.rows[1], ws.tables.VigRows[5]);
    EXPECT_EQ(ws.tables.Kn3Codes.size(), 309u);
    EXPECT_EQ(ws.TableName(Method::Trpl), "trpl_000000000001");
    EXPECT_EQ(ws.TableName(Method::Shkt), "shkt_000000000001");
}

// A load leaves the date cell as it was, so that the key typed there is what a
// save writes. A table a crack found is the user's new choice: the cells show it
// whole, the date cell its key, and a save writes that key.
TEST(WorkspaceTables, ATableFoundIsShownWholeWhereALoadLeavesTheDateCell) {
    Workspace ws;
    Enter(ws, "05032024");
    AdoptTable(ws, Method::Shvg, "shvg_010101000000", {"27081993"});
    EXPECT_EQ(ws.tables.VigKey, "27081993");
    EXPECT_EQ(ws.vigDate.Value(), "05032024");
    AdoptFoundTable(ws, Method::Shvg, "shvg_020202000000", {"16122026"});
    EXPECT_EQ(ws.tables.VigKey, "16122026");
    EXPECT_EQ(ws.vigDate.Value(), "16122026");
    EXPECT_EQ(ws.TableName(Method::Shvg), "shvg_020202000000");
    // The other methods' found tables are what a load makes of them.
    Workspace loaded, found;
    Enter(loaded, "05032024");
    Enter(found, "05032024");
    std::vector<std::string> lines = TableFileLines(loaded, Method::Shsd);
    std::swap(lines[0][0], lines[0][1]);
    AdoptTable(loaded, Method::Shsd, "shsd_010101000000", lines);
    AdoptFoundTable(found, Method::Shsd, "shsd_010101000000", lines);
    EXPECT_EQ(found.tables.SdvigAlphabet, loaded.tables.SdvigAlphabet);
    EXPECT_EQ(found.sdvig, loaded.sdvig);
}

TEST(WorkspaceTables, EveryTableComesBackFromItsFileLines) {
    Workspace saved;
    Enter(saved, "05032024");
    // Make every table differ from the default.
    saved.triplet[0] = "QQQ";
    saved.grek[0] = "#";
    SdvigLeft(saved.tables, saved.sdvig);
    saved.kniga[2][102] = "999";
    for (const auto m : {Method::Trpl, Method::Grkv, Method::Knsh}) ApplyCells(saved, m);
    saved.tables.VigKey = "11111111";

    for (const auto& m : kMethods) {
        if (m.method == Method::Shkt) continue;
        Workspace loaded;
        Enter(loaded, "01012000");
        LoadTableLines(loaded, m.method, TableFileLines(saved, m.method));
        EXPECT_EQ(TableFileLines(loaded, m.method), TableFileLines(saved, m.method)) << m.code;
    }
}

TEST(WorkspaceTables, ADateShiftFileWithABadKeyFailsTheDisplayStep) {
    Workspace ws;
    Enter(ws, "05032024");
    EXPECT_THROW(LoadTableLines(ws, Method::Shvg, {"0503"}), Failure);
    EXPECT_EQ(ws.tables.VigKey, "0503");  // the key in force is the loaded one
}

}  // namespace
}  // namespace zolvar
