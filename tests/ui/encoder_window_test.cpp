// The encoder window: its controls, the translate command as the window runs it,
// the pane buttons and help.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/failure.h"
#include "model/methods.h"
#include "support/stores.h"
#include "ui/encoder_window.h"
#include "ui/guard.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/settings_window.h"
#include "ui/settings_windows.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

class EncoderWindowTest : public QObject {
    Q_OBJECT

    Windows w;
    TFmKodir* kodir = nullptr;

    void showActive() {
        kodir->show();
        QApplication::setActiveWindow(kodir);
        QVERIFY(QTest::qWaitForWindowActive(kodir));
    }

    void translate(const QString& method, bool into) {
        kodir->ComboBox1()->setEditText(method);
        (into ? kodir->RadioButton1() : kodir->RadioButton2())->setChecked(true);
        QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    }

private slots:
    void init() {
        w = testing::EnteredWindows();
        kodir = w.kodir;
    }
    void cleanup() { w = Windows(); }

    void controlsStandWhereAndAsTheyShould() {
        QCOMPARE(kodir->windowTitle(), QString("Шифрование-дешифрование"));
        QCOMPARE(kodir->Memo1()->toPlainText(), QString("Совершенно секретно!\nМой текст."));
        QCOMPARE(kodir->Memo2()->toPlainText(), QString());
        QCOMPARE(kodir->Edit2()->text(), QString("Mycrypto"));
        QVERIFY(kodir->RadioButton1()->isChecked());
        QCOMPARE(kodir->ComboBox1()->currentText(), QString());
        QStringList entries;
        for (int i = 0; i < kodir->ComboBox1()->count(); ++i) entries << kodir->ComboBox1()->itemText(i);
        // The method list's entries in its order, the six it began with first.
        const QStringList six = {"штакетник",   "триплет",       "греческий квадрат",
                                 "шифр сдвига", "шифр Виженера", "книжный шифр"};
        QCOMPARE(entries.mid(0, six.size()), six);
        QCOMPARE(entries.size(), static_cast<qsizetype>(kMethodCount));
        for (const auto& m : kMethods) QVERIFY(entries.contains(ToQt(m.entry)));
        QCOMPARE(kodir->findChild<QPushButton*>("BitBtn2")->text(), QString("Перевод "));
        QCOMPARE(kodir->findChild<QGroupBox*>("GroupBox1")->title(), QString(" Исходный текст "));
        QCOMPARE(kodir->findChild<QWidget*>("GroupBox1")->parentWidget()->size(), QSize(685, 554));
        for (const char* n : {"N5", "N6", "N7", "N11", "N12", "N9", "N2"}) QVERIFY2(kodir->findChild<QAction*>(n), n);
        QCOMPARE(kodir->Memo1()->accessibleName(), QString("Исходный текст"));
        QCOMPARE(kodir->Memo2()->accessibleName(), QString("Результат"));
        QCOMPARE(kodir->ComboBox1()->accessibleName(), QString("Метод"));
        QCOMPARE(kodir->Edit1()->accessibleName(), QString("Открытый файл"));
        QCOMPARE(kodir->Edit2()->accessibleName(), QString("Имя файла"));
        QCOMPARE(kodir->RadioButton2()->accessibleName(), QString("из: расшифровать"));
    }

