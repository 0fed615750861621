// TMain: the start window and main window. It owns the workspace (the table store
// and every settings window's cells) for the whole run, scrolls the slogan, enters
// the encoder window and ends the application when it closes.
#pragma once

#include <QImage>
#include <QWidget>

#include "model/workspace.h"

class QTimer;

namespace zolvar::ui {

class TFmKodir;
class TVigener;
class SettingsWindow;

class TMain : public QWidget {
    Q_OBJECT
public:
    TMain();

    Workspace& workspace() { return ws_; }
    // The windows "Вход" works with; they are created after this one.
    void Attach(TFmKodir* kodir, const std::vector<SettingsWindow*>& settings);

    int ScrollCount() const { return scrollCount_; }
    QTimer* Timer1() const { return timer_; }
    // What the last tick drew, for the paint handler.
    const QImage& Surface() const { return surface_; }

    // What the window does on its events and buttons.
    void FormActivate();  // shown: the slogan starts
    void Timer1Timer();   // a tick of the slogan
    void GoIn();          // "Вход"
    void Quit();          // "Выйти"

    // The date key "Вход" sets; today's date unless a test fixes it.
    void SetDateKeySource(std::function<std::string()> source) { dateKey_ = std::move(source); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Return presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Workspace ws_;
    TFmKodir* kodir_ = nullptr;
    std::vector<SettingsWindow*> settings_;
    QTimer* timer_ = nullptr;
    int scrollCount_ = 0;
    QImage surface_;  // the window's own surface the slogan is drawn on
    std::function<std::string()> dateKey_;
};

}  // namespace zolvar::ui
