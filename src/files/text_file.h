// Text files as Zolvar reads and writes them: code page 1251 lines, each written
// with CR LF, replaced atomically so a failed write never leaves half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

// The lines of a text file as the table files are read (see FileLines). nullopt
// when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);

// What a table-file reader sees: a missing or unreadable file reads as no lines.
std::vector<std::string> ReadTableFile(const std::filesystem::path& path);

// Line `index` (0-based) of a file's lines; a line the file does not have is empty.
std::string LineOr(const std::vector<std::string>& lines, std::size_t index);

// Writes the lines, each followed by CR LF, to a temporary file beside the target
// and renames it over the target, so a failed write never leaves a half-written
// file in place of a good one. A file that cannot be written throws
// CannotCreateFile with the path and the system's reason.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The same for text already in its final form (line ends included).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zolvar