    void thePanesStandSideBySideOverTheCommands() {
        auto* source = kodir->findChild<QGroupBox*>("GroupBox1");
        auto* result = kodir->findChild<QGroupBox*>("GroupBox2");
        QWidget* client = source->parentWidget();
        QCOMPARE(result->parentWidget(), client);
        // Two groups of one size side by side, each its file line over its pane and
        // its two pane buttons under it, alike in both.
        QCOMPARE(result->size(), source->size());
        QCOMPARE(result->y(), source->y());
        QVERIFY(result->x() > source->geometry().right());
        QVERIFY(client->rect().contains(result->geometry()));
        const QList<QList<const char*>> groups = {{"BitBtn1", "Edit1", "Memo1", "BitBtn7", "BitBtn5"},
                                                  {"BitBtn4", "Edit2", "Memo2", "BitBtn6", "BitBtn8"}};
        for (const auto& names : groups) {
            auto* file = kodir->findChild<QPushButton*>(names[0]);
            auto* name = kodir->findChild<QLineEdit*>(names[1]);
            auto* pane = kodir->findChild<QPlainTextEdit*>(names[2]);
            QGroupBox* group = names[0] == QString("BitBtn1") ? source : result;
            for (QWidget* c : {static_cast<QWidget*>(file), static_cast<QWidget*>(name), static_cast<QWidget*>(pane)}) {
                QCOMPARE(c->parentWidget(), group);
                QVERIFY2(group->rect().contains(c->geometry()), qPrintable(c->objectName()));
            }
            QVERIFY(name->x() > file->geometry().right());
            QVERIFY(pane->y() > std::max(file->geometry().bottom(), name->geometry().bottom()));
            testing::VerifyButtonRow(kodir, {names[3], names[4]}, {"Выделить", "Очистить"});
            QVERIFY(kodir->findChild<QPushButton*>(names[3])->y() > pane->geometry().bottom());
            QCOMPARE(kodir->findChild<QPushButton*>(names[3])->parentWidget(), group);
        }
        QCOMPARE(kodir->Memo2()->geometry(), kodir->Memo1()->geometry());

        // Under the groups, left to right: translate, the direction, the method, and
        // the way out at the right edge; the status bar along the bottom.
        auto* translate = kodir->findChild<QPushButton*>("BitBtn2");
        auto* exit = kodir->findChild<QPushButton*>("BitBtn3");
        auto* status = kodir->findChild<QWidget*>("StatusBar1");
        // The direction buttons stand one over the other in their (unframed) group.
        QWidget* direction = kodir->RadioButton1()->parentWidget();
        for (QWidget* c : {static_cast<QWidget*>(translate), direction, static_cast<QWidget*>(kodir->ComboBox1()),
                           static_cast<QWidget*>(exit)}) {
            QCOMPARE(c->parentWidget(), client);
            QVERIFY2(c->y() > source->geometry().bottom(), qPrintable(c->objectName()));
            QVERIFY2(c->geometry().bottom() < status->y(), qPrintable(c->objectName()));
        }
        for (QRadioButton* r : {kodir->RadioButton1(), kodir->RadioButton2()})
            QVERIFY2(direction->rect().contains(r->geometry()), qPrintable(r->objectName()));
        QVERIFY(direction->x() > translate->geometry().right());
        QCOMPARE(kodir->RadioButton2()->x(), kodir->RadioButton1()->x());
        QVERIFY(kodir->RadioButton2()->y() > kodir->RadioButton1()->geometry().bottom());
        QVERIFY(kodir->ComboBox1()->x() >= direction->geometry().right());
        QVERIFY(exit->x() > kodir->ComboBox1()->geometry().right());
        QVERIFY(exit->geometry().right() > result->geometry().center().x());
        QCOMPARE(status->width(), client->width());
        QCOMPARE(status->geometry().bottom(), client->rect().bottom());
    }

    // The keyboard as in any dialog of the desktop: Return in a field presses no
    // button, Return on a focused button presses it, Tab walks out of the panes.
    void returnInAFieldPressesNothing() {
        testing::ScriptedDesktop desktop;
        showActive();
        for (QWidget* field : {static_cast<QWidget*>(kodir->Edit1()), static_cast<QWidget*>(kodir->Edit2()),
                               static_cast<QWidget*>(kodir->ComboBox1()->lineEdit())}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY2(desktop.filters.isEmpty(), qPrintable(field->objectName()));  // no file dialog asked for
            QVERIFY(kodir->isVisible());
        }
        QVERIFY(desktop.shown.empty());
        QCOMPARE(kodir->Memo1()->toPlainText(), QString("Совершенно секретно!\nМой текст."));
        for (QPushButton* b : kodir->findChildren<QPushButton*>())
            QVERIFY2(!b->autoDefault(), qPrintable(b->objectName()));
    }

    void returnPressesTheFocusedButton() {
        showActive();
        auto* clear = kodir->findChild<QPushButton*>("BitBtn5");
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Return);
        QCOMPARE(kodir->Memo1()->toPlainText(), QString());
        kodir->Memo1()->setPlainText("source");
        auto* select = kodir->findChild<QPushButton*>("BitBtn7");
        select->setFocus();
        QTest::keyClick(select, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(kodir->Memo1()->textCursor().selectedText(), QString("source"));
    }

