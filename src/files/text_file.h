// Text files as Zolvar reads and writes them: code page 1251 lines, each written
// with CR LF. Reads take regular files only; writes are atomic, so a failed write
// never leaves half a file in place of a good one.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

// The lines of a text file as the table files are read (see FileLines). nullopt
// when the file cannot be opened or read, or is not a regular file: a named pipe,
// a device or a folder is refused at once, never waited on or read without end.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);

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
// read-only file is not replaced.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The same for text already in its final form (line ends included).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

class PendingFile;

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
}  // namespace detail

}  // namespace zolvar
