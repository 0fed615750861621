// Writing Zolvar's text files: code page 1251 lines, each ended with CR LF. Writes
// are atomic, so a failed write never leaves half a file in place of a good one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

class PendingFile;

// Writes lines, each followed by CR LF, in place of the file at path, or as a new
// file, for text of any size: the lines go to a file without a name in the same
// folder as they come, through a buffer of fixed size, and take path's place in
// one step only at Commit. A writer that goes without Commit leaves path as it was.
// A replaced file keeps its mode (and owner and group where the process may set
// them), its access list and its user attributes; a symbolic link is written
// through: its target is replaced in the target's own folder, and a loop of links
// is a failure. A hard link to the old file keeps the old text: an atomic replace
// is a new file. A file that cannot be written throws CannotCreateFile with the
// path and the system's reason; a read-only file is not replaced. When the file is
// in place but its folder cannot be synced, messages::SavedButNotSynced says so;
// when it is in place with less access than the old one, messages::AccessNotKept.
class TextFileWriter {
public:
    explicit TextFileWriter(const std::filesystem::path& path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Adds the line, followed by CR LF.
    void Line(std::string_view line);
    void Commit();

private:
    void Flush();

    std::unique_ptr<PendingFile> file_;
    std::string buffer_;
};

// A text file written once, as a new file without a name in the folder of path,
// that then claims names there until one is free: each claim takes the name in one
// step, so two writers never both get it. Throws CannotCreateFile when the file
// cannot be written or named.
class NewTextFile {
public:
    NewTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
    ~NewTextFile();
    NewTextFile(const NewTextFile&) = delete;
    NewTextFile& operator=(const NewTextFile&) = delete;

    // Gives the file `name` in its folder if no file (nor link) has it yet; false,
    // changing nothing, when the name is taken.
    bool Claim(const std::string& name);

private:
    std::unique_ptr<PendingFile> file_;
};

}  // namespace zolvar
