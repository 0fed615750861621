// zolvar: the windowed application.
#include <QApplication>
#include <csignal>

#include "app/command_line.h"
#include "ui/application.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    if (const auto status = zolvar::app::AnswerWithoutWindow(argc, argv)) return *status;
    // A save past a file-size limit fails with its reason in the error box rather
    // than the signal ending the program and the user's unsaved text with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    zolvar::ui::PrepareApplication();
    zolvar::ui::Windows windows = zolvar::ui::CreateWindows();
    // What is left once the toolkit has taken its own options: a ciphertext file,
    // from a file manager's "Open with" among others.
    zolvar::ui::Start(windows, zolvar::ui::ReadStartArguments(QApplication::arguments()));
    return QApplication::exec();
}
