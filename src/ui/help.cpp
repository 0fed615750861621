#include "ui/help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace zolvar::ui {

QString HelpAddress() {
    const QString configured = QStringLiteral(ZOLVAR_HELP_URL);
    if (!configured.isEmpty()) return configured;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zolvar/help/index.html");
    for (const QString& page : {beside, QStringLiteral(ZOLVAR_INSTALLED_HELP), QStringLiteral(ZOLVAR_SOURCE_HELP)})
        if (QFileInfo::exists(page)) return QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()).toString();
    return QUrl::fromLocalFile(QStringLiteral(ZOLVAR_INSTALLED_HELP)).toString();
}

}  // namespace zolvar::ui
