#include "files/table_commands.h"

#include "core/codec.h"
#include "files/table_file.h"

namespace zolvar {

void SaveTable(Workspace& ws, Method method, const std::filesystem::path& dir) {
    std::string& name = ws.TableName(method);
    name = NewTableName(InfoOf(method).code);
    if (method == Method::Shvg) {
        ws.tables.VigKey = ws.vigDate.Value();
        VigDisplay(ws.tables, ws.vigLabels);
    }
    ApplyCells(ws, method);
    std::string fileName = name;
    fileName += kTableExtension;
    WriteLines(dir / FileNameOf(fileName), TableFileLines(ws, method));
}

bool LoadTable(Workspace& ws, Method method, const std::filesystem::path& file) {
    const auto lines = ReadLines(file);
    if (!lines) return false;
    const std::string name = TableNameFromPath(Cp1251FromUtf8(file.string()));
    if (method == Method::Shvg) {
        // The key goes into force first; the name follows only a key that displays.
        LoadTableLines(ws, method, *lines);
        ws.TableName(method) = name;
        return true;
    }
    ws.TableName(method) = name;
    LoadTableLines(ws, method, *lines);
    return true;
}

std::string UnreadableTableMessage(const std::filesystem::path& file) {
    return Cp1251FromUtf8("Не удалось прочитать файл таблицы " + file.string());
}

}  // namespace zolvar
