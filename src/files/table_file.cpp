#include "files/table_file.h"

#include <ctime>
#include <string>

#include "core/codec.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/text.h"
#include "files/ciphertext.h"
#include "files/text_read.h"
#include "files/text_write.h"
#include "model/table_name.h"
#include "model/workspace.h"

namespace zolvar {

std::string TableNameFromPath(std::string_view path) {
    // Both kinds of file end in an extension of four characters.
    static_assert(kTableExtension.size() == kCiphertextExtension.size());
    const auto before = static_cast<long long>(kTableExtension.size() + kTableNameLength);
    const long long from = static_cast<long long>(path.size()) - before + 1;
    return Copy(path, from, static_cast<long long>(kTableNameLength));
}

std::filesystem::path FileNameOf(std::string_view cp1251Name) {
    return std::filesystem::path(Utf8FromCp1251(cp1251Name));
}

std::filesystem::path TableFilePath(const std::filesystem::path& dir, std::string_view tableName) {
    std::string name(tableName);
    name += kTableExtension;
    return dir / FileNameOf(name);
}

void ThrowUnreadableTable(const std::filesystem::path& file, int error) {
    throw messages::UnreadableTable(file, error);
}

std::vector<std::string> ReadTableFile(const std::filesystem::path& path, Method method,
                                       UnreadableTableReport unreadable) {
    TableLines read = ReadTableLines(path, TableFileLineCount(method));
    if (read.status == TableRead::LineTooLong) throw messages::TableLineTooLong(path);
    if (read.status != TableRead::Ok) unreadable(path, read.error);
    return std::move(read.lines);
}

bool HoldsTable(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    const TableLines read = ReadTableLines(path, lines.size());
    if (read.status != TableRead::Ok) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (LineOr(read.lines, i) != lines[i]) return false;
    return true;
}

ClaimedTable ClaimTableFile(const std::filesystem::path& dir, Method method, const std::vector<std::string>& lines,
                            const std::optional<std::string>& wanted) {
    if (const auto check = InfoOf(method).checkTableFile) check(lines);
    // A name is ours when its file holds this table already, or when we create its
    // file; a file of another table under it sends us on. The new file is written
    // once, when first needed, and offered each name in turn.
    std::optional<NewTextFile> created;
    const auto claim = [&](const std::string& name) -> std::optional<ClaimedTable> {
        const std::filesystem::path file = TableFilePath(dir, name);
        if (HoldsTable(file, lines)) return ClaimedTable{name, false};
        if (!created) created.emplace(file, lines);
        if (created->Claim(file.filename().string())) return ClaimedTable{name, true};
        // Taken a moment ago, perhaps by a save of this same table.
        if (HoldsTable(file, lines)) return ClaimedTable{name, false};
        return std::nullopt;
    };
    if (wanted)
        if (auto claimed = claim(*wanted)) return *claimed;
    // A day of seconds is more than any folder holds names of one method for; past
    // it, the folder is not one to write tables into.
    constexpr int kSecondsTried = 24 * 60 * 60;
    const std::time_t now = std::time(nullptr);
    for (int ahead = 0; ahead < kSecondsTried; ++ahead) {
        const std::string name = TableNameAt(InfoOf(method).code, now + ahead);
        if (wanted && name == *wanted) continue;
        if (auto claimed = claim(name)) return *claimed;
    }
    throw messages::NoFreeTableName(Cp1251FromUtf8(TableFilePath(dir, TableNameAt(InfoOf(method).code, now)).string()));
}

}  // namespace zolvar
