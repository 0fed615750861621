#include "files/table_commands.h"

#include "core/codec.h"
#include "files/table_file.h"
#include "model/table_name.h"

namespace zolvar {

void SaveTable(Workspace& ws, Method method, const std::filesystem::path& dir) {
    std::string& name = ws.TableName(method);
    name = NewTableName(InfoOf(method).code);
    if (method == Method::Shvg) {
        ws.tables.VigKey = ws.vigDate.Value();
        VigDisplay(ws.tables, ws.vigLabels);
    }
    ApplyCells(ws, method);
    name = ClaimTableFile(dir, method, TableFileLines(ws, method), name).name;
}

void LoadTable(Workspace& ws, Method method, const std::filesystem::path& file) {
    const std::vector<std::string> lines = ReadTableFile(file, method);
    AdoptTable(ws, method, TableNameFromPath(Cp1251FromUtf8(file.string())), lines);
}

}  // namespace zolvar
