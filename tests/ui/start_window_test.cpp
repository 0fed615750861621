// The start window: start-up, captions, the slogan's timer handler, "Вход", the
// ways out.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ciphers/vigenere.h"
#include "core/base_alphabet.h"
#include "ui/book_window.h"
#include "ui/encoder_window.h"
#include "ui/frame.h"
#include "ui/greek_window.h"
#include "ui/qt_text.h"
#include "ui/shift_window.h"
#include "ui/slogan.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

class StartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpCreatesEveryWindowHiddenAndShowsOnlyTheStartWindow() {
        auto w = testing::StartWindows();
        // The start window stands alone; the encoder window opens over it, and each
        // settings window over the encoder window.
        QVERIFY(!w.main->parentWidget());
        QCOMPARE(w.kodir->parentWidget(), static_cast<QWidget*>(w.main.get()));
        const QList<QWidget*> settings = {w.Settings<TTriplet>(), w.Settings<TGrek>(), w.Settings<TSdvig>(),
                                          w.Settings<TVigener>(), w.Settings<TKniga>()};
        for (QWidget* s : settings) QCOMPARE(s->parentWidget(), static_cast<QWidget*>(w.kodir));
        QList<QWidget*> windows = {w.main.get(), w.kodir};
        windows += settings;
        const QStringList titles = {"Zolvar - главная", "Шифрование-дешифрование", "Триплет",     "Греческий квадрат",
                                    "Шифр сдвига",      "Шифр Виженера",           "Книжный шифр"};
        for (int i = 0; i < windows.size(); ++i) {
            QVERIFY2(windows[i]->isWindow(), qPrintable(titles[i]));
            QCOMPARE(windows[i]->windowTitle(), titles[i]);
        }
        // They all work with the one workspace the start window owns.
        Workspace* ws = &w.main->workspace();
        for (QWidget* s : settings) QCOMPARE(&static_cast<SettingsWindow*>(s)->workspace(), ws);

