// The settings windows' "Сохранить" and "Загрузить", without windows: what they do
// to the workspace and to the table files in the working folder.
#pragma once

#include <filesystem>

#include "core/progress.h"
#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar {

// "Сохранить": a new stamped table name (shown at once), the method's Set, and the
// table file written into dir under that name, or under the next free second's
// when another table has it (see ClaimTableFile). The date-shift cipher first
// takes its key from the date cell and runs the display step, which fails on an
// unfilled place before anything is written. A file that cannot be written throws
// CannotCreateFile; the name and the Set stay done. A progress that says stop
// before the write throws Cancelled, and leaves what a failed write leaves.
void SaveTable(Workspace& ws, Method method, const std::filesystem::path& dir, const Progress& progress = {});

// "Загрузить" of a chosen file (path as the file system spells it): its lines into
// the cells, the table name taken from the path, the Set (see AdoptTable). A file
// that cannot be read, or is no table file, changes nothing and throws a Notice
// (see ReadTableFile). A progress that says stop after the read throws Cancelled,
// and changes nothing either.
void LoadTable(Workspace& ws, Method method, const std::filesystem::path& file, const Progress& progress = {});

}  // namespace zolvar
