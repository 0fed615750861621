// Text files as Zolvar reads and writes them: code page 1251 lines, each written
// with CR LF. Reads take regular files only; writes are atomic, so a failed write
// never leaves half a file in place of a good one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

// A text file open for reading its lines, cut as FileLines cuts them. Only a regular
// file opens: a named pipe, a device or a folder is refused at once, never waited
// on or read without end. The file is read in chunks, so reading it costs the same
// memory whatever its size, but for a line longer than a chunk, which is held whole.
class TextFileReader {
public:
    explicit TextFileReader(const std::filesystem::path& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // False when the file could not be opened; error() tells why.
    bool opened() const { return fd_ >= 0; }
    // The system's error of the open or read that failed (EINVAL: no regular file).
    int error() const { return error_; }

    // Hands every line to onLine, in order, as a view that lasts for the call only.
    // False when a read fails (error() tells why); the lines before it were handed.
    bool ForEachLine(const std::function<void(std::string_view)>& onLine);

private:
    int fd_ = -1;
    int error_ = 0;
};

// The longest table-file line a load takes: every table line is a few hundred
// characters, so anything longer is no table file.
inline constexpr std::size_t kMaxTableLine = std::size_t{1} << 20;

enum class TableRead { Ok, Unreadable, LineTooLong };
struct TableLines {
    TableRead status = TableRead::Unreadable;
    std::vector<std::string> lines;  // at most the count asked for
    int error = 0;                   // why it is unreadable: the system's error, EINVAL for no regular file
};

// The first `count` lines of a table file, which is all a load uses; nothing past
// them is read. A line longer than kMaxTableLine among them refuses the file.
TableLines ReadTableLines(const std::filesystem::path& path, std::size_t count);

// Line `index` (0-based) of a file's lines; a line the file does not have is empty.
std::string LineOr(const std::vector<std::string>& lines, std::size_t index);

// Writes the lines, each followed by CR LF, in place of the file at path, or as a
// new file. The text goes to a file without a name in the same folder first and
// takes the target's place in one step. A replaced file keeps its mode (and owner
// and group where the process may set them); a symbolic link is written through:
// its target is replaced in the target's own folder. A hard link to the old file
// keeps the old text: an atomic replace is a new file. A file that cannot be
// written throws CannotCreateFile with the path and the system's reason; a
// read-only file is not replaced. When the file is in place but its folder cannot
// be synced, messages::SavedButNotSynced says so.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

class PendingFile;

// WriteLines a line at a time, for text of any size: the lines go to the file
// without a name as they come, through a buffer of fixed size, and take path's
// place only at Commit. A writer that goes without Commit leaves path as it was.
// Throws CannotCreateFile as WriteLines does.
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

// The same for text already in its final form (line ends included).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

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

// Writes the lines as a new file at path only if no file of that name exists (a
// link, dangling or not, counts as one): the name is claimed in one step, so two
// writers never both get it. Returns false, having written nothing, when the name
// is taken; throws CannotCreateFile when the file cannot be written.
bool CreateLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Removes the named temporary of a write under way, if there is one; safe to call
// from a signal handler. A write that starts from a file without a name needs no
// removing: the system drops such a file with the process.
void RemovePendingTemporary() noexcept;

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
}  // namespace detail

}  // namespace zolvar
