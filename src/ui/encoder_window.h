// TFmKodir: the encoder window, where the user works: the source and result panes,
// the method list, the direction and the translate button; its menu opens the
// settings windows.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/losses.h"
#include "model/result_origin.h"
#include "model/workspace.h"

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMimeData;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTimer;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zolvar::ui {

class SettingsWindow;
class TAnaliz;

class TFmKodir : public QDialog {
    Q_OBJECT
public:
    // endRun closes the start window, which ends the application.
    TFmKodir(Workspace& ws, std::function<void()> endRun, QWidget* parent = nullptr);

    // The settings windows, each with its entry in the «Настройки» menu.
    void Attach(const std::vector<SettingsWindow*>& settings);

    // Shown modally by "Вход": restore if minimised, show, wait until closed.
    void ShowModal();

    // What the buttons and menu entries do, each named for its action; the controls
    // keep their names as object names.
    void SelectSource();      // "Выделить" under the source pane
    void ClearSource();       // "Очистить" under the source pane
    void SelectResult();      // "Выделить" under the result pane
    void ClearResult();       // "Очистить" under the result pane
    void TranslateSource();   // "Перевод "
    void Leave();             // "Выход"
    void ChooseCiphertext();  // "Файл"
    void SaveResult();        // "Сохранить в"
    void ShowHelp();          // "Справка"
    void ShowAnalysis();      // "Анализ"

    // What "Файл" does once a file is chosen; a file dropped on the window comes
    // here too.
    void OpenCiphertextFile(const QString& path);
    // Opens a file named from outside the window (dropped on it, or given on the
    // command line) as «Файл» would, a message shown when it cannot.
    void OpenFromOutside(const QString& path);

    QPlainTextEdit* Memo1() const { return memo1_; }
    QPlainTextEdit* Memo2() const { return memo2_; }
    QComboBox* ComboBox1() const { return combo_; }
    QRadioButton* RadioButton1() const { return into_; }
    QRadioButton* RadioButton2() const { return outOf_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    // What the status bar says: the characters the last translate or open could
    // not carry, or nothing.
    QLabel* StatusText() const { return status_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Return presses the focused button and nothing else.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The window's parts, built in this order by the constructor: the menu bar
    // over the client area, the two panes' groups, the controls under them, the
    // menu's entries, then what the buttons and keys do.
    QWidget* BuildFrame();
    void BuildSourceGroup(QWidget* client);
    void BuildResultGroup(QWidget* client);
    void BuildDirection(QWidget* client);
    void BuildMethodList(QWidget* client);
    void BuildFooter(QWidget* client);
    void BuildMenu();
    void ConnectHandlers();
    void AddShortcuts();

    SettingsWindow* SettingsOf(Method method) const;
    // The first local file among what is being dragged, or an empty string.
    static QString DroppedFile(const QMimeData* data);
    // Puts the notice of what was lost in the status bar, or clears it.
    void ShowLosses(const Losses& converted, const Losses& ciphered, bool leftOut);
    void ShowCancelled(std::size_t done, std::size_t sourceLines);
    // The status bar's text, and what a screen reader says of it, always the same.
    void ShowStatus(const QString& text);
    // The focus back where F10 took it from, once the menu bar is left.
    void LeaveMenuBar();
    void WatchMenuBar();

    Workspace& ws_;
    std::function<void()> endRun_;
    std::vector<SettingsWindow*> settings_;
    QPlainTextEdit* memo1_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    QComboBox* combo_ = nullptr;
    QRadioButton* into_ = nullptr;
    QRadioButton* outOf_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* open_ = nullptr;          // "Файл"
    QPushButton* selectSource_ = nullptr;  // "Выделить" under the source pane
    QPushButton* clearSource_ = nullptr;   // "Очистить" under the source pane
    QPushButton* saveTo_ = nullptr;        // "Сохранить в"
    QPushButton* selectResult_ = nullptr;  // "Выделить" under the result pane
    QPushButton* clearResult_ = nullptr;   // "Очистить" under the result pane
    QPushButton* translate_ = nullptr;     // "Перевод "
    QPushButton* exit_ = nullptr;          // "Выход"
    QMenuBar* menu_ = nullptr;
    QPointer<QWidget> focusBeforeMenu_;  // where F10 took the focus from
    QTimer* menuWatch_ = nullptr;        // LeaveMenuBar's watch, and its ticks so far
    int menuWatchTicks_ = 0;
    QMenu* settingsMenu_ = nullptr;  // "Настройки"
    QAction* analysis_ = nullptr;    // "Анализ"
    QAction* help_ = nullptr;        // "Справка"
    TAnaliz* analiz_ = nullptr;
    QAction* leave_ = nullptr;  // "Выход" in the menu
    // What made the result pane's text, while the last translate filled it.
    std::optional<ResultOrigin> resultOrigin_;
    // The result pane holds this many of that many lines of a cancelled translate,
    // which «Сохранить в» asks about first; nothing once the pane changes.
    std::optional<std::pair<std::size_t, std::size_t>> partial_;
};

}  // namespace zolvar::ui
