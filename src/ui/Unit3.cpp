#include "ui/Unit3.h"

namespace zolvar::ui {

TTriplet::TTriplet(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Trpl, QStringLiteral("Триплет"), QSize(804, 404), parent) {
    setObjectName(QStringLiteral("Triplet"));
}

}  // namespace zolvar::ui
