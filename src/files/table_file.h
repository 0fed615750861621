// Table files (".sfr") on disk: where a table name's file lies and the name taken
// back from a chosen path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/methods.h"

namespace zolvar {

inline constexpr std::string_view kTableExtension = ".sfr";

// The table name taken back from a chosen path (code page 1251): the
// kTableNameLength characters before the extension's four, whatever the path
// looks like.
std::string TableNameFromPath(std::string_view path);

// The table file of a table name (code page 1251) in dir.
std::filesystem::path TableFilePath(const std::filesystem::path& dir, std::string_view tableName);

// The file name of a table or ciphertext name in code page 1251, as the file
// system spells it.
std::filesystem::path FileNameOf(std::string_view cp1251Name);

// How a table file that cannot be read is reported: it throws, given the file and
// the system's error number.
using UnreadableTableReport = void (*)(const std::filesystem::path& file, int error);
[[noreturn]] void ThrowUnreadableTable(const std::filesystem::path& file, int error);  // messages::UnreadableTable

// A table file's lines as the method's load uses them (see ReadTableLines). A file
// with a line too long for a table throws messages::TableLineTooLong; one that
// cannot be read goes to unreadable.
std::vector<std::string> ReadTableFile(const std::filesystem::path& path, Method method,
                                       UnreadableTableReport unreadable = ThrowUnreadableTable);

// Whether the table file at path loads as exactly these lines.
bool HoldsTable(const std::filesystem::path& path, const std::vector<std::string>& lines);

struct ClaimedTable {
    std::string name;      // the table name the file has
    bool written = false;  // false: a file of that name already held the table
};

// Writes the table file of lines, a table of the method, into dir, never in place
// of another table: under `wanted` when that name is free or already holds these
// lines, or else under the stamp of this second or of the first later second whose
// name is free or holds them. The name is claimed in one step, so a save in the same
// second, by this run or another, never replaces it. A file that cannot be written
// throws CannotCreateFile.
ClaimedTable ClaimTableFile(const std::filesystem::path& dir, Method method, const std::vector<std::string>& lines,
                            const std::optional<std::string>& wanted = std::nullopt);

}  // namespace zolvar
