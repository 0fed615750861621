#include "ui/help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zolvar::ui {

namespace {

// The shipped page: beside the program as installed, where the build installs it,
// or in the sources before installing.
QString ShippedPage() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zolvar/help/index.html");
    for (const QString& page : {beside, QStringLiteral(ZOLVAR_INSTALLED_HELP), QStringLiteral(ZOLVAR_SOURCE_HELP)})
        if (QFileInfo::exists(page)) return QFileInfo(page).canonicalFilePath();
    return QStringLiteral(ZOLVAR_INSTALLED_HELP);
}

}  // namespace

QString HelpAddress() {
    const QString configured = QStringLiteral(ZOLVAR_HELP_URL);
    if (!configured.isEmpty()) return configured;
    return QUrl::fromLocalFile(ShippedPage()).toString();
}

void ShowHelpWindow(QWidget* parent) {
    auto* window = parent->findChild<QDialog*>(QStringLiteral("HelpWindow"));
    if (!window) {
        window = new QDialog(parent, Qt::Window);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("Справка"));
        auto* page = new QTextBrowser(window);
        page->setObjectName(QStringLiteral("HelpPage"));
        page->setAccessibleName(QStringLiteral("Справка"));
        // Addresses outside the page go to whatever the desktop has for them.
        page->setOpenExternalLinks(true);
        page->setSource(QUrl::fromLocalFile(ShippedPage()));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window->resize(760, 560);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace zolvar::ui