        w.main->show();
        QVERIFY(w.main->isVisible());
        for (int i = 1; i < windows.size(); ++i) QVERIFY2(!windows[i]->isVisible(), qPrintable(titles[i]));
        QCOMPARE(w.main->size(), QSize(396, 292));
        QCOMPARE(AppTitle(), QString("Шифровальщик Zolvar"));
        // A screen reader tells which version runs.
        QVERIFY(w.main->accessibleDescription().endsWith(QStringLiteral(" " ZOLVAR_VERSION)));
    }

    void theStartWindowShowsItsPicturesCaptionAndButtons() {
        auto w = testing::StartWindows();
        auto* pictures = w.main->findChild<QGroupBox*>("GroupBox1");
        auto* buttons = w.main->findChild<QGroupBox*>("GroupBox2");
        auto* caption = w.main->findChild<QLabel*>("Label1");
        QCOMPARE(caption->text(), QString("Секретные шифры"));
        QCOMPARE(caption->parentWidget(), pictures);
        // Six square pictures of one size in a row, the caption under them.
        QList<QWidget*> controls;
        for (int i = 1; i <= 6; ++i) {
            auto* image = w.main->findChild<QLabel*>(QString("Image%1").arg(i));
            QVERIFY(image);
            QVERIFY(!image->pixmap().isNull());
            QCOMPARE(image->parentWidget(), pictures);
            QCOMPARE(image->width(), image->height());
            if (!controls.isEmpty()) {
                QCOMPARE(image->geometry().size(), controls.last()->geometry().size());
                QCOMPARE(image->y(), controls.last()->y());
                QVERIFY(image->x() > controls.last()->geometry().right());
            }
            QVERIFY(caption->y() > image->geometry().bottom());
            controls << image;
        }
        controls << caption;
        // The slogan scrolls between the pictures and the buttons.
        QVERIFY(buttons->y() > pictures->geometry().bottom());
        auto* enter = w.main->findChild<QPushButton*>("BitBtn1");
        auto* leave = w.main->findChild<QPushButton*>("BitBtn2");
        testing::VerifyButtonRow(w.main.get(), {"BitBtn1", "BitBtn2"}, {"Вход", "Выйти"});
        QCOMPARE(enter->parentWidget(), buttons);
        auto* status = w.main->findChild<QWidget*>("StatusBar1");
        QVERIFY(status->y() > buttons->geometry().bottom());
        controls << enter << leave << status;
        testing::VerifyInsideAndApart(controls);
        testing::VerifyInsideAndApart({pictures, buttons, status});
    }

    void becomingActiveRenamesTheWindowAndStartsTheTimer() {
        auto w = testing::StartWindows();
        QVERIFY(!w.main->Timer1()->isActive());
        QCOMPARE(w.main->Timer1()->interval(), 200);
        w.main->FormActivate();
        QCOMPARE(w.main->windowTitle(), QString("Zolvar-главная"));
        QVERIFY(w.main->Timer1()->isActive());
    }

    void theSloganRisesAndWraps() {
        QCOMPARE(SloganRows(0).size(), std::size_t(5));
        QCOMPARE(SloganRows(50).size(), std::size_t(5));
        QCOMPARE(SloganRows(51).size(), std::size_t(14));  // block 2 from the 52nd tick on
        QCOMPARE(SloganRows(51)[5].text, QString("   Вы сможете шифровать свои тексты "));
        QCOMPARE(SloganRows(51)[6].blanks, 54);

        auto w = testing::StartWindows();
        const QColor green(100, 190, 150);
        auto greenRows = [&] {
            QList<int> rows;
            const QImage& s = w.main->Surface();
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    if (QColor(s.pixel(x, y)) == green) {
                        rows << y;
                        break;
                    }
            return rows;
        };
        w.main->Timer1Timer();
        QCOMPARE(w.main->ScrollCount(), 1);
        const QList<int> first = greenRows();
        QVERIFY(!first.isEmpty());
        QVERIFY(first.first() >= 200 && first.last() < 240);  // block 1 only, drawn from y = 200
        for (int i = 1; i < 369; ++i) w.main->Timer1Timer();
        QCOMPARE(w.main->ScrollCount(), 369);
        w.main->Timer1Timer();
        QCOMPARE(w.main->ScrollCount(), 0);  // wrapped after 370 ticks
    }

    void enterFillsTheStoreAndTheDateShiftWindowThenShowsTheEncoderModally() {
        auto w = testing::StartWindows("05032024");
        w.main->FormActivate();
        bool shown = false;
        testing::WhenModal([&](QWidget* modal) { shown = modal == w.kodir; });
        w.main->GoIn();
        QVERIFY(shown);
        QVERIFY(!w.main->Timer1()->isActive());
        const Workspace& ws = w.main->workspace();
        QCOMPARE(ws.tables.BaseAlphabet, std::string(kBaseAlphabet));
        QCOMPARE(ws.tables.VigKey, std::string("05032024"));
        QCOMPARE(ws.vigDate.Value(), std::string("05032024"));
        QCOMPARE(ws.vigLabels.alphabet, std::string(kBaseAlphabet));
        for (std::size_t j = 0; j < 8; ++j)
            QCOMPARE(ws.vigLabels.rows[j], ws.tables.VigRows[std::size_t("05032024"[j] - '0')]);
        QCOMPARE(ws.tables.TripletCodes.size(), std::size_t(309));
        QCOMPARE(ws.tables.Kn1Codes.size(), std::size_t(309));
    }

    void enterAgainAppliesTheCellsAndTodaysKeyAgain() {
        auto w = testing::StartWindows("05032024");
        testing::WhenModal(nullptr);
        w.main->GoIn();
        Workspace& ws = w.main->workspace();
        ws.tables.VigKey = "11111111";  // as a loaded date-shift table would
        ws.triplet[0] = "QQQ";          // typed into a cell, not yet applied
        testing::WhenModal(nullptr);
        w.main->GoIn();
        QCOMPARE(ws.tables.VigKey, std::string("05032024"));
        QCOMPARE(ws.tables.TripletCode[0], std::string("QQQ"));
    }

    void leaveClosesTheStartWindow() {
        auto w = testing::StartWindows();
        w.main->show();
        QTest::mouseClick(w.main->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        QVERIFY(!w.main->isVisible());
    }

    void theEncodersExitEndsTheRunFromButtonAndMenu() {
        for (const char* how : {"button", "menu"}) {
            auto w = testing::StartWindows();
            w.main->show();
            testing::WhenModal([how](QWidget* kodir) {
                if (QString(how) == "button")
                    QTest::mouseClick(kodir->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
                else
                    kodir->findChild<QAction*>("N2")->trigger();
            });
            w.main->GoIn();
            QVERIFY2(!w.main->isVisible(), how);
            QVERIFY2(!w.kodir->isVisible(), how);
        }
    }

    // Return presses the focused button, as Space does.
    void returnOnTheFocusedEnterButtonEnters() {
        auto w = testing::StartWindows();
        w.main->show();
        QApplication::setActiveWindow(w.main.get());
        QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
        auto* enter = w.main->findChild<QPushButton*>("BitBtn1");
        enter->setFocus();
        QWidget* shown = nullptr;
        testing::WhenModal([&](QWidget* modal) { shown = modal; });
        QTest::keyClick(enter, Qt::Key_Return);
        QCOMPARE(shown, static_cast<QWidget*>(w.kodir));
    }

    // Assistive technology hears every window as a window: the start window as the
    // application's frame, the others as dialogs, each by its title.
    void everyWindowHasAWindowsRole() {
        auto w = testing::StartWindows();
        const QList<QWidget*> dialogs = {w.kodir,
                                         w.Settings<TTriplet>(),
                                         w.Settings<TGrek>(),
                                         w.Settings<TSdvig>(),
                                         w.Settings<TVigener>(),
                                         w.Settings<TKniga>()};
        QAccessibleInterface* main = QAccessible::queryAccessibleInterface(w.main.get());
        QCOMPARE(main->role(), QAccessible::Window);
        QCOMPARE(main->text(QAccessible::Name), w.main->windowTitle());
        for (QWidget* d : dialogs) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
            QCOMPARE(a->role(), QAccessible::Dialog);
            QCOMPARE(a->text(QAccessible::Name), d->windowTitle());
        }
    }
};

QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"
