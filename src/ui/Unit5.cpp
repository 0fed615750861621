#include "ui/Unit5.h"

namespace zolvar::ui {

TSdvig::TSdvig(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Shsd, QStringLiteral("Шифр сдвига"), QSize(659, 437), parent) {
    setObjectName(QStringLiteral("Sdvig"));
}

}  // namespace zolvar::ui
