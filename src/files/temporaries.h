// The named temporaries a write falls back on where the system has no files
// without a name: fresh names for them, the removal of those a stopped save left
// behind, and the removal of those under way from a signal handler.
#pragma once

#include <filesystem>
#include <string>

namespace zolvar {

// Removes the named temporaries of the writes under way, on every thread, if
// there are any; safe to call from a signal handler. A write that starts from a
// file without a name needs no removing: the system drops such a file with the
// process.
void RemovePendingTemporary() noexcept;

// A short name no other file in the folder has: never longer than the target's
// limit, and never the same twice, so a leftover cannot block a later write.
std::string TemporaryName();

// Removes from the open folder `dir` the temporaries our own saves left there when
// they were stopped between writing and renaming: the user's regular files of
// exactly the form TemporaryName gives, untouched for an hour. Nothing else.
void RemoveStaleTemporaries(int dir);

// The named temporary of one save while it is under way: what
// RemovePendingTemporary removes until it is forgotten. Each save holds its own,
// so saves on several threads at once are all known.
class PendingTemporary {
public:
    PendingTemporary() = default;
    ~PendingTemporary();
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

    // The temporary `name` in `dir` is under way, in place of any noted before.
    void Note(const std::filesystem::path& dir, const std::string& name);
    // It is gone: renamed, or removed by the save itself.
    void Forget() noexcept;

private:
    int slot_ = -1;  // none: nothing noted, or no slot was free
};

}  // namespace zolvar
