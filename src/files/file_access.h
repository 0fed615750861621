// What a replacing save gives the new file beyond its text: the old file's mode,
// its access list and its user attributes, or less access than the old file had
// where they cannot all be kept, never more.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace zolvar {

struct CarriedAccess {
    int failed = 0;   // the mode could not be set: the save must not go on
    int notKept = 0;  // the system's reason the list or an attribute was lost
};

// Gives the new file `fd` the mode `mode` and the access list and "user."
// attributes of the file at `old`, and nothing a folder's default access list gave
// it: it ends with exactly the old file's access. Where the list cannot be kept,
// the file gets the mode that gives no one more than the list did (the group no
// more than its entry and the mask, named users and groups nothing) and notKept
// says why. A file system without attributes has nothing to keep.
CarriedAccess CarryAccess(int fd, const std::filesystem::path& old, mode_t mode);

}  // namespace zolvar
