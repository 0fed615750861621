// Table files (".sfr") on disk: where a table name's file lies and the name taken
// back from a chosen path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zolvar {

inline constexpr std::string_view kTableExtension = ".sfr";

// The table name taken back from a chosen path (code page 1251): the 17 characters
// that end four before the end, whatever the path looks like.
std::string TableNameFromPath(std::string_view path);

// The table file of a table name (code page 1251) in dir.
std::filesystem::path TableFilePath(const std::filesystem::path& dir, std::string_view tableName);

// The file name of a table or ciphertext name in code page 1251, as the file
// system spells it.
std::filesystem::path FileNameOf(std::string_view cp1251Name);

}  // namespace zolvar
