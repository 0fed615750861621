// zolvar: the windowed application.
#include <QApplication>

#include "ui/application.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zolvar::ui::PrepareApplication();
    zolvar::ui::Windows windows = zolvar::ui::CreateWindows();
    windows.main->show();
    return QApplication::exec();
}
