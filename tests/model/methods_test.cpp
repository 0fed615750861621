#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/codec.h"
#include "core/text.h"
#include "model/methods.h"
#include "model/table_name.h"
#include "model/workspace.h"

namespace zolvar {
namespace {

// The list is the one place a method is written down: a row forgotten, repeated
// or half filled in shows here rather than as a wrong window or file later.
TEST(MethodList, EveryMethodHasOneCompleteRow) {
    std::set<std::string_view> codes, entries;
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        const Method method = static_cast<Method>(i);
        const MethodInfo& info = InfoOf(method);
        EXPECT_EQ(info.method, method) << i;
        EXPECT_EQ(&kMethods[i], &info) << "the list's order is the enumeration's";
        EXPECT_TRUE(IsTableNameOf(DefaultTableName(info.code), info.code)) << info.code;
        EXPECT_TRUE(codes.insert(info.code).second) << info.code;
        EXPECT_TRUE(entries.insert(info.entry).second) << info.code;
        EXPECT_FALSE(info.summary.empty() || info.summaryRu.empty()) << info.code;
        // A table has a form the analysis breaks and the tests draw; no table, none.
        EXPECT_EQ(info.form != TableForm::None, info.HasTable()) << info.code;
        EXPECT_TRUE(info.routine && info.linesRoutine && info.uncarried) << info.code;
        // A table is set, written and read back, or not there at all.
        const bool table = info.set && info.tableFile && info.load;
        EXPECT_EQ(table, info.HasTable()) << info.code;
        if (!info.HasTable()) {
            EXPECT_FALSE(info.enter || info.saveSet || info.checkTableFile || info.nameAfterTable) << info.code;
        }
    }
}

// The help page says what each method does, in a section headed by its entry.
TEST(MethodList, EveryMethodHasItsSectionInTheHelpPage) {
    std::ifstream file(ZOLVAR_HELP_PAGE);
    ASSERT_TRUE(file) << ZOLVAR_HELP_PAGE;
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& m : kMethods) {
        std::string heading(m.entry);
        heading[0] = UpperChar(heading[0]);
        EXPECT_NE(page.find("<h3>" + Utf8FromCp1251(heading) + "</h3>"), std::string::npos)
            << "resources/help/index.html has no section for " << m.code;
    }
}

TEST(MethodList, FindsAMethodByItsCodeOrItsExactEntry) {
    for (const auto& m : kMethods) {
        EXPECT_EQ(MethodByCode(m.code), &m);
        EXPECT_EQ(MethodByEntry(m.entry), &m);
    }
    EXPECT_EQ(MethodByCode("SHKT"), nullptr);
    EXPECT_EQ(MethodByEntry(" " + std::string(kMethods[0].entry)), nullptr);
    EXPECT_EQ(MethodByCode(""), nullptr);
}

TEST(MethodList, EveryTableFileHasTheLinesTheLoadReads) {
    Workspace ws;
    Enter(ws, "05032024");
    for (const auto& m : kMethods) EXPECT_EQ(TableFileLines(ws, m.method).size(), m.tableLines) << m.code;
}

}  // namespace
}  // namespace zolvar
