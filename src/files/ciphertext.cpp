#include "files/ciphertext.h"

#include <system_error>

#include "core/codec.h"
#include "core/text.h"
#include "files/table_commands.h"
#include "files/table_file.h"

namespace zolvar {
namespace {

std::string Text1251(const std::filesystem::path& p) { return Cp1251FromUtf8(p.string()); }

std::filesystem::path TableFilePath(const std::filesystem::path& dir, std::string_view tableName) {
    std::string name(tableName);
    name += kTableExtension;
    return dir / FileNameOf(name);
}

// Whether the table file at path loads as exactly the table in force.
bool HoldsTableInForce(const std::filesystem::path& path, const std::vector<std::string>& inForce) {
    const auto lines = ReadLines(path);
    if (!lines) return false;
    for (std::size_t i = 0; i < inForce.size(); ++i)
        if (LineOr(*lines, i) != inForce[i]) return false;
    return true;
}

}  // namespace

CiphertextSaved SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                               const std::vector<std::string>& lines, const std::filesystem::path& dir) {
    CiphertextSaved saved;
    const std::string_view baseName = TrimView(base);
    if (baseName.empty()) {
        saved.message = Cp1251FromUtf8("Не введено имя файла");
        return saved;
    }
    const std::string_view trimmedMethod = TrimView(methodText);
    if (trimmedMethod.empty()) {
        saved.message = Cp1251FromUtf8("Не выбран метод кодирования");
        return saved;
    }
    const MethodInfo* info = MethodByEntry(trimmedMethod);
    if (!info) return saved;

    std::string tableName = DefaultTableName(info->code);
    if (info->method != Method::Shkt) {
        tableName = Trim(ws.TableName(info->method));
        const std::vector<std::string> inForce = TableFileLines(ws, info->method);
        std::filesystem::path tableFile = TableFilePath(dir, tableName);
        // A table file that already holds the table in force is left alone. One
        // that is missing is written. One that holds another table is left alone
        // too: the table in force goes under a new stamped name, as the settings
        // window's own save would name it.
        if (!HoldsTableInForce(tableFile, inForce)) {
            std::error_code ec;
            bool write = true;
            if (std::filesystem::exists(tableFile, ec)) {
                tableName = NewTableName(info->code);
                ws.TableName(info->method) = tableName;
                tableFile = TableFilePath(dir, tableName);
                // A save of the window in this same second may have written it already.
                write = !HoldsTableInForce(tableFile, inForce);
            }
            if (write) {
                WriteLines(tableFile, inForce);
                ApplyCells(ws, info->method);
            }
        }
    }

    std::string fileName(baseName);
    fileName += '_';
    fileName += tableName;
    fileName += kCiphertextExtension;
    saved.file = std::filesystem::absolute(dir / FileNameOf(fileName));
    WriteLines(saved.file, lines);
    return saved;
}

CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir) {
    CiphertextOpened opened;
    const std::string pathText = Text1251(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        opened.message = Cp1251FromUtf8("Файл ") + pathText + Cp1251FromUtf8(" не найден!");
        return opened;
    }
    if (path.filename().extension().string() != kCiphertextExtension) {
        opened.message = Cp1251FromUtf8("Файл должен быть с расширением dat!");
        return opened;
    }
    auto ciphertext = ReadLines(path);
    if (!ciphertext) {
        opened.message = Cp1251FromUtf8("Не удалось прочитать файл ") + pathText;
        return opened;
    }

    const std::string tableName = TableNameFromPath(pathText);
    const MethodInfo* info = MethodByCode(Copy(tableName, 1, 4));
    if (info && info->method != Method::Shkt) {
        const std::filesystem::path tableFile = TableFilePath(dir, tableName);
        if (!std::filesystem::exists(tableFile, ec)) {
            opened.message = Cp1251FromUtf8("Файл таблицы ") + Text1251(tableFile) + Cp1251FromUtf8(" не найден!");
            return opened;
        }
        const auto tableLines = ReadLines(tableFile);
        if (!tableLines) {
            opened.message = UnreadableTableMessage(tableFile);
            return opened;
        }
        if (info->method == Method::Shvg) {
            // The key goes into force and is displayed first; a bad one stops the
            // open here, before the name and the source pane change.
            LoadTableLines(ws, info->method, *tableLines);
            ws.TableName(info->method) = tableName;
        } else {
            ws.TableName(info->method) = tableName;
            LoadTableLines(ws, info->method, *tableLines);
        }
    }
    if (info) opened.method = info->method;
    opened.lines = std::move(*ciphertext);
    return opened;
}

}  // namespace zolvar
