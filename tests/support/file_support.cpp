#include "support/file_support.h"

#include "files/text_write.h"

namespace zolvar::testing {

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    TextFileWriter writer(path);
    for (const auto& line : lines) writer.Line(line);
    writer.Commit();
}

bool CreateLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return NewTextFile(path, lines).Claim(path.filename().string());
}

}  // namespace zolvar::testing
