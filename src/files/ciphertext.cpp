#include "files/ciphertext.h"

#include <system_error>

#include "core/codec.h"
#include "core/text.h"
#include "files/messages.h"
#include "files/table_file.h"
#include "files/text_file.h"
#include "model/table_name.h"

namespace zolvar {
namespace {

// Whether the table file at path loads as exactly the table in force.
bool HoldsTableInForce(const std::filesystem::path& path, const std::vector<std::string>& inForce) {
    const auto lines = ReadLines(path);
    if (!lines) return false;
    for (std::size_t i = 0; i < inForce.size(); ++i)
        if (LineOr(*lines, i) != inForce[i]) return false;
    return true;
}

// The name of a table file in dir that holds the table in force, written when
// there is none yet. A table file that already holds it is left alone. One that is
// missing is written. One that holds another table is left alone too: the table in
// force goes under a new stamped name, as the settings window's own save would name it.
std::string TableFileInForce(Workspace& ws, Method method, const std::filesystem::path& dir) {
    std::string tableName = Trim(ws.TableName(method));
    const std::vector<std::string> inForce = TableFileLines(ws, method);
    std::filesystem::path tableFile = TableFilePath(dir, tableName);
    if (HoldsTableInForce(tableFile, inForce)) return tableName;
    std::error_code ec;
    bool write = true;
    if (std::filesystem::exists(tableFile, ec)) {
        tableName = NewTableName(InfoOf(method).code);
        ws.TableName(method) = tableName;
        tableFile = TableFilePath(dir, tableName);
        // A save of the window in this same second may have written it already.
        write = !HoldsTableInForce(tableFile, inForce);
    }
    if (write) {
        WriteLines(tableFile, inForce);
        ApplyCells(ws, method);
    }
    return tableName;
}

}  // namespace

std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     const std::vector<std::string>& lines, const std::filesystem::path& dir) {
    const std::string_view baseName = TrimView(base);
    if (baseName.empty()) throw messages::NoFileName();
    const std::string_view trimmedMethod = TrimView(methodText);
    if (trimmedMethod.empty()) throw messages::NoMethod();
    const MethodInfo* info = MethodByEntry(trimmedMethod);
    if (!info) return {};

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

CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw messages::FileNotFound(path);
    if (path.filename().extension().string() != kCiphertextExtension) throw messages::NotACiphertextFile();
    auto ciphertext = ReadLines(path);
    if (!ciphertext) throw messages::UnreadableFile(path);

    CiphertextOpened opened;
    const std::string tableName = TableNameFromPath(Cp1251FromUtf8(path.string()));
    const MethodInfo* info = MethodByCode(Copy(tableName, 1, 4));
    if (info && info->method != Method::Shkt) {
        const std::filesystem::path tableFile = TableFilePath(dir, tableName);
        if (!std::filesystem::exists(tableFile, ec)) throw messages::TableNotFound(tableFile);
        const auto tableLines = ReadLines(tableFile);
        if (!tableLines) throw messages::UnreadableTable(tableFile);
        AdoptTable(ws, info->method, tableName, *tableLines);
    }
    if (info) opened.method = info->method;
    opened.lines = std::move(*ciphertext);
    return opened;
}

}  // namespace zolvar
