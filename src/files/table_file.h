// Table files (".sfr"): their names, the date-time stamp, and their text form:
// code page 1251 lines, each written with CR LF.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

inline constexpr std::string_view kTableExtension = ".sfr";
inline constexpr std::string_view kDefaultStamp = "000000000001";

// DDMMYYhhmmss of a local time, every field two digits.
std::string Stamp(const std::tm& local);
std::string StampNow();

// The 17-character table names: a method code, "_" and a stamp.
std::string DefaultTableName(std::string_view methodCode);
std::string NewTableName(std::string_view methodCode);

// The table name taken back from a chosen path (code page 1251): the 17 characters
// that end four before the end, whatever the path looks like.
std::string TableNameFromPath(std::string_view path);

// The file name of a table or ciphertext name in code page 1251, as the file
// system spells it.
std::filesystem::path FileNameOf(std::string_view cp1251Name);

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
