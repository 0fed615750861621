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
