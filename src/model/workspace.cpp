#include "model/workspace.h"

#include "model/table_name.h"

namespace zolvar {

Workspace::Workspace() {
    for (const auto& m : kMethods) TableName(m.method) = DefaultTableName(m.code);
}

void Enter(Workspace& ws, const std::string& dateKey) {
    TripletSet(ws.tables, ws.triplet);
    GrekSet(ws.tables, ws.grek);
    SdvigSet(ws.tables, ws.sdvig);
    ws.tables.VigKey = dateKey;
    ws.vigDate.text = dateKey;
    VigSet(ws.tables);
    VigDisplay(ws.tables, ws.vigLabels);
    KnSet(ws.tables, ws.kniga);
}

void ApplyCells(Workspace& ws, Method method) {
    switch (method) {
        case Method::Shkt: return;
        case Method::Trpl: return TripletSet(ws.tables, ws.triplet);
        case Method::Grkv: return GrekSet(ws.tables, ws.grek);
        case Method::Shsd: return SdvigSet(ws.tables, ws.sdvig);
        case Method::Shvg: return VigSet(ws.tables);
        case Method::Knsh: return KnSet(ws.tables, ws.kniga);
    }
}

std::vector<std::string> TableFileLines(const Workspace& ws, Method method) {
    switch (method) {
        case Method::Shkt: break;
        case Method::Trpl: return TripletTableFile(ws.tables);
        case Method::Grkv: return GrekTableFile(ws.tables);
        case Method::Shsd: return SdvigTableFile(ws.tables);
        case Method::Shvg: return VigTableFile(ws.tables);
        case Method::Knsh: return KnTableFile(ws.tables);
    }
    return {};
}

std::size_t TableFileLineCount(Method method) {
    switch (method) {
        case Method::Shkt: return 0;
        case Method::Trpl:
        case Method::Grkv:
        case Method::Shsd:
        case Method::Shvg: return 1;
        case Method::Knsh: return 3;
    }
    return 0;
}

void LoadTableLines(Workspace& ws, Method method, const std::vector<std::string>& lines) {
    switch (method) {
        case Method::Shkt: return;
        case Method::Trpl: TripletLoadFile(lines, ws.triplet); break;
        case Method::Grkv: GrekLoadFile(lines, ws.grek); break;
        case Method::Shsd: SdvigLoadFile(lines, ws.sdvig); break;
        case Method::Shvg:
            VigLoadFile(lines, ws.tables);
            VigDisplay(ws.tables, ws.vigLabels);
            break;
        case Method::Knsh: KnLoadFile(lines, ws.kniga); break;
    }
    ApplyCells(ws, method);
}

void AdoptTable(Workspace& ws, Method method, std::string_view name, const std::vector<std::string>& lines) {
    if (method == Method::Shvg) {
        LoadTableLines(ws, method, lines);
        ws.TableName(method) = name;
        return;
    }
    ws.TableName(method) = name;
    LoadTableLines(ws, method, lines);
}

}  // namespace zolvar
