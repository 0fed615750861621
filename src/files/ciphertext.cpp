#include "files/ciphertext.h"

#include <optional>
#include <system_error>

#include "core/codec.h"
#include "core/text.h"
#include "files/messages.h"
#include "files/table_file.h"
#include "files/text_file.h"
#include "model/table_name.h"

namespace zolvar {
namespace {

// The name of a table file in dir that holds the table in force, written when
// there is none yet. A table file that already holds it is left alone, and one
// that is missing is written. A file of another table under the name is left alone
// too, and so is any name that is not a bare table name of the method (one taken
// from a path elsewhere, or from another method's file): the table in force goes
// under a new stamped name in dir, as the settings window's own save would name it.
std::string TableFileInForce(Workspace& ws, Method method, const std::filesystem::path& dir) {
    const std::string inForce = Trim(ws.TableName(method));
    std::optional<std::string> wanted;
    if (IsTableNameOf(inForce, InfoOf(method).code)) wanted = inForce;
    const ClaimedTable claimed = ClaimTableFile(dir, method, TableFileLines(ws, method), wanted);
    if (claimed.name != inForce) ws.TableName(method) = claimed.name;
    if (claimed.written) ApplyCells(ws, method);
    return claimed.name;
}

// Whether a base name leads out of the working folder: from the root, or up
// through "..". A folder inside it is fine.
bool LeavesFolder(std::string_view base) {
    const std::filesystem::path path(std::string{base});
    if (path.is_absolute() || base.front() == '/') return true;
    for (const auto& part : path)
        if (part == "..") return true;
    return false;
}

}  // namespace

std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     const std::vector<std::string>& lines, const std::filesystem::path& dir) {
    const std::string_view baseName = TrimView(base);
    if (baseName.empty()) throw messages::NoFileName();
    if (baseName.find('\0') != std::string_view::npos) throw messages::BaseNameCharacter(0);
    if (LeavesFolder(baseName)) throw messages::BaseNameOutsideFolder();
    const std::string_view trimmedMethod = TrimView(methodText);
    if (trimmedMethod.empty()) throw messages::NoMethod();
    const MethodInfo* info = MethodByEntry(trimmedMethod);
    if (!info) return {};
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\x1A') != std::string::npos) throw messages::EndOfFileInLine(i + 1);

    const std::string tableName =
        info->method == Method::Shkt ? DefaultTableName(info->code) : TableFileInForce(ws, info->method, dir);

    std::string fileName(baseName);
    fileName += '_';
    fileName += tableName;
    fileName += kCiphertextExtension;
    const std::filesystem::path file = std::filesystem::absolute(dir / FileNameOf(fileName));
    WriteLines(file, lines);
    return file;
}

void CheckBaseName(std::string_view utf8) {
    if (const auto nul = utf8.find('\0'); nul != std::string_view::npos) throw messages::BaseNameCharacter(0);
    if (const auto c = FirstWithoutCp1251(utf8)) throw messages::BaseNameCharacter(*c);
}

CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir) {
    std::error_code ec;
    // A folder is no file at all; a pipe or a device is one that cannot be read.
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        throw messages::FileNotFound(path);
    if (path.filename().extension().string() != kCiphertextExtension) throw messages::NotACiphertextFile();
    auto ciphertext = ReadLines(path);
    if (!ciphertext) throw messages::UnreadableFile(path);

    CiphertextOpened opened;
    const std::string tableName = TableNameFromPath(Cp1251FromUtf8(path.string()));
    const MethodInfo* info = MethodByCode(Copy(tableName, 1, 4));
    if (info && info->method != Method::Shkt) {
        const std::filesystem::path tableFile = TableFilePath(dir, tableName);
        if (!std::filesystem::exists(tableFile, ec)) throw messages::TableNotFound(tableFile);
        AdoptTable(ws, info->method, tableName, ReadTableFile(tableFile, info->method));
    }
    if (info) opened.method = info->method;
    opened.lines = std::move(*ciphertext);
    return opened;
}

}  // namespace zolvar
