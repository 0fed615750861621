// The settings windows' "Сохранить" and "Загрузить", without windows: what they do
// to the workspace and to the table files in the working folder.
#pragma once

#include <filesystem>
#include <string>

#include "model/translate.h"
#include "model/workspace.h"

namespace zolvar {

// "Сохранить": a new stamped table name (shown at once), the method's Set, and the
// table file written into dir under that name. The date-shift cipher first takes
// its key from the date cell and runs the display step, which fails on an unfilled
// place before anything is written. A file that cannot be written throws
// CannotCreateFile; the name and the Set stay done.
void SaveTable(Workspace& ws, Method method, const std::filesystem::path& dir);

// "Загрузить" of a chosen file (path as the file system spells it): its lines into
// the cells, the table name taken from the path, the Set. For the date-shift
// cipher: the first line becomes the key, the display step runs (a bad key fails
// there, leaving the name as it was), then the name and VigSet.
// A file that cannot be opened or read changes nothing and returns false: the
// caller says so (UnreadableTableMessage).
bool LoadTable(Workspace& ws, Method method, const std::filesystem::path& file);

// The message for a table file that could not be read (code page 1251).
std::string UnreadableTableMessage(const std::filesystem::path& file);

}  // namespace zolvar
