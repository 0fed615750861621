#include "ui/Unit4.h"

namespace zolvar::ui {

TGrek::TGrek(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Grkv, QStringLiteral("Греческий квадрат"), QSize(319, 390), parent) {
    setObjectName(QStringLiteral("Grek"));
}

}  // namespace zolvar::ui
