#include "ui/settings_window.h"

#include "ui/frame.h"

namespace zolvar::ui {

SettingsWindow::SettingsWindow(Workspace& ws, Method method, const QString& title, QSize client, QWidget* parent)
    : QDialog(parent), ws_(ws), method_(method) {
    setWindowTitle(title);
    MakeFixedWindow(this, client);
    setModal(true);
}

void SettingsWindow::ShowModal() {
    if (isMinimized()) showNormal();
    exec();
}

}  // namespace zolvar::ui
