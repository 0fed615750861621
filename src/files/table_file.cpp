#include "files/table_file.h"

#include <string>

#include "core/codec.h"
#include "core/text.h"

namespace zolvar {

std::string TableNameFromPath(std::string_view path) {
    return Copy(path, static_cast<long long>(path.size()) - 20, 17);
}

std::filesystem::path FileNameOf(std::string_view cp1251Name) {
    return std::filesystem::path(Utf8FromCp1251(cp1251Name));
}

std::filesystem::path TableFilePath(const std::filesystem::path& dir, std::string_view tableName) {
    std::string name(tableName);
    name += kTableExtension;
    return dir / FileNameOf(name);
}

}  // namespace zolvar
