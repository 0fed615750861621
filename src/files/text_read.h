// Reading Zolvar's text files: code page 1251 lines, from regular files only, and
// the bounded read a table load takes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/fd.h"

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
    bool opened() const { return fd_.valid(); }
    // The system's error of the open or read that failed (EINVAL: no regular file).
    int error() const { return error_; }

    // Hands every line to onLine, in order, as a view that lasts for the call only.
    // False when a read fails (error() tells why); the lines before it were handed.
    bool ForEachLine(const std::function<void(std::string_view)>& onLine);

private:
    Fd fd_;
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

}  // namespace zolvar
