#include "files/ciphertext.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "core/codec.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/text.h"
#include "files/table_file.h"
#include "files/text_write.h"
#include "model/table_name.h"

namespace zolvar {

std::string CiphertextFileName(std::string_view base, std::string_view tableName) {
    std::string name(base);
    name += '_';
    name += tableName;
    name += kCiphertextExtension;
    return name;
}

std::string TableNameOfCiphertext(std::string_view path) { return TableNameFromPath(path); }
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

// The folders a base name leads through below dir are followed only where they are
// no link or the user's own: a save never writes through another user's link.
void RefuseForeignLinks(const std::filesystem::path& dir, const std::filesystem::path& folders) {
    std::filesystem::path at = dir;
    for (const auto& part : folders) {
        at /= part;
        struct stat st {};
        if (::lstat(at.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid())
            throw messages::ForeignLink(at);
    }
}

// path once it is known to be a ciphertext file that exists.
const std::filesystem::path& OpenedPath(const std::filesystem::path& path) {
    // A folder is no file at all; a pipe or a device is one that cannot be read. A
    // file that is there but cannot be reached (a loop of links) is not missing.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw messages::FileNotFound(path);
        throw messages::UnreadableFile(path, errno);
    }
    if (S_ISDIR(st.st_mode)) throw messages::FileNotFound(path);
    if (path.filename().extension().string() != kCiphertextExtension) throw messages::NotACiphertextFile();
    return path;
}

// What both saves check before anything is written: the method the text selects,
// or none.
const MethodInfo* CheckedSave(std::string_view base, std::string_view methodText) {
    const std::string_view baseName = TrimView(base);
    if (baseName.empty()) throw messages::NoFileName();
    if (baseName.find('\0') != std::string_view::npos) throw messages::BaseNameCharacter(0);
    if (LeavesFolder(baseName)) throw messages::BaseNameOutsideFolder();
    const std::string_view trimmedMethod = TrimView(methodText);
    if (trimmedMethod.empty()) throw messages::NoMethod();
    return MethodByEntry(trimmedMethod);
}

// The ciphertext file for a checked save: the table file is settled first.
std::filesystem::path SaveLines(Workspace& ws, std::string_view base, const MethodInfo& info, const LineSource& lines,
                                const std::filesystem::path& dir) {
    // The table file goes beside the ciphertext that names it, also when the base
    // name holds a folder: that is where the open looks for it.
    const std::filesystem::path baseName = FileNameOf(TrimView(base));
    const std::filesystem::path folder = std::filesystem::absolute(dir / baseName).parent_path();
    RefuseForeignLinks(dir, baseName.parent_path());
    const std::string tableName =
        !info.HasTable() ? DefaultTableName(info.code) : TableFileInForce(ws, info.method, folder);

    const std::filesystem::path file =
        folder / FileNameOf(CiphertextFileName(Cp1251FromUtf8(baseName.filename().string()), tableName));
    TextFileWriter writer(file);
    std::size_t number = 0;
    lines([&](std::string_view line) {
        ++number;
        if (line.find('\x1A') != std::string_view::npos) throw messages::EndOfFileInLine(number);
        writer.Line(line);
    });
    writer.Commit();
    return file;
}

}  // namespace

std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     std::string_view text, const std::filesystem::path& dir,
                                     const Progress& progress) {
    const MethodInfo* info = CheckedSave(base, methodText);
    if (!info) return {};
    // Found before anything is written, table file included.
    if (const auto eof = text.find('\x1A'); eof != std::string_view::npos) {
        const auto breaksBefore = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(eof), '\n');
        throw messages::EndOfFileInLine(static_cast<std::size_t>(breaksBefore) + 1);
    }
    const LineSource lines = [text, &progress](const auto& onLine) {
        constexpr std::size_t kAskEvery = std::size_t{64} << 10;
        std::size_t asked = 0;
        ForEachPaneLine(text, [&](std::string_view line) {
            const auto done = static_cast<std::size_t>(line.data() - text.data());
            if (progress && done - asked >= kAskEvery) {
                asked = done;
                if (!progress(done, text.size())) throw Cancelled{};
            }
            onLine(line);
        });
    };
    return SaveLines(ws, base, *info, lines, dir);
}

std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     const LineSource& lines, const std::filesystem::path& dir) {
    const MethodInfo* info = CheckedSave(base, methodText);
    if (!info) return {};
    return SaveLines(ws, base, *info, lines, dir);
}

void CheckBaseName(std::string_view utf8) {
    if (TrimView(utf8).empty()) throw messages::NoFileName();
    if (const auto nul = utf8.find('\0'); nul != std::string_view::npos) throw messages::BaseNameCharacter(0);
    if (const auto c = FirstWithoutCp1251(utf8)) throw messages::BaseNameCharacter(*c);
}

CiphertextFile::CiphertextFile(const std::filesystem::path& path) : path_(path), reader_(OpenedPath(path)) {
    if (!reader_.opened()) throw messages::UnreadableFile(path);
}

std::optional<Method> CiphertextFile::AdoptTable(Workspace& ws, const std::filesystem::path& dir) {
    const std::string tableName = TableNameOfCiphertext(Cp1251FromUtf8(path_.string()));
    const MethodInfo* info = MethodByCode(MethodCodeOf(tableName));
    if (!info) return std::nullopt;
    if (info->HasTable()) {
        std::error_code ec;
        const std::filesystem::path tableFile = TableFilePath(dir, tableName);
        if (!std::filesystem::exists(tableFile, ec)) throw messages::TableNotFound(tableFile);
        zolvar::AdoptTable(ws, info->method, tableName, ReadTableFile(tableFile, info->method));
    }
    return info->method;
}

void CiphertextFile::ForEachLine(const std::function<void(std::string_view)>& onLine) {
    if (!reader_.ForEachLine(onLine)) throw messages::UnreadableFile(path_);
}

CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir,
                                const Progress& progress) {
    CiphertextFile file(path);
    CiphertextOpened opened;
    std::string& text = opened.text;
    std::error_code ec;
    const auto size = progress ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
    constexpr std::size_t kAskEvery = std::size_t{64} << 10;
    std::size_t asked = 0;
    file.ForEachLine([&](std::string_view line) {
        text += line;
        text += '\n';
        if (progress && text.size() - asked >= kAskEvery) {
            asked = text.size();
            if (!progress(text.size(), std::max(size, text.size()))) throw Cancelled{};
        }
    });
    if (!text.empty()) text.pop_back();
    opened.method = file.AdoptTable(ws, dir);
    return opened;
}

}  // namespace zolvar
