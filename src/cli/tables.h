// The tables the companion tool works with: the workspace as "Вход" leaves it,
// with a table file loaded the way the method's settings window loads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/workspace.h"

namespace zolvar::cli {

// key (code page 1251) replaces today's date as the date-shift key.
Workspace EnteredWorkspace(const std::optional<std::string>& key);

// Loads the table file at path (as given on the command line) into the method's
// cells and applies them, its name taken from the path as a settings window's load
// takes it; only the lines the load uses are read. A file that cannot be read, or
// is no regular file, is a failure here, and one with a line too long for a table
// a message: the tool must not go on with an empty table the user did not ask for.
void LoadTableFile(Workspace& ws, Method method, const std::string& path);

// The lines of the table file the method's settings window saves right after start.
std::vector<std::string> DefaultTableFile(Method method, const std::optional<std::string>& key);

}  // namespace zolvar::cli
