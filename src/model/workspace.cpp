#include "model/workspace.h"

#include "model/table_name.h"

namespace zolvar {

Workspace::Workspace() {
    for (const auto& m : kMethods) TableName(m.method) = DefaultTableName(m.code);
}

void Enter(Workspace& ws, const std::string& dateKey) {
    for (const auto& m : kMethods) {
        if (m.enter)
            m.enter(ws, dateKey);
        else
            ApplyCells(ws, m.method);
    }
}

void ApplyCells(Workspace& ws, Method method) {
    if (const auto set = InfoOf(method).set) set(ws);
}

std::vector<std::string> TableFileLines(const Workspace& ws, Method method) {
    const auto tableFile = InfoOf(method).tableFile;
    return tableFile ? tableFile(ws.tables) : std::vector<std::string>();
}

std::size_t TableFileLineCount(Method method) { return InfoOf(method).tableLines; }

void LoadTableLines(Workspace& ws, Method method, const std::vector<std::string>& lines) {
    const MethodInfo& info = InfoOf(method);
    if (!info.HasTable()) return;
    info.load(ws, lines);
    ApplyCells(ws, method);
}

void AdoptTable(Workspace& ws, Method method, std::string_view name, const std::vector<std::string>& lines) {
    if (InfoOf(method).nameAfterTable) {
        LoadTableLines(ws, method, lines);
        ws.TableName(method) = name;
        return;
    }
    ws.TableName(method) = name;
    LoadTableLines(ws, method, lines);
}

void AdoptFoundTable(Workspace& ws, Method method, std::string_view name, const std::vector<std::string>& lines) {
    AdoptTable(ws, method, name, lines);
    if (const auto show = InfoOf(method).showFound) show(ws);
}

}  // namespace zolvar