    void tabLeavesThePanesAndLeavesTheirTextAlone() {
        showActive();
        for (QPlainTextEdit* pane : {kodir->Memo1(), kodir->Memo2()}) {
            pane->setPlainText("abc");
            for (const auto& key : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
                pane->setFocus();
                QVERIFY(pane->hasFocus());
                QTest::keyClick(pane, key.first, key.second);
                QVERIFY2(!pane->hasFocus(), qPrintable(pane->objectName()));
                QCOMPARE(pane->toPlainText(), QString("abc"));
            }
        }
    }

    // A method typed or pasted keeps its case when the focus leaves the list, so a
    // capitalised entry selects nothing, whatever runs next.
    void theMethodListKeepsWhatWasTyped() {
        testing::WorkingFolder dir;
        testing::ScriptedDesktop desktop;
        showActive();
        QLineEdit* text = kodir->ComboBox1()->lineEdit();
        testing::TypeInto(text, "Триплет");
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY(!text->hasFocus());
        QCOMPARE(kodir->ComboBox1()->currentText(), QString("Триплет"));
        QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString());

        kodir->Memo2()->setPlainText("abc");
        text->setFocus();
        text->selectAll();
        QGuiApplication::clipboard()->setText("Штакетник");
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn4"), Qt::LeftButton);
        QCOMPARE(kodir->ComboBox1()->currentText(), QString("Штакетник"));
        QVERIFY(desktop.shown.empty());
        QCOMPARE(testing::FilesIn(dir.path()), std::size_t(0));  // no picket-fence file, empty or not

