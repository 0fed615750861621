// zolvar: the windowed application.
#include <QApplication>

#include "app/command_line.h"
#include "ui/application.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    if (const auto status = zolvar::app::AnswerWithoutWindow(argc, argv)) return *status;
    QApplication app(argc, argv);
    zolvar::ui::PrepareApplication();
    zolvar::ui::Windows windows = zolvar::ui::CreateWindows();
    windows.main->show();
    return QApplication::exec();
}
