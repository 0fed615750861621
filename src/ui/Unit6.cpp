#include "ui/Unit6.h"

namespace zolvar::ui {

TVigener::TVigener(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Shvg, QStringLiteral("Шифр Виженера"), QSize(590, 364), parent) {
    setObjectName(QStringLiteral("Vigener"));
}

}  // namespace zolvar::ui
