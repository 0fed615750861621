#include "ui/seams.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>


namespace zolvar::ui {
namespace {
std::vector<MessageBox::Shown>* shownRecord = nullptr;
std::deque<QString>* dialogScript = nullptr;
QStringList* filtersRecord = nullptr;
QStringList* openedRecord = nullptr;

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

void FileDialog::FollowFolderOf(const QString& path) { QDir::setCurrent(QFileInfo(path).absolutePath()); }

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
