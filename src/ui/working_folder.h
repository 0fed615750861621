// The working folder: where saves write and table files are looked for, and
// where a chosen or dropped file takes it.
#pragma once

#include <QString>
#include <filesystem>

namespace zolvar::ui {

// The process's current folder, or, should that have been removed under us, the
// folder it was last known to be (a save there then fails as a write does).
std::filesystem::path WorkingFolder();

// What choosing a file does to the working folder: its folder becomes it. Also for
// a file chosen another way (dropped on a window).
void FollowFolderOf(const QString& path);

}  // namespace zolvar::ui
