// What the settings windows do alike, each behaviour one test over them all:
// a save right after start, a save that cannot write, a load that gets no file,
// edits that survive a close and reach the cipher only at a Set, and Return in a
// cell. What only one window does stays in that window's own test.
#include <sys/stat.h>
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "support/temp_dir.h"
#include "support/texts.h"
#include "ui/book_window.h"
#include "ui/greek_window.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/settings_windows.h"
#include "ui/shift_window.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

// One settings window as these tests drive it.
struct Subject {
    const char* name;
    SettingsWindow* (*window)(const Windows&);
    std::string code;  // the method's code in its table names
    const char *save, *load, *exit;
    // An edit the user makes: the cell, what is typed into it (and then shown), and
    // the cell of the model it goes to at once.
    QLineEdit* (*cell)(SettingsWindow*);
    QString typed;
    std::string (*held)(const Workspace&);
    // What the cipher makes of something the edit changes: before the edit is in
    // force, and once a Set has put it there.
    std::function<std::string(const CipherTables&)> probe;
    std::string before, applied;
    // The table file a save right after start writes.
    std::string defaultFile;
    // Its cells take any character, a blank too (not digits alone).
    bool freeCells = false;
};

// A three-digit code that no cell of the default book table holds.
QString UnusedBookCode() {
    const KnCells defaults = DefaultKnCells();
    for (int n = 0; n < 1000; ++n) {
        const std::string code = QString("%1").arg(n, 3, 10, QLatin1Char('0')).toStdString();
        bool used = false;
        for (const KnRow& row : defaults)
            for (const std::string& cell : row) used = used || cell == code;
        if (!used) return QString::fromStdString(code);
    }
    return {};
}

