// The named temporaries a write falls back on where the system has no files
// without a name: fresh names for them, the removal of those a stopped save left
// behind, and the removal of the one under way from a signal handler.
#pragma once

#include <filesystem>
#include <string>

namespace zolvar {

// Removes the named temporary of a write under way, if there is one; safe to call
// from a signal handler. A write that starts from a file without a name needs no
// removing: the system drops such a file with the process.
void RemovePendingTemporary() noexcept;

// A short name no other file in the folder has: never longer than the target's
// limit, and never the same twice, so a leftover cannot block a later write.
std::string TemporaryName();

// Removes from the open folder `dir` the temporaries our own saves left there when
// they were stopped between writing and renaming: the user's regular files of
// exactly the form TemporaryName gives, untouched for an hour. Nothing else.
void RemoveStaleTemporaries(int dir);

// The named temporary `name` in `dir` is under way (Note) or gone, renamed or
// removed (Forget): what RemovePendingTemporary removes.
void NotePendingTemporary(const std::filesystem::path& dir, const std::string& name);
void ForgetPendingTemporary() noexcept;

}  // namespace zolvar
