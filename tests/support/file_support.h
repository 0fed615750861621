// Whole files written in one call, for tests that need a file of given lines in
// place, through the same atomic writers the saves use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zolvar::testing {

// Writes the lines, each followed by CR LF, in place of the file at path or as a
// new file, as a TextFileWriter does (and throws as it does).
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Writes the lines as a new file at path only if no file of that name exists (a
// link, dangling or not, counts as one), as a NewTextFile claiming path's name.
// False, having written nothing, when the name is taken.
bool CreateLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace zolvar::testing
