// What the window tests share: the windows created as at start-up with a fixed
// date key, the dialog seams scripted for the length of a test, and the checks of
// how a window's controls lie towards each other.
#pragma once

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/qt_text.h"
#include "ui/seams.h"
#include "ui/settings_window.h"
#include "ui/start_window.h"

namespace zolvar::testing {

// Scripts the seams while it lives: message boxes are recorded, file dialogs answer
// from `answers`, the help address is recorded.
struct ScriptedDesktop {
    std::vector<ui::MessageBox::Shown> shown;
    std::deque<bool> replies;  // to questions, in turn; "no" when none is left
    std::deque<QString> answers;
    QStringList filters;
    QStringList opened;
    ScriptedDesktop() {
        ui::MessageBox::Record(&shown, &replies);
        ui::FileDialog::Script(&answers, &filters);
        ui::Desktop::Record(&opened);
    }
    ~ScriptedDesktop() {
        ui::MessageBox::Record(nullptr, nullptr);
        ui::FileDialog::Script(nullptr);
        ui::Desktop::Record(nullptr);
    }
};

inline ui::Windows StartWindows(const std::string& dateKey = "15122026") {
    ui::Windows w = ui::CreateWindows();
    w.main->SetDateKeySource([dateKey] { return dateKey; });
    return w;
}

// Runs `inside` once the next modal window is up, then closes that window, so a
// handler that shows a window modally can be driven to its end.
inline void WhenModal(std::function<void(QWidget*)> inside) {
    QTimer::singleShot(0, [inside] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (inside) inside(modal);
        if (QApplication::activeModalWidget() == modal) modal->close();
    });
}

// The windows after "Вход": the tables of the day in force.
inline ui::Windows EnteredWindows(const std::string& dateKey = "15122026") {
    ui::Windows w = StartWindows(dateKey);
    WhenModal(nullptr);
    w.main->GoIn();
    return w;
}

// The 256 characters of code page 1251, as the windows show them.
inline QString EveryCp1251Character() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return ui::ToQt(bytes);
}

inline QString FilePath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// A fresh folder that is the working folder while it lives, where saves write.
class WorkingFolder : public TempDir {
public:
    WorkingFolder() : before_(QDir::currentPath()) { QDir::setCurrent(FilePath(path())); }
    ~WorkingFolder() { QDir::setCurrent(before_); }

private:
    QString before_;
};

// What cells 1 to 103 of a window of one cell a character show.
template <class Window>
QStringList CellTexts(const Window* window) {
    QStringList texts;
    for (int k = 1; k <= 103; ++k) texts << window->Cell(k)->text();
    return texts;
}

// Tab leads from each of the 103 cells to the next, the window shown and active.
template <class Window>
void VerifyTabWalksTheCells(Window* window) {
    window->show();
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
    for (int k = 1; k < 103; ++k) {
        window->Cell(k)->setFocus();
        QTest::keyClick(window->Cell(k), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->Cell(k + 1)));
    }
}

// What a settings window's test starts from: the windows entered under a date
// key, in a working folder of their own, the window under test and the workspace
// behind them. The test class derives from QObject first and from this second,
// and calls Open() in init() and Close() in cleanup().
template <class Window>
class SettingsWindowFixture {
protected:
    ui::Windows w;
    Window* window = nullptr;
    Workspace* ws = nullptr;
    std::unique_ptr<WorkingFolder> dir;

    void Open(const std::string& dateKey = "15122026") {
        dir = std::make_unique<WorkingFolder>();
        w = EnteredWindows(dateKey);
        window = w.template Settings<Window>();
        ws = &w.main->workspace();
    }
    void Close() {
        w = ui::Windows();
        dir.reset();
    }

    // A button of the window under test, or of another of its kind.
    QPushButton* button(const char* name) const { return button(window, name); }
    static QPushButton* button(const Window* of, const char* name) {
        return of->template findChild<QPushButton*>(name);
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
};

// Replaces a cell's text as the user would: select it, type over it (Backspace
// for an empty text).
inline void TypeInto(QLineEdit* cell, const QString& text) {
    cell->setFocus();
    cell->selectAll();
    if (text.isEmpty())
        QTest::keyClick(cell, Qt::Key_Backspace);
    else
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString(c), {});
}

// The frame every settings window shares and its "Файл кодировки:" group: the
// title, the fixed client size, only a close box, Edit1 read-only inside the group
// with the default table name, and the ".sfr" label beside it.
inline void VerifySettingsFrame(ui::SettingsWindow* w, const QString& title, QSize client, const QString& tableName,
                                const char* extensionLabel = "Label1") {
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    auto* fileGroup = w->findChild<QGroupBox*>("GroupBox6");
    QVERIFY(fileGroup);
    QCOMPARE(fileGroup->title(), QString("Файл кодировки:"));
    QCOMPARE(w->Edit1()->parentWidget(), static_cast<QWidget*>(fileGroup));
    QVERIFY(w->Edit1()->isReadOnly());
    QCOMPARE(w->Edit1()->text(), tableName);
    QCOMPARE(fileGroup->findChild<QLabel*>(extensionLabel)->text(), QString(".sfr"));
}

// A cell that stands for a plain character is named by it: a letter or digit as
// itself, any other sign by a word a screen reader speaks ("запятая", "пробел"),
// never by the bare sign, which many reader settings skip.
inline void VerifyPlainName(const QString& name, char plain) {
    const QString shown = ui::ToQt(std::string(1, plain));
    if (shown[0].isLetterOrNumber()) {
        QCOMPARE(name, shown);
        return;
    }
    QVERIFY2(!name.isEmpty(), qPrintable(shown));
    for (const QChar c : name) QVERIFY2(c.isLetter() || c == ' ', qPrintable(shown + " is named " + name));
}
inline void VerifyCellName(const QWidget* cell, char plain) { VerifyPlainName(cell->accessibleName(), plain); }

// Where a control lies in its window's coordinates.
inline QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Every one of the controls lies wholly inside its window, and no two overlap.
inline void VerifyInsideAndApart(const QList<QWidget*>& controls) {
    for (int i = 0; i < controls.size(); ++i) {
        const QRect at = InWindow(controls[i]);
        QVERIFY2(controls[i]->window()->rect().contains(at), qPrintable(controls[i]->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!at.intersects(InWindow(controls[j])),
                     qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
    }
}

// Every control a window shows: its line edits, labels and buttons.
inline QList<QWidget*> ControlsOf(const QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) controls << w;
    return controls;
}

// The buttons named stand in one row inside their group, left to right in the
// order given, apart from each other, each with its caption and a picture.
inline void VerifyButtonRow(const QWidget* window, const QList<const char*>& names, const QStringList& captions) {
    QCOMPARE(names.size(), captions.size());
    const QPushButton* first = window->findChild<QPushButton*>(names[0]);
    QVERIFY2(first, names[0]);
    int right = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QPushButton* b = window->findChild<QPushButton*>(names[i]);
        QVERIFY2(b, names[i]);
        QCOMPARE(b->parentWidget(), first->parentWidget());
        QCOMPARE(b->text(), captions[i]);
        QVERIFY2(!b->icon().isNull(), names[i]);
        QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), names[i]);
        QCOMPARE(b->y(), first->y());
        QCOMPARE(b->height(), first->height());
        QVERIFY2(b->x() > right, names[i]);
        right = b->geometry().right();
    }
}

}  // namespace zolvar::testing