const std::vector<Subject>& Subjects() {
    static const std::vector<Subject> subjects = [] {
        const KnCells book = DefaultKnCells();
        const QString code = UnusedBookCode();
        const std::string codeText = code.toStdString();
        return std::vector<Subject>{
            {.name = "triplet",
             .window = [](const Windows& w) -> SettingsWindow* { return w.Settings<TTriplet>(); },
             .code = "trpl",
             .save = "BitBtn2",
             .load = "BitBtn3",
             .exit = "BitBtn1",
             .cell = [](SettingsWindow* s) -> QLineEdit* { return static_cast<TTriplet*>(s)->Cell(1); },
             .typed = "XXX",
             .held = [](const Workspace& ws) { return ws.triplet[0]; },
             // "а" and the code typed, which deciphers whatever its case
             .probe = [](const CipherTables& t) { return KodTriplet(t, "\xE0") + "|" + DeKodTriplet(t, "xxx"); },
             .before = DefaultTripletCells()[0] + "|",
             .applied = "XXX|\xE0",
             .defaultFile = testing::Joined(DefaultTripletCells()) + "\r\n",
             .freeCells = true},
            {.name = "greek",
             .window = [](const Windows& w) -> SettingsWindow* { return w.Settings<TGrek>(); },
             .code = "grkv",
             .save = "BitBtn1",
             .load = "BitBtn2",
             .exit = "BitBtn3",
             .cell = [](SettingsWindow* s) -> QLineEdit* { return static_cast<TGrek*>(s)->Cell(1); },
             .typed = "ж",
             .held = [](const Workspace& ws) { return ws.grek[0]; },
             // "а" and "ж": from the square's first cell "а" is gone, "ж" takes its pair
             .probe = [](const CipherTables& t) { return KodGrek(t, "\xE0") + "|" + KodGrek(t, "\xE6"); },
             .before = "11|81",
             .applied = "|11",
             .defaultFile = std::string(kBaseAlphabet) + "\r\n",
             .freeCells = true},
            {.name = "shift",
             .window = [](const Windows& w) -> SettingsWindow* { return w.Settings<TSdvig>(); },
             .code = "shsd",
             .save = "BitBtn3",
             .load = "BitBtn4",
             .exit = "BitBtn5",
             .cell = [](SettingsWindow* s) -> QLineEdit* { return static_cast<TSdvig*>(s)->Cell(1); },
             .typed = "Ж",
             .held = [](const Workspace& ws) { return ws.sdvig[0]; },
             // "а", whose substitute the Set takes in small letters
             .probe = [](const CipherTables& t) { return KodSdvig(t, "\xE0"); },
             .before = "\xE1",
             .applied = "\xE6",
             .defaultFile = LowerCase(testing::Joined(DefaultSdvigCells())) + "\r\n",
             .freeCells = true},
            {.name = "vigenere",
             .window = [](const Windows& w) -> SettingsWindow* { return w.Settings<TVigener>(); },
             .code = "shvg",
             .save = "BitBtn1",
             .load = "BitBtn2",
             .exit = "BitBtn3",
             .cell = [](SettingsWindow* s) -> QLineEdit* { return static_cast<TVigener*>(s)->MaskEdit1(); },
             .typed = "31029999",
             .held = [](const Workspace& ws) { return ws.vigDate.Value(); },
             .probe = [](const CipherTables& t) { return t.VigKey; },
             .before = "15122026",
             .applied = "31029999",
             .defaultFile = "15122026\r\n"},
            {.name = "book",
             .window = [](const Windows& w) -> SettingsWindow* { return w.Settings<TKniga>(); },
             .code = "knsh",
             .save = "BitBtn1",
             .load = "BitBtn2",
             .exit = "BitBtn3",
             .cell = [](SettingsWindow* s) -> QLineEdit* { return static_cast<TKniga*>(s)->Cell(1, 1); },
             .typed = code,
             .held = [](const Workspace& ws) { return KnCellText(ws.kniga[0][0]); },
             // the code typed, and the first code of the top row
             .probe =
                 [codeText](const CipherTables& t) { return DeKodKn(t, codeText) + "|" + t.Kn1Codes.substr(0, 3); },
             .before = "|" + book[0][0],
             .applied = "\xE0|" + codeText,
             .defaultFile = testing::Joined(book[0]) + "\r\n" + testing::Joined(book[1]) + "\r\n" +
                            testing::Joined(book[2]) + "\r\n"},
        };
    }();
    return subjects;
}

// Everything a window shows in its edits and labels.
QStringList WhatItShows(const QWidget* window) {
    QStringList shown;
    for (const QLineEdit* e : window->findChildren<QLineEdit*>()) shown << e->objectName() + "=" + e->displayText();
    for (const QLabel* l : window->findChildren<QLabel*>()) shown << l->objectName() + "=" + l->text();
    return shown;
}

}  // namespace

class SettingsWindowsTest : public QObject {
    Q_OBJECT

    Windows w;
    Workspace* ws = nullptr;
    std::unique_ptr<testing::WorkingFolder> dir;

    // The row's window, its subject, and the name Enter gives its table.
    const Subject* s = nullptr;
    SettingsWindow* win = nullptr;
    QString defaultName;

