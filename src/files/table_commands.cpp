#include "files/table_commands.h"

#include "core/codec.h"
#include "files/table_file.h"
#include "model/table_name.h"

namespace zolvar {

namespace {
// A table is one small step: asked once, with nothing or everything done.
void GoOnOrStop(const Progress& progress) {
    if (progress && !progress(0, 1)) throw Cancelled{};
}
}  // namespace

void SaveTable(Workspace& ws, Method method, const std::filesystem::path& dir, const Progress& progress) {
    std::string& name = ws.TableName(method);
    name = NewTableName(InfoOf(method).code);
    if (const auto saveSet = InfoOf(method).saveSet)
        saveSet(ws);
    else
        ApplyCells(ws, method);
    GoOnOrStop(progress);
    name = ClaimTableFile(dir, method, TableFileLines(ws, method), name).name;
}

void LoadTable(Workspace& ws, Method method, const std::filesystem::path& file, const Progress& progress) {
    const std::vector<std::string> lines = ReadTableFile(file, method);
    GoOnOrStop(progress);
    AdoptTable(ws, method, TableNameFromPath(Cp1251FromUtf8(file.string())), lines);
}

}  // namespace zolvar
