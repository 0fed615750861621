#include "ui/working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <system_error>

namespace zolvar::ui {
namespace {
std::filesystem::path lastWorkingFolder;
}  // namespace

void FollowFolderOf(const QString& path) {
    QDir::setCurrent(QFileInfo(path).absolutePath());
    lastWorkingFolder = QFileInfo(path).absolutePath().toStdString();
}

std::filesystem::path WorkingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (!ec) return lastWorkingFolder = folder;
    if (!lastWorkingFolder.empty()) return lastWorkingFolder;
    // Never known: the shell's word for where we were started.
    const char* pwd = std::getenv("PWD");
    return pwd ? std::filesystem::path(pwd) : std::filesystem::path(".");
}

}  // namespace zolvar::ui