    void take(int subject) {
        s = &Subjects()[std::size_t(subject)];
        win = s->window(w);
        defaultName = QString::fromStdString(s->code) + "_000000000001";
    }
    QPushButton* button(const char* name) const { return win->findChild<QPushButton*>(name); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void type() const { testing::TypeInto(s->cell(win), s->typed); }
    QRegularExpression newName() const {
        return QRegularExpression("^" + QString::fromStdString(s->code) + "_\\d{12}$");
    }

    static void everyWindow() {
        QTest::addColumn<int>("subject");
        for (std::size_t i = 0; i < Subjects().size(); ++i) QTest::newRow(Subjects()[i].name) << int(i);
    }

private slots:
    void init() {
        dir = std::make_unique<testing::WorkingFolder>();
        w = testing::EnteredWindows("15122026");
        ws = &w.main->workspace();
    }

    void cleanup() {
        w = Windows();
        dir.reset();
    }

    // A method with a table has its window, its «Настройки» entry and its subject
    // here, so that what every window must do is checked for it too.
    void everyMethodWithATableHasAWindowAndIsASubjectHere() {
        for (const MethodInfo& m : kMethods) {
            const std::string code(m.code);
            const bool window = std::any_of(w.settings.begin(), w.settings.end(),
                                            [&](SettingsWindow* s) { return s->method() == m.method; });
            const bool subject =
                std::any_of(Subjects().begin(), Subjects().end(), [&](const Subject& s) { return s.code == code; });
            QVERIFY2(window == m.HasTable(), m.code.data());
            QVERIFY2((MenuEntryOf(m.method).name != nullptr) == m.HasTable(), m.code.data());
            QVERIFY2(subject == m.HasTable(), qPrintable("tests/ui/settings_windows_test.cpp has no subject for " +
                                                         QString::fromStdString(code)));
        }
        QCOMPARE(w.settings.size(), Subjects().size());
    }

    void saveRightAfterStartWritesTheDefaultTableUnderANewName_data() { everyWindow(); }
    void saveRightAfterStartWritesTheDefaultTableUnderANewName() {
        QFETCH(int, subject);
        take(subject);
        testing::ScriptedDesktop desktop;
        QCOMPARE(win->Edit1()->text(), defaultName);
        click(s->save);
        const QString name = win->Edit1()->text();
        QVERIFY2(newName().match(name).hasMatch(), qPrintable(name));
        QCOMPARE(ToQt(ws->TableName(win->method())), name);
        QCOMPARE(testing::ReadAll(*dir / (name + ".sfr").toStdString()), s->defaultFile);
        QCOMPARE(testing::FilesIn(dir->path()), std::size_t(1));
        QVERIFY(desktop.shown.empty());
    }

    void aSaveThatCannotWriteIsReportedAndTheNameAndSetStay_data() { everyWindow(); }
    void aSaveThatCannotWriteIsReportedAndTheNameAndSetStay() {
        QFETCH(int, subject);
        take(subject);
        // The working folder is read-only: no table file can be made in it.
        namespace fs = std::filesystem;
        fs::permissions(dir->path(), fs::perms::owner_read | fs::perms::owner_exec);
        testing::ScriptedDesktop desktop;
        type();
        click(s->save);
        fs::permissions(dir->path(), fs::perms::owner_all);
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QVERIFY(desktop.shown[0].error);
        QVERIFY2(desktop.shown[0].text.startsWith("Cannot create file"), qPrintable(desktop.shown[0].text));
        QVERIFY(desktop.shown[0].text.endsWith("."));
        QVERIFY2(newName().match(win->Edit1()->text()).hasMatch(), qPrintable(win->Edit1()->text()));
        QCOMPARE(s->probe(ws->tables), s->applied);
        QCOMPARE(testing::FilesIn(dir->path()), std::size_t(0));  // nothing left behind
        QVERIFY(win->isEnabled());
    }

    // The working folder was removed under the window: the save still takes its new
    // name and applies the cells, and reports the write that cannot happen.
    void aSaveInARemovedFolderAppliesTheCellsAndReportsTheWrite_data() { everyWindow(); }
    void aSaveInARemovedFolderAppliesTheCellsAndReportsTheWrite() {
        QFETCH(int, subject);
        take(subject);
        testing::ScriptedDesktop desktop;
        type();
        std::filesystem::remove_all(dir->path());
        click(s->save);
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QVERIFY(desktop.shown[0].error);
        QVERIFY2(desktop.shown[0].text.startsWith("Cannot create file"), qPrintable(desktop.shown[0].text));
        QVERIFY2(desktop.shown[0].text.endsWith("No such file or directory."), qPrintable(desktop.shown[0].text));
        QVERIFY2(newName().match(win->Edit1()->text()).hasMatch(), qPrintable(win->Edit1()->text()));
        QCOMPARE(s->probe(ws->tables), s->applied);
    }

    void aLoadThatGetsNoFileChangesNothing_data() {
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reported");
        for (std::size_t i = 0; i < Subjects().size(); ++i) {
            const QString name = Subjects()[i].name;
            QTest::newRow(qPrintable(name + ": cancelled")) << int(i) << QString() << false;
            QTest::newRow(qPrintable(name + ": missing file")) << int(i) << QString("missing.sfr") << true;
            QTest::newRow(qPrintable(name + ": a folder")) << int(i) << QString(".") << true;
            // Neither waited on nor read without end.
            QTest::newRow(qPrintable(name + ": a named pipe")) << int(i) << QString("pipe.sfr") << true;
            QTest::newRow(qPrintable(name + ": a line of megabytes")) << int(i) << QString("huge.sfr") << true;
        }
    }
    void aLoadThatGetsNoFileChangesNothing() {
        QFETCH(int, subject);
        QFETCH(QString, answer);
        QFETCH(bool, reported);
        take(subject);
        testing::ScriptedDesktop desktop;
        type();  // typed, not applied: it must stay typed
        const QStringList shown = WhatItShows(win);
        const Workspace model = *ws;
        if (answer == "pipe.sfr") QCOMPARE(::mkfifo((*dir / "pipe.sfr").c_str(), 0600), 0);
        if (answer == "huge.sfr") testing::WriteAll(*dir / "huge.sfr", std::string(3 << 20, '1'));
        desktop.answers = {answer.isEmpty() ? answer : testing::FilePath(*dir / answer.toStdString())};
        click(s->load);
        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(WhatItShows(win), shown);
        QVERIFY(*ws == model);
        QCOMPARE(s->cell(win)->displayText(), s->typed);
        QCOMPARE(win->Edit1()->text(), defaultName);
        QCOMPARE(s->probe(ws->tables), s->before);
        QCOMPARE(desktop.shown.size(), std::size_t(reported ? 1 : 0));
        if (reported) QVERIFY(!desktop.shown[0].error);
        // A file that cannot be read is reported with the system's reason.
        if (answer == "missing.sfr")
            QCOMPARE(desktop.shown[0].text, "Не удалось прочитать файл таблицы " +
                                                testing::FilePath(*dir / "missing.sfr") +
                                                ": No such file or directory.");
    }

    // Table work runs off the window's thread like every long command: a load
    // cancelled after its read changes nothing; a save cancelled before its write
    // leaves no table file, and keeps the name and the Set, as a save that cannot
    // write does.
    void aCancelledLoadOrSaveLeavesWhatAFailureLeaves_data() { everyWindow(); }
    void aCancelledLoadOrSaveLeavesWhatAFailureLeaves() {
        QFETCH(int, subject);
        take(subject);
        testing::ScriptedDesktop desktop;
        type();
        const QStringList shown = WhatItShows(win);
        const Workspace model = *ws;
        testing::WriteAll(*dir / "good.sfr", s->defaultFile);
        desktop.answers = {testing::FilePath(*dir / "good.sfr")};
        ui::detail::CancelLongWorkAt(0);
        click(s->load);
        QCOMPARE(WhatItShows(win), shown);
        QVERIFY(*ws == model);
        click(s->save);
        ui::detail::CancelLongWorkAt(std::nullopt);
        QVERIFY(desktop.shown.empty());
        QCOMPARE(testing::FilesIn(dir->path()), std::size_t(1));  // good.sfr alone
        QVERIFY2(newName().match(win->Edit1()->text()).hasMatch(), qPrintable(win->Edit1()->text()));
        QCOMPARE(s->probe(ws->tables), s->applied);
        // Uncancelled, the load takes the file.
        desktop.answers = {testing::FilePath(*dir / "good.sfr")};
        click(s->load);
        QVERIFY2(win->Edit1()->text().endsWith("good"), qPrintable(win->Edit1()->text()));
        QCOMPARE(s->probe(ws->tables), s->before);
    }

    void editsSurviveClosingAndReachTheCipherOnlyAtASet_data() { everyWindow(); }
    void editsSurviveClosingAndReachTheCipherOnlyAtASet() {
        QFETCH(int, subject);
        take(subject);
        testing::ScriptedDesktop desktop;
        QCOMPARE(s->probe(ws->tables), s->before);
        win->show();
        type();
        QCOMPARE(s->held(*ws), FromQt(s->typed));  // the cell holds what was typed
        QCOMPARE(s->probe(ws->tables), s->before);

        click(s->exit);
        QVERIFY(!win->isVisible());
        QString reopened;
        testing::WhenModal([&](QWidget* modal) {
            if (modal == win) reopened = s->cell(win)->displayText();
            QTest::keyClick(modal, Qt::Key_Escape);  // the keyboard's way out
        });
        win->ShowModal();
        QCOMPARE(reopened, s->typed);
        QVERIFY(!win->isVisible());
        QCOMPARE(win->Edit1()->text(), defaultName);
        QCOMPARE(s->probe(ws->tables), s->before);

        click(s->save);
        QCOMPARE(s->probe(ws->tables), s->applied);
        QCOMPARE(s->cell(win)->displayText(), s->typed);  // the cell as typed
        QVERIFY(desktop.shown.empty());
    }

    void returnInACellPressesNothingButAFocusedButtonTakesIt_data() { everyWindow(); }
    void returnInACellPressesNothingButAFocusedButtonTakesIt() {
        QFETCH(int, subject);
        take(subject);
        testing::ScriptedDesktop desktop;
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win));
        type();
        QTest::keyClick(s->cell(win), Qt::Key_Return);
        QCOMPARE(s->probe(ws->tables), s->before);  // nothing saved, nothing turned
        QCOMPARE(testing::FilesIn(dir->path()), std::size_t(0));
        QCOMPARE(s->cell(win)->displayText(), s->typed);
        QVERIFY(win->isVisible());

