#include "cli/tables.h"

#include <cerrno>
#include <cstring>

#include "cli/usage_errors.h"
#include "core/codec.h"
#include "core/failure.h"
#include "core/messages.h"
#include "files/table_file.h"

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
    const auto cannotOpen = [](const std::filesystem::path& file, int error) {
        throw messages::CannotOpenFile(file, error == EINVAL ? NotARegularFile() : messages::EnglishReason(error));
    };
    AdoptTable(ws, method, TableNameFromPath(Cp1251FromUtf8(path)), ReadTableFile(path, method, cannotOpen));
}

std::vector<std::string> DefaultTableFile(Method method, const std::optional<std::string>& key) {
    return TableFileLines(EnteredWorkspace(key), method);
}

}  // namespace zolvar::cli
