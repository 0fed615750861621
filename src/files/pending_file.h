// The atomic writer under the text files: a finished file in the target's folder
// that takes the target's place, or claims a free name, in one step.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "files/fd.h"
#include "files/temporaries.h"

namespace zolvar {

// A finished file in the target's folder, waiting to be given the target's name.
// It has no name at all where the system allows (a write cut short leaves nothing
// behind), and otherwise a short temporary one that is removed on failure.
class PendingFile {
public:
    // Throws CannotCreateFile (reporting `shown`) when the file cannot be made.
    // replaced is the file it is to replace, whose mode, owner and group, access
    // list and user attributes it takes.
    PendingFile(const std::filesystem::path& target, const std::filesystem::path& shown,
                const struct stat* replaced = nullptr);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // More of the text.
    void Append(std::string_view bytes);
    // The text, and the mode, owner and group, access list and user attributes of
    // the file it replaces, on disk.
    void Seal();
    // Takes the target's place, replacing what is there. Where the old file's
    // access list or attributes could not be kept, the file is in place with less
    // access and messages::AccessNotKept says so.
    void Replace();
    // Takes `name` in its folder only if it is free; false when it is taken.
    bool Claim(const std::string& name);

private:
    void OpenFolder();
    void OpenNamedTemporary();
    int KeepOwners();
    std::string Name() const { return target_.filename().string(); }
    int MoveOnto(const std::string& name);
    int LinkTo(const std::string& name);
    std::string LinkUnderFreshName();
    void SyncFolder();

    std::filesystem::path target_, shown_, dirPath_;
    Fd dir_;
    Fd fd_;
    std::string temp_;          // the temporary name, while there is one
    PendingTemporary pending_;  // temp_, for a signal handler to remove
    bool claimed_ = false;      // the temporary was renamed to the name it claimed
    struct stat replaced_ {};
    bool replacing_ = false;
    int accessNotKept_ = 0;  // why the old file's access list or attributes were lost
    int groupNotKept_ = 0;   // why the old file's group was lost
};

// The file that is to take path's place, in the folder of the file path leads to
// (through the user's own symbolic links only). Throws CannotCreateFile, naming
// path, when an existing file there may not be replaced.
std::unique_ptr<PendingFile> ReplacingFile(const std::filesystem::path& path);

namespace detail {
// Writes after this call may (true, the default) or may not start from a file
// without a name. Lets the tests check the named temporary that file systems
// without unnamed files get.
void UseUnnamedFiles(bool allowed);
// Makes every hard link fail with EPERM (true) as FAT and exFAT do, or not (false,
// the default), so the tests can check that saves work without links.
void RefuseLinks(bool refused);
// Makes every sync of a folder after a rename fail with error (0: none, the default).
void FailFolderSyncs(int error);
// Makes every setting or removing of an extended attribute (an access list
// included) on a replacing file fail with error (0: none, the default).
void FailAttributeCopies(int error);
}  // namespace detail

}  // namespace zolvar