        button(s->save)->setFocus();
        QTest::keyClick(button(s->save), Qt::Key_Return);
        QCOMPARE(s->probe(ws->tables), s->applied);
        QCOMPARE(testing::FilesIn(dir->path()), std::size_t(1));
        QVERIFY(desktop.shown.empty());
    }

    // A tool that sets a cell's text through the accessibility interface (dictation,
    // an automation client) edits the cell as typing would.
    void aCellSetThroughAccessibilityIsAnEdit_data() { everyWindow(); }
    void aCellSetThroughAccessibilityIsAnEdit() {
        QFETCH(int, subject);
        take(subject);
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(s->cell(win));
        QVERIFY(cell);
        cell->setText(QAccessible::Value, s->typed);
        QCOMPARE(s->cell(win)->displayText(), s->typed);
        QCOMPARE(s->held(*ws), FromQt(s->typed));
        QCOMPARE(s->probe(ws->tables), s->before);  // an edit: in force only at a Set
    }

    // The window opens with the keyboard in its first cell, not in the read-only name.
    void theFirstCellHasTheFocusWhenTheWindowOpens_data() { everyWindow(); }
    void theFirstCellHasTheFocusWhenTheWindowOpens() {
        QFETCH(int, subject);
        take(subject);
        QWidget* focused = nullptr;
        testing::WhenModal([&](QWidget* modal) {
            QApplication::setActiveWindow(modal);
            (void)QTest::qWaitForWindowActive(modal);
            focused = QApplication::focusWidget();
        });
        win->ShowModal();
        QCOMPARE(focused, static_cast<QWidget*>(s->cell(win)));
    }

    // The arrow keys walk a grid: right and down reach the next cell along the row or
    // column, left and up come back; at the grid's edge the focus stays. The date
    // cell, the date-shift window's only one, has no neighbours.
    void theArrowKeysMoveBetweenCells_data() { everyWindow(); }
    void theArrowKeysMoveBetweenCells() {
        QFETCH(int, subject);
        take(subject);
        win->show();
        QApplication::setActiveWindow(win);
        QVERIFY(QTest::qWaitForWindowActive(win));
        QLineEdit* start = s->cell(win);
        const auto at = [this](QWidget* c) { return c->mapTo(win, c->rect().center()); };
        const struct { Qt::Key there, back; } moves[] = {{Qt::Key_Right, Qt::Key_Left}, {Qt::Key_Down, Qt::Key_Up}};
        const bool alone = win->findChildren<QLineEdit*>(QRegularExpression("^MaskEdit")).size() == 1;
        for (const auto& m : moves) {
            start->setFocus();
            start->setCursorPosition(m.there == Qt::Key_Right ? int(start->text().size()) : 0);
            QTest::keyClick(start, m.there);
            auto* reached = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(reached);
            if (alone) {
                QCOMPARE(reached, start);
                continue;
            }
            QVERIFY(reached != start);
            QVERIFY(reached->objectName().startsWith("MaskEdit"));
            if (m.there == Qt::Key_Right) {
                QCOMPARE(at(reached).y(), at(start).y());
                QVERIFY(at(reached).x() > at(start).x());
            } else {
                QCOMPARE(at(reached).x(), at(start).x());
                QVERIFY(at(reached).y() > at(start).y());
            }
            reached->setCursorPosition(0);
            QTest::keyClick(reached, m.back);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start));
        }
        // From the first cell there is nothing up or to the left.
        start->setFocus();
        start->setCursorPosition(0);
        QTest::keyClick(start, Qt::Key_Up);
        QTest::keyClick(start, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(start));
        win->hide();
    }

    // The windows whose cells take any character: triplet, Greek square, shift.
    static void everyWindowOfFreeCells() {
        QTest::addColumn<int>("subject");
        for (std::size_t i = 0; i < Subjects().size(); ++i)
            if (Subjects()[i].freeCells) QTest::newRow(Subjects()[i].name) << int(i);
    }

    // A cell holding a space looks unlike an empty one and is heard as "пробел",
    // yet holds the space and nothing else.
    void aBlankInACellIsSeenAndHeard_data() { everyWindowOfFreeCells(); }
    void aBlankInACellIsSeenAndHeard() {
        QFETCH(int, subject);
        take(subject);
        QLineEdit* cell = s->cell(win);
        const auto look = [cell](const QString& text) {
            testing::TypeInto(cell, text);
            cell->clearFocus();
            return cell->grab().toImage();
        };
        const QImage empty = look(QString());
        QVERIFY(cell->accessibleDescription().isEmpty());
        const QImage blank = look(" ");
        QCOMPARE(cell->text(), QString(" "));
        QCOMPARE(s->held(*ws), std::string(" "));
        QVERIFY(blank != empty);
        QVERIFY2(cell->accessibleDescription().contains("пробел"), qPrintable(cell->accessibleDescription()));
    }

    // What code page 1251 cannot hold is refused as typed or pasted, as other
    // invalid input is; what it holds ("€") is taken.
    void aCellRefusesWhatCodePage1251CannotHold_data() { everyWindowOfFreeCells(); }
    void aCellRefusesWhatCodePage1251CannotHold() {
        QFETCH(int, subject);
        take(subject);
        QLineEdit* cell = s->cell(win);
        testing::TypeInto(cell, QString());
        QGuiApplication::clipboard()->setText("ΩΣ€");
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString("Ω"), {});
        QCOMPARE(cell->text(), QString());
        QCOMPARE(s->held(*ws), std::string());
        QGuiApplication::clipboard()->setText("€");
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell->text(), QString("€"));
        QCOMPARE(s->held(*ws), std::string("\x88"));
    }
};

QTEST_MAIN(SettingsWindowsTest)
#include "settings_windows_test.moc"
