// The three places where a window talks to the desktop rather than to its own
// widgets: message boxes, the file-open dialog and the shell's "open" action.
// Each goes through here, so tests can script the answers and record what was shown.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zolvar::ui {

class MessageBox {
public:
    // A plain message: the application title as caption, one OK button, no icon.
    static void Show(QWidget* parent, const QString& text);
    // The general error handler's box: an error icon, the application title. The
    // text is shown as given (see Guarded).
    static void ShowError(QWidget* parent, const QString& text);

    // A question with «Да» and «Нет», «Нет» the default: true for «Да».
    static bool Ask(QWidget* parent, const QString& text);

    struct Shown {
        bool error;
        QString text;
    };
    // While a record is set, boxes are recorded there instead of shown, and
    // questions answered from replies in turn («Нет» when none is left).
    static void Record(std::vector<Shown>* shown, std::deque<bool>* replies = nullptr);

    // The box as Show and ShowError show it: never narrower than its caption, the
    // application title, in a title bar's bold font, with room for the close box.
    static std::unique_ptr<QMessageBox> Make(QWidget* parent, bool error, const QString& text);
};

class FileDialog {
public:
    // Asks for a file to open. Returns its full path, or nothing when cancelled.
    // A chosen file's folder becomes the working folder (FollowFolderOf), where
    // later saves write.
    static std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter);

    // While a script is set, answers come from it instead of a dialog: a path, or
    // an empty string for a cancelled dialog. Each filter asked for is recorded.
    static void Script(std::deque<QString>* answers, QStringList* filtersAsked = nullptr);

    // The dialog GetOpenFileName shows, in the working folder: the toolkit's own,
    // in Russian throughout, sizes and dates included, whatever the system's
    // language (a desktop's own dialog would speak that).
    static std::unique_ptr<QFileDialog> MakeOpen(QWidget* parent, const QString& filter);
};

class Desktop {
public:
    // The desktop's "open" action on an address (xdg-open); when it reports that
    // nothing could open it, or it cannot be run, otherwise runs instead.
    static void Open(const QString& address, const std::function<void()>& otherwise = {});
    // While a record is set, addresses are recorded there instead of opened.
    static void Record(QStringList* opened);
    // The program that opens addresses (an empty name: xdg-open, the default).
    static void UseOpener(const QString& program);
};

}  // namespace zolvar::ui