        // A character code page 1251 cannot hold is refused as typed or pasted.
        text->setFocus();
        text->selectAll();
        QGuiApplication::clipboard()->setText("шифр Ω");
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString("Σ"), {});
        QCOMPARE(kodir->ComboBox1()->currentText(), QString("Штакетник"));
    }

    // The panes' scroll bars and the corner between them in the desktop's colours,
    // whatever the black window around them: arrows that can be seen.
    void thePanesScrollBarsAreDrawnInThePlainColours() {
        showActive();
        for (QPlainTextEdit* pane : {kodir->Memo1(), kodir->Memo2()}) {
            for (QScrollBar* bar : {pane->horizontalScrollBar(), pane->verticalScrollBar()}) {
                const QPalette plain = QApplication::palette(bar);
                for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
                    QCOMPARE(bar->palette().color(role), plain.color(role));
            }
            const QImage shown = pane->grab().toImage();
            const QColor corner = shown.pixelColor(shown.width() - 4, shown.height() - 4);
            QCOMPARE(corner, QApplication::palette(pane).color(QPalette::Window));
            QVERIFY(corner != QColor(Qt::black));
        }
    }

    // While a command works the busy cursor shows; after it, the usual one.
    void aTranslateShowsTheBusyCursorWhileItWorks() {
        int shape = -1;
        connect(kodir->Memo2(), &QPlainTextEdit::textChanged, this, [&shape] {
            if (const QCursor* c = QGuiApplication::overrideCursor()) shape = c->shape();
        });
        translate("штакетник", true);
        QCOMPARE(shape, int(Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
        disconnect(kodir->Memo2(), nullptr, this, nullptr);
    }

    void theDefaultLinesGoThroughThePicketFenceAndBack() {
        translate("штакетник", true);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString("Сврен ертооешноскен!\nМйткто ес."));
        kodir->Memo1()->setPlainText(kodir->Memo2()->toPlainText());
        translate("  штакетник ", false);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString("Совершенно секретно!\nМой текст."));
    }

    void everyMethodComesBackInLowerCase() {
        const QString plain = "Совершенно секретно!\nМой текст.";
        for (int i = 1; i < kodir->ComboBox1()->count(); ++i) {
            const QString method = kodir->ComboBox1()->itemText(i);
            kodir->Memo1()->setPlainText(plain);
            translate(method, true);
            QVERIFY2(kodir->Memo2()->toPlainText() != plain, qPrintable(method));
            kodir->Memo1()->setPlainText(kodir->Memo2()->toPlainText());
            translate(method, false);
            QCOMPARE(kodir->Memo2()->toPlainText(), plain.toLower());
        }
    }

    void aFailingLineShowsTheErrorBoxAndKeepsTheLinesBefore() {
        testing::ScriptedDesktop desktop;
        kodir->Memo1()->setPlainText("123456\n\n1234567890\n123");
        translate("книжный шифр", false);
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QVERIFY(desktop.shown[0].error);
        QCOMPARE(desktop.shown[0].text, QString("'3.33333333333333' is not a valid integer value."));
        QCOMPARE(kodir->Memo2()->toPlainText().split('\n').size(), 2);  // two lines, the second empty
    }

    void anUnknownMethodLeavesTheResultEmpty() {
        testing::ScriptedDesktop desktop;
        kodir->Memo2()->setPlainText("old");
        translate("Штакетник", true);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString());
        QVERIFY(desktop.shown.empty());
    }

    void selectAndClearTouchOnlyTheirOwnPane() {
        kodir->Memo2()->setPlainText("result");
        QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn5"), Qt::LeftButton);
        QCOMPARE(kodir->Memo1()->toPlainText(), QString());
        QCOMPARE(kodir->Memo2()->toPlainText(), QString("result"));
        kodir->Memo1()->setPlainText("source");
        QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn8"), Qt::LeftButton);
        QCOMPARE(kodir->Memo1()->toPlainText(), QString("source"));
        QCOMPARE(kodir->Memo2()->toPlainText(), QString());
        kodir->SelectSource();
        QCOMPARE(kodir->Memo1()->textCursor().selectedText(), QString("source"));
        kodir->SelectResult();  // an empty pane: focus, nothing selected
        QVERIFY(!kodir->Memo2()->textCursor().hasSelection());
    }

    void typographyComesBackAsItsPlainFormWithNoNotice() {
        kodir->Memo1()->setPlainText("Цитата: «Привет» — сказал он… ’да’");
        translate("триплет", true);
        kodir->Memo1()->setPlainText(kodir->Memo2()->toPlainText());
        translate("триплет", false);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString("цитата: \"привет\" - сказал он... 'да'"));
        QCOMPARE(kodir->StatusText()->text(), QString());
    }

    // What a cipher cannot carry is said in the status bar, where a screen reader
    // reads it, until the next translate: characters code page 1251 lacks first,
    // then those the cipher lacks.
    void whatCannotBeCarriedIsSaidInTheStatusBar() {
        const struct {
            const char* method;
            const char* source;
            const char* notice;
        } cases[] = {
            {"шифр сдвига", "☺ мир\tи 日 ☺", "Не вошли в алфавит и заменены: 4 (☺, 日, U+0009)"},
            {"штакетник", "Ω§\nмир\t", "Не вошли в алфавит и заменены: 1 (Ω)"},
            {"греческий квадрат", "a§b", "Не вошли в алфавит и пропущены: 1 (§)"},
            {"греческий квадрат", "☺§", "Не вошли в алфавит и заменены: 1 (☺); Не вошли в алфавит и пропущены: 1 (§)"},
            {"триплет", "мир – «дружба»", ""},
            // Typography code page 1251 lacks turns plain: the triplet's own rule, but
            // a change where characters come back as they stand.
            {"триплет", "a\u2012b\u201Fc", ""},
            {"штакетник", "a\u2012b\u201Fc «x» —", "Не вошли в алфавит и заменены: 2 (‒, ‟)"},
        };
        for (const auto& c : cases) {
            kodir->Memo1()->setPlainText(QString::fromUtf8(c.source));
            translate(QString::fromUtf8(c.method), true);
            QCOMPARE(kodir->StatusText()->text(), QString::fromUtf8(c.notice));
            QCOMPARE(kodir->StatusText()->accessibleName(), kodir->StatusText()->text());
            QCOMPARE(kodir->StatusText()->parentWidget(), kodir->findChild<QWidget*>("StatusBar1"));
        }
    }

    void aCiphertextThatWouldLoseCharactersIsSaidSoWhenOpened() {
        testing::WorkingFolder folder;
        testing::ScriptedDesktop desktop;
        // A shift ciphertext with a tab in it: deciphering makes the tab an "а".
        std::ofstream(folder.path() / "shsd_000000000001.sfr", std::ios::binary)
            << testing::DefaultStore().SdvigAlphabet << "\r\n";
        std::ofstream(folder.path() / "x_shsd_000000000001.dat", std::ios::binary) << "abc\tdef\r\n";
        kodir->OpenCiphertextFile(testing::FilePath(folder.path() / "x_shsd_000000000001.dat"));
        QCOMPARE(kodir->StatusText()->text(), QString("Не вошли в алфавит и заменены: 1 (U+0009)"));
    }

    // Every command the mouse reaches has a key, and no caption changed for it.
    void shortcutsRunTheCommands() {
        testing::ScriptedDesktop desktop;
        showActive();
        kodir->ComboBox1()->setEditText("штакетник");
        kodir->Memo1()->setFocus();
        QTest::keyClick(kodir->Memo1(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString("Сврен ертооешноскен!\nМйткто ес."));
        kodir->Memo2()->clear();
        QTest::keyClick(kodir->Memo1(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(!kodir->Memo2()->toPlainText().isEmpty());

        QTest::keyClick(kodir->Memo1(), Qt::Key_O, Qt::ControlModifier);  // the dialog, cancelled
        QCOMPARE(desktop.filters, QStringList({"Dat (*.dat)"}));
        QTest::keyClick(kodir->Memo1(), Qt::Key_F1);
        QCOMPARE(desktop.opened.size(), 1);
        kodir->Edit2()->setText("");
        QTest::keyClick(kodir->Memo1(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QCOMPARE(desktop.shown[0].text, QString("Не введено имя файла"));

        QCOMPARE(kodir->findChild<QPushButton*>("BitBtn2")->text(), QString("Перевод "));
        QVERIFY(kodir->findChild<QPushButton*>("BitBtn2")->toolTip().contains("Ctrl+Return"));
        QVERIFY(kodir->findChild<QPushButton*>("BitBtn1")->toolTip().contains("Ctrl+O"));
        QVERIFY(kodir->findChild<QPushButton*>("BitBtn4")->toolTip().contains("Ctrl+S"));
        for (const char* n : {"N5", "N6", "N7", "N11", "N12", "N9", "N2"})
            QVERIFY2(kodir->findChild<QAction*>(n)->text().contains('&'), n);
    }

    void f10OpensTheMenuBar() {
        showActive();
        kodir->Memo1()->setFocus();
        QTest::keyClick(kodir->Memo1(), Qt::Key_F10);
        auto* bar = kodir->findChild<QMenuBar*>("MainMenu1");
        QVERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->menu()->objectName(), QString("N1"));
        // Escape, as often as the menus are deep, gives the focus back to the
        // control it came from, where the keys work again.
        for (int i = 0; i < 3 && bar->activeAction(); ++i) {
            QWidget* at = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : bar;
            QTest::keyClick(at, Qt::Key_Escape);
            QApplication::processEvents();
        }
        QVERIFY(!bar->activeAction());
        QTRY_COMPARE(kodir->focusWidget(), kodir->Memo1());
    }

    // No two controls of the window share a name: each says which pane or field
    // it works on.
    void noTwoControlsShareAnAccessibleName() {
        QMap<QString, QString> seen;
        for (QWidget* widget : kodir->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(kodir) || widget->accessibleName().isEmpty()) continue;
            if (qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget())) continue;
            const QString name = widget->accessibleName();
            QVERIFY2(!seen.contains(name), qPrintable(name + ": " + seen.value(name) + ", " + widget->objectName()));
            seen.insert(name, widget->objectName());
        }
        QCOMPARE(kodir->findChild<QPushButton*>("BitBtn7")->accessibleName(), QString("Выделить исходный текст"));
        QCOMPARE(kodir->findChild<QPushButton*>("BitBtn8")->accessibleName(), QString("Очистить результат"));
    }

    // A screen reader hears what each control is for, whatever it holds.
    void theControlsKeepTheirNames() {
        QCOMPARE(kodir->ComboBox1()->lineEdit()->placeholderText(), QString("выберите метод"));
        kodir->ComboBox1()->setCurrentIndex(1);
        QCOMPARE(kodir->ComboBox1()->accessibleName(), QString("Метод"));
        QCOMPARE(kodir->ComboBox1()->lineEdit()->accessibleName(), QString("Метод"));
        auto* group = kodir->RadioButton1()->parentWidget();
        QCOMPARE(group, kodir->RadioButton2()->parentWidget());
        QCOMPARE(group->accessibleName(), QString("Направление"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(group);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Grouping);
    }

    // A long translate runs off the window's thread and fills the pane a slice at
    // a time; cancelled while ciphering or while filling, it keeps the lines done,
    // as a failing line keeps those before it, and says nothing.
    void aCancelledTranslateKeepsTheLinesDone_data() {
        QTest::addColumn<bool>("inFill");
        QTest::newRow("while ciphering") << false;
        QTest::newRow("while filling the pane") << true;
    }
    void aCancelledTranslateKeepsTheLinesDone() {
        QFETCH(bool, inFill);
        testing::ScriptedDesktop desktop;
        QString source;
        for (int i = 0; i < 100000; ++i) source += "abc\n";
        kodir->Memo1()->setPlainText(source);
        translate("триплет", true);
        const QString whole = kodir->Memo2()->toPlainText();
        QCOMPARE(kodir->Memo2()->document()->blockCount(), 100000);
        QVERIFY(whole.endsWith("\n" + whole.left(9)));
        ui::detail::CancelLongWorkAt(std::size_t{100} << 10,
                                     inFill ? ui::detail::Stage::Fill : ui::detail::Stage::Work);
        translate("триплет", true);
        ui::detail::CancelLongWorkAt(std::nullopt);
        const int lines = kodir->Memo2()->document()->blockCount();
        QVERIFY2(lines > 1 && lines < 100000, qPrintable(QString::number(lines)));
        QVERIFY(whole.startsWith(kodir->Memo2()->toPlainText() + "\n"));
        QVERIFY(desktop.shown.empty());
        // The status bar says the result is partial, and how far it got.
        const QString said = QString("Перевод прерван: %1 из 100\u00A0000 строк")
                                 .arg(QLocale(QLocale::Russian).toString(lines).replace(u' ', u'\u00A0'));
        QCOMPARE(kodir->StatusText()->text(), said);
        QCOMPARE(kodir->StatusText()->accessibleName(), said);
        // Saved, a partial result is asked about first: no, and nothing is written.
        testing::WorkingFolder folder;
        kodir->Edit2()->setText("part");
        desktop.replies.push_back(false);
        kodir->SaveResult();
        QCOMPARE(desktop.shown.size(), std::size_t{1});
        QVERIFY2(desktop.shown[0].text.startsWith("Результат неполон"), qPrintable(desktop.shown[0].text));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
        // Yes, and it is saved as it stands.
        desktop.replies.push_back(true);
        kodir->SaveResult();
        QVERIFY(std::filesystem::exists(folder.path() / "part_trpl_000000000001.dat"));
        // A whole translate asks nothing.
        translate("триплет", true);
        QCOMPARE(kodir->StatusText()->text(), QString());
        desktop.shown.clear();
        kodir->Edit2()->setText("whole");
        kodir->SaveResult();
        QVERIFY(desktop.shown.empty());
        QVERIFY(std::filesystem::exists(folder.path() / "whole_trpl_000000000001.dat"));
    }

    // A large pane is read inside the long work: the dialog shows and «Отмена»
    // answers while it is read, before any line is ciphered.
    void aTranslateCanBeCancelledWhileThePaneIsRead() {
        testing::ScriptedDesktop desktop;
        QString source;
        for (int i = 0; i < 100000; ++i) source += "abc\n";
        kodir->Memo1()->setPlainText(source);
        ui::detail::CancelLongWorkAt(std::size_t{100} << 10, ui::detail::Stage::Read);
        translate("триплет", true);
        ui::detail::CancelLongWorkAt(std::nullopt);
        QCOMPARE(kodir->Memo2()->toPlainText(), QString());
        QCOMPARE(kodir->StatusText()->text(), QString("Перевод прерван: 0 из 100\u00A0000 строк"));
        QVERIFY(desktop.shown.empty());
    }

    // Only Escape and «Отмена» itself cancel: Return or Enter, with Ctrl or without,
    // pressed while the dialog has the focus (to start another translate, say) does
    // nothing.
    void returnInTheProgressDialogDoesNotCancel() {
        showActive();
        ui::LongWork work(kodir, "…");
        int returns = 0;
        bool cancelledByReturn = false;
        QTimer press;
        press.setInterval(50);
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* dialog = kodir->findChild<QProgressDialog*>("Progress");
            if (!dialog || !dialog->isVisible() || !dialog->windowHandle()) return;
            if (returns < 6) {
                const Qt::Key key = returns % 2 ? Qt::Key_Enter : Qt::Key_Return;
                QTest::keyClick(dialog->windowHandle(), key, returns < 4 ? Qt::ControlModifier : Qt::NoModifier);
                ++returns;
                cancelledByReturn = cancelledByReturn || work.Cancelled();
            } else {
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            }
        });
        press.start();
        QElapsedTimer clock;
        clock.start();
        work.Run([&](const Progress& progress) {
            while (clock.elapsed() < 20000)
                if (!progress(1, 2)) return;
        });
        QCOMPARE(returns, 6);
        QVERIFY(!cancelledByReturn);
        QVERIFY(work.Cancelled());
    }

    // The dialog has the application's title and says to a screen reader what is
    // under way, as its label says on screen.
    void theProgressDialogIsNamed() {
        ui::LongWork work(kodir, "Перевод…");
        auto* dialog = kodir->findChild<QProgressDialog*>("Progress");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Шифровальщик Zolvar"));
        QCOMPARE(dialog->accessibleName(), QString("Перевод…"));
        QCOMPARE(dialog->labelText(), QString("Перевод…"));
    }

    // «Отмена» answers a real click and key, which reach the dialog through its
    // window: the work stops and says it was cancelled.
    void theProgressDialogCancelsFromTheMouseAndKeyboard_data() {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("Escape") << false;
    }
    // The press repeats until the dialog goes: a slow run (under the sanitizers)
    // can show the dialog before its window takes input, and lose the first one.
    void theProgressDialogCancelsFromTheMouseAndKeyboard() {
        QFETCH(bool, mouse);
        showActive();
        QTimer press;
        press.setInterval(50);
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* dialog = kodir->findChild<QProgressDialog*>("Progress");
            if (!dialog || !dialog->isVisible() || !dialog->windowHandle()) return;
            auto* cancel = dialog->findChild<QPushButton*>();
            if (mouse)
                QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                                  cancel->mapTo(dialog, cancel->rect().center()));
            else
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        press.start();
        ui::LongWork work(kodir, "…");
        bool stopped = false;
        QElapsedTimer clock;
        clock.start();
        work.Run([&](const Progress& progress) {
            while (clock.elapsed() < 20000)
                if (!progress(1, 2)) {
                    stopped = true;
                    return;
                }
        });
        QVERIFY(stopped);
        QVERIFY(work.Cancelled());
    }

    // A large pane is read a slice at a time, so the window repaints while it is
    // read: what comes out is the pane's plain text exactly, its line separators
    // as line breaks and no-break spaces as spaces, whatever falls on a slice edge.
    void aLargePaneIsReadAsItsPlainText() {
        QString text;
        for (int i = 0; i < 30000; ++i)
            text += i % 7 == 0 ? QString("\n") : QString("строка%1\u00A0x\u2028y").arg(i) + (i % 3 ? "\n" : "");
        for (const QString& shown : {text, text + "\n", QString("\n") + text, QString("короткая\u00A0\u2028")}) {
            kodir->Memo1()->setPlainText(shown);
            QCOMPARE(ui::ReadPane(kodir->Memo1()), kodir->Memo1()->toPlainText());
        }
    }

    void escapeLeavesTheWindowOpen() {
        showActive();
        kodir->Memo1()->setFocus();
        QTest::keyClick(kodir->Memo1(), Qt::Key_Escape);
        QVERIFY(kodir->isVisible());
        QTest::keyClick(kodir, Qt::Key_Escape);
        QVERIFY(kodir->isVisible());
    }

    void clearingAPaneCanBeUndone() {
        showActive();
        kodir->Memo2()->setPlainText("result");
        for (const char* name : {"BitBtn5", "BitBtn8"}) {
            QPlainTextEdit* pane = QString(name) == "BitBtn5" ? kodir->Memo1() : kodir->Memo2();
            const QString before = pane->toPlainText();
            QTest::mouseClick(kodir->findChild<QPushButton*>(name), Qt::LeftButton);
            QCOMPARE(pane->toPlainText(), QString());
            pane->setFocus();
            QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(pane->toPlainText(), before);
        }
    }

    // Where nothing can open the help page (no browser: the opener fails), the
    // same page shows in a window of our own; where something can, it does not.
    void helpShowsInItsOwnWindowWithoutABrowser_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("the opener fails") << "false" << true;
        QTest::newRow("there is no opener") << "/nonexistent/xdg-open" << true;
        QTest::newRow("the opener opens it") << "true" << false;
    }
    void helpShowsInItsOwnWindowWithoutABrowser() {
        QFETCH(QString, opener);
        QFETCH(bool, ownWindow);
        ui::Desktop::UseOpener(opener);
        const auto back = qScopeGuard([] { ui::Desktop::UseOpener(QString()); });
        kodir->findChild<QAction*>("N9")->trigger();
        auto shownPage = [this]() -> QTextBrowser* {
            for (QTextBrowser* b : kodir->findChildren<QTextBrowser*>("HelpPage"))
                if (b->isVisible()) return b;
            return nullptr;
        };
        if (!ownWindow) {
            QTest::qWait(500);
            QVERIFY(!shownPage());
            return;
        }
        QTRY_VERIFY(shownPage());
        QTextBrowser* page = shownPage();
        QVERIFY(page->toPlainText().contains("Шифровальщик Zolvar"));
        QCOMPARE(page->window()->windowTitle(), QString("Справка"));
        QVERIFY(!page->accessibleName().isEmpty());
        // Escape closes it, as any help window.
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!page->window()->isVisible());
    }

    void helpOpensTheHelpPage() {
        testing::ScriptedDesktop desktop;
        kodir->findChild<QAction*>("N9")->trigger();
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(desktop.opened[0].endsWith("index.html"));
        QVERIFY(QFile::exists(QUrl(desktop.opened[0]).toLocalFile()));
    }

    // Each entry opens the window of its own method, in the method list's order,
    // under the object name its row gives, which no other entry of the window has.
    void theSettingsEntriesShowTheirWindowsModally() {
        std::vector<Method> tabled;
        for (const auto& m : kMethods)
            if (m.HasTable()) tabled.push_back(m.method);
        QCOMPARE(std::vector<Method>({Method::Trpl, Method::Grkv, Method::Shsd, Method::Shvg, Method::Knsh}),
                 std::vector<Method>(tabled.begin(), tabled.begin() + std::min<std::size_t>(5, tabled.size())));
        QCOMPARE(MenuEntryOf(Method::Trpl).name, "N5");
        QCOMPARE(MenuEntryOf(Method::Knsh).name, "N12");
        const QList<QAction*> actions = kodir->findChild<QMenu*>("N1")->actions();
        QCOMPARE(actions.size(), static_cast<qsizetype>(tabled.size()));
        QStringList names;
        for (const QAction* a : kodir->findChildren<QAction*>())
            if (!a->objectName().isEmpty()) names << a->objectName();
        for (std::size_t i = 0; i < tabled.size(); ++i) {
            QAction* action = actions[static_cast<qsizetype>(i)];
            QCOMPARE(action->objectName(), QString(MenuEntryOf(tabled[i]).name));
            QCOMPARE(names.count(action->objectName()), 1);
            QWidget* shown = nullptr;
            testing::WhenModal([&](QWidget* modal) { shown = modal; });
            action->trigger();
            auto* window = qobject_cast<SettingsWindow*>(shown);
            QVERIFY(window);
            QCOMPARE(window->method(), tabled[i]);
        }
    }

    // Every handler runs inside the general error handler: a notice is a plain
    // message as it stands, anything thrown is an error box whose text reads right,
    // whether the core (code page 1251) or a library (UTF-8) wrote it.
    void theErrorHandlerShowsEveryKindOfStopReadably() {
        testing::ScriptedDesktop desktop;
        const std::filesystem::path path = "/tmp/Папка/письмо.dat";
        Guarded(kodir, [] { throw Notice("\xCD\xE5\xF2"); });  // "Нет"
        Guarded(kodir, [] { throw Failure("\xCD\xE5\xF2"); });
        Guarded(kodir, [&] {
            throw std::filesystem::filesystem_error("cannot open", path,
                                                    std::make_error_code(std::errc::permission_denied));
        });
        QCOMPARE(desktop.shown.size(), std::size_t{3});
        QVERIFY(!desktop.shown[0].error);
        QCOMPARE(desktop.shown[0].text, QString("Нет"));
        QVERIFY(desktop.shown[1].error);
        QCOMPARE(desktop.shown[1].text, QString("Нет."));
        QVERIFY(desktop.shown[2].error);
        QVERIFY2(desktop.shown[2].text.contains("/tmp/Папка/письмо.dat"), qPrintable(desktop.shown[2].text));
    }
};

QTEST_MAIN(EncoderWindowTest)
#include "encoder_window_test.moc"
