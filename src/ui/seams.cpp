#include "ui/seams.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <cstdlib>

namespace zolvar::ui {
namespace {
std::vector<MessageBox::Shown>* shownRecord = nullptr;
std::deque<QString>* dialogScript = nullptr;
QStringList* filtersRecord = nullptr;
QStringList* openedRecord = nullptr;
std::filesystem::path lastWorkingFolder;

void Box(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, AppTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}
}  // namespace

QString AppTitle() { return QStringLiteral("Шифровальщик Zolvar"); }

void MessageBox::Show(QWidget* parent, const QString& text) {
    if (shownRecord) return shownRecord->push_back({false, text});
    Box(parent, QMessageBox::NoIcon, text);
}

void MessageBox::ShowError(QWidget* parent, const QString& text) {
    if (shownRecord) return shownRecord->push_back({true, text});
    Box(parent, QMessageBox::Critical, text);
}

void MessageBox::Record(std::vector<Shown>* shown) { shownRecord = shown; }

std::optional<QString> FileDialog::GetOpenFileName(QWidget* parent, const QString& filter) {
    QString path;
    if (dialogScript) {
        if (filtersRecord) filtersRecord->append(filter);
        if (!dialogScript->empty()) {
            path = dialogScript->front();
            dialogScript->pop_front();
        }
    } else {
        path = QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(), filter);
    }
    if (path.isEmpty()) return std::nullopt;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FollowFolderOf(absolute);
    return absolute;
}

void FileDialog::FollowFolderOf(const QString& path) {
    QDir::setCurrent(QFileInfo(path).absolutePath());
    lastWorkingFolder = QFileInfo(path).absolutePath().toStdString();
}

std::filesystem::path FileDialog::WorkingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (!ec) return lastWorkingFolder = folder;
    if (!lastWorkingFolder.empty()) return lastWorkingFolder;
    // Never known: the shell's word for where we were started.
    const char* pwd = std::getenv("PWD");
    return pwd ? std::filesystem::path(pwd) : std::filesystem::path(".");
}

void FileDialog::Script(std::deque<QString>* answers, QStringList* filtersAsked) {
    dialogScript = answers;
    filtersRecord = filtersAsked;
}

void Desktop::Open(const QString& address) {
    if (openedRecord) return openedRecord->append(address);
    QDesktopServices::openUrl(QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void Desktop::Record(QStringList* opened) { openedRecord = opened; }

}  // namespace zolvar::ui
