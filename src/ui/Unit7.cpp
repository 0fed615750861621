#include "ui/Unit7.h"

namespace zolvar::ui {

TKniga::TKniga(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Knsh, QStringLiteral("Книжный шифр"), QSize(806, 576), parent) {
    setObjectName(QStringLiteral("Kniga"));
}

}  // namespace zolvar::ui
