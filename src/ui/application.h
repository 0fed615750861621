// Start-up: the application's title and look, and its windows.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace zolvar::ui {

class TMain;
class TFmKodir;
class SettingsWindow;

struct Windows {
    std::unique_ptr<TMain> main;  // owns the others
    TFmKodir* kodir = nullptr;
    // One for each method with a table, in the method list's order.
    std::vector<SettingsWindow*> settings;

    // The settings window of that class.
    template <class Window>
    Window* Settings() const {
        for (SettingsWindow* w : settings)
            if (auto* found = dynamic_cast<Window*>(w)) return found;
        return nullptr;
    }
};

// Sets the title, loads the toolkit's Russian translations and our look: the
// Fusion style and the font the windows were drawn for.
void PrepareApplication();

// What the command line asks of the windows once the toolkit has taken its own
// options: a ciphertext file to open, or complaints, a line each for standard
// error, and then nothing is opened.
struct StartArguments {
    QString file;
    QStringList complaints;
};
StartArguments ReadStartArguments(const QStringList& arguments);

// Shows the start window, and with a file goes in at once, as «Вход» does, and
// opens the file in the encoder window as «Файл» would, with the same messages.
void Start(Windows& windows, const StartArguments& start);

// Creates every window, hidden: TMain, which owns the workspace; TFmKodir, its
// child; and the settings windows, children of TFmKodir, over which they open.
Windows CreateWindows();

}  // namespace zolvar::ui
