#include "cli/tables.h"

#include <cerrno>
#include <cstring>

#include "cli/language.h"
#include "core/codec.h"
#include "core/failure.h"
#include "files/messages.h"
#include "files/table_file.h"
#include "files/text_read.h"

namespace zolvar::cli {

Workspace EnteredWorkspace(const std::optional<std::string>& key) {
    Workspace ws;
    Enter(ws, VigKeyToday());
    // The key is taken as given, unchecked, the way the store takes every key: a
    // bad one fails only the lines that reach its bad place.
    if (key) ws.tables.VigKey = *key;
    return ws;
}

void LoadTableFile(Workspace& ws, Method method, const std::string& path) {
    TableLines read = ReadTableLines(path, TableFileLineCount(method));
    if (read.status == TableRead::LineTooLong) throw messages::TableLineTooLong(path);
    if (read.status != TableRead::Ok)
        throw messages::CannotOpenFile(path,
                                       read.error == EINVAL ? Tr("Not a regular file") : std::strerror(read.error));
    AdoptTable(ws, method, TableNameFromPath(Cp1251FromUtf8(path)), read.lines);
}

std::vector<std::string> DefaultTableFile(Method method, const std::optional<std::string>& key) {
    return TableFileLines(EnteredWorkspace(key), method);
}

}  // namespace zolvar::cli
