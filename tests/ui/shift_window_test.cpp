// The shift cipher's settings window: its grid and buttons, the turns, save and
// load through the dialog seams, and cells that reach the cipher only at a Set.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "support/temp_dir.h"
#include "ciphers/shift.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "ui/shift_window.h"
#include "ui/qt_text.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

std::string Joined(const SdvigCells& cells) {
    std::string all;
    for (const auto& c : cells) all += c;
    return all;
}


}  // namespace

class ShiftWindowTest : public QObject {
    Q_OBJECT

    Windows w;
    TSdvig* sdvig = nullptr;
    Workspace* ws = nullptr;
    std::unique_ptr<testing::WorkingFolder> dir;

    QPushButton* button(const char* name) const { return sdvig->findChild<QPushButton*>(name); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // What the 103 cells show.
    QStringList shown() const {
        QStringList texts;
        for (int i = 1; i <= 103; ++i) texts << sdvig->Cell(i)->text();
        return texts;
    }
    static QStringList Split(const std::string& alphabet) {
        QStringList texts;
        for (int i = 0; i < 103; ++i)
            texts << (std::size_t(i) < alphabet.size() ? ToQt(alphabet.substr(std::size_t(i), 1)) : QString());
        return texts;
    }

    // Replaces cell i's text as the user would: select it, type over it.
    void type(int i, const QString& text) const { testing::TypeInto(sdvig->Cell(i), text); }

private slots:
    void init() {
        dir = std::make_unique<testing::WorkingFolder>();
        w = testing::EnteredWindows();
        sdvig = w.sdvig;
        ws = &w.main->workspace();
    }

    void cleanup() {
        w = Windows();
        dir.reset();
    }

    void gridAndButtonsStandAsStated() {
        testing::VerifySettingsFrame(sdvig, QString("Шифр сдвига"), QSize(659, 437), QString("shsd_000000000001"));
        auto* fileGroup = sdvig->findChild<QGroupBox*>("GroupBox6");

        // The bands one under the other below the name, the buttons at the bottom.
        int bottom = fileGroup->geometry().bottom();
        for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5"}) {
            auto* group = sdvig->findChild<QGroupBox*>(name);
            QVERIFY2(group && group->title().isEmpty(), name);
            QVERIFY2(group->geometry().top() > bottom, name);
            QVERIFY2(sdvig->rect().contains(group->geometry()), name);
            bottom = group->geometry().bottom();
        }

        for (int i = 1; i <= 103; ++i) {
            const QString at = QString::number(i);
            auto* label = sdvig->findChild<QLabel*>(QString("StaticText%1").arg(i));
            QLineEdit* cell = sdvig->Cell(i);
            QCOMPARE(cell->objectName(), QString("MaskEdit%1").arg(i));
            const char plain = kBaseAlphabet[std::size_t(i - 1)];
            QCOMPARE(label->text(), ToQt(std::string(1, UpperChar(plain))));
            QVERIFY(label->font().bold());
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(cell->maxLength(), 1);
            QCOMPARE(cell->accessibleName(), plain == ' ' ? QString("пробел") : ToQt(std::string(1, plain)));
            const QString band = QString("GroupBox%1").arg((i - 1) / 26 + 1);
            QCOMPARE(cell->parentWidget()->objectName(), band);
            QCOMPARE(label->parentWidget()->objectName(), band);
            // The label stands directly above its cell.
            QVERIFY2(label->geometry().bottom() < cell->geometry().top(), qPrintable(at));
            QCOMPARE(label->geometry().center().x(), cell->geometry().center().x());
            QVERIFY2(cell->parentWidget()->rect().contains(cell->geometry()), qPrintable(at));
            if (i % 26 != 0 && i < 103)
                QVERIFY2(sdvig->Cell(i + 1)->x() > cell->x(), qPrintable(at));  // left to right
        }
        QCOMPARE(sdvig->findChild<QLabel*>("StaticText1")->text(), QString("А"));
        QCOMPARE(sdvig->findChild<QLabel*>("StaticText34")->text(), QString("A"));

        // Left to right: the left turn, save, load, exit, the right turn.
        const QList<const char*> order = {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn2"};
        const QStringList captions = {"Сдвиг", "Сохранить", "Загрузить", "Выход", "Сдвиг"};
        int right = -1;
        for (int k = 0; k < order.size(); ++k) {
            QPushButton* b = button(order[k]);
            QCOMPARE(b->parentWidget()->objectName(), QString("GroupBox5"));
            QCOMPARE(b->text(), captions[k]);
            QVERIFY(!b->icon().isNull());
            QVERIFY2(b->x() > right, order[k]);
            right = b->geometry().right();
        }
        QCOMPARE(button("BitBtn1")->accessibleName(), QString("Сдвиг влево"));
        QCOMPARE(button("BitBtn2")->accessibleName(), QString("Сдвиг вправо"));
        QCOMPARE(button("BitBtn1")->layoutDirection(), Qt::LeftToRight);  // picture before the caption
        QCOMPARE(button("BitBtn2")->layoutDirection(), Qt::RightToLeft);  // picture after it
    }

    void theKeyboardWalksTheCellsInAlphabetOrder() {
        sdvig->show();
        sdvig->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(sdvig));
        for (int i = 1; i < 103; ++i) {
            sdvig->Cell(i)->setFocus();
            QTest::keyClick(sdvig->Cell(i), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sdvig->Cell(i + 1)));
        }
    }

    void theCellsShowTheDefaultTableThatEnterApplied() {
        const SdvigCells defaults = DefaultSdvigCells();
        QCOMPARE(shown(), Split(Joined(defaults)));
        QCOMPARE(ws->tables.SdvigAlphabet, LowerCase(Joined(defaults)));
        // The alphabet turned left by one, with entry 89 standing for itself.
        QCOMPARE(sdvig->Cell(1)->text(), QString("б"));
        QCOMPARE(sdvig->Cell(88)->text(), ToQt(kBaseAlphabet.substr(89, 1)));
        QCOMPARE(sdvig->Cell(89)->text(), ToQt(kBaseAlphabet.substr(88, 1)));
        QCOMPARE(sdvig->Cell(103)->text(), QString("а"));
    }

    void saveRightAfterStartWritesTheDefaultTableUnderANewName() {
        testing::ScriptedDesktop desktop;
        click("BitBtn3");
        const QString name = sdvig->Edit1()->text();
        QVERIFY2(QRegularExpression("^shsd_\\d{12}$").match(name).hasMatch(), qPrintable(name));
        QCOMPARE(ToQt(ws->TableName(Method::Shsd)), name);
        const auto file = *dir / (name + ".sfr").toStdString();
        QCOMPARE(testing::ReadAll(file), LowerCase(Joined(DefaultSdvigCells())) + "\r\n");
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 1);
        QVERIFY(desktop.shown.empty());
    }

    void loadingASavedFileRestoresCellsStoreAndName() {
        // One run edits a cell and saves ...
        testing::ScriptedDesktop desktop;
        type(1, "Ж");
        click("BitBtn3");
        const QString savedName = sdvig->Edit1()->text();
        const QStringList savedCells = shown();
        const std::string savedStore = ws->tables.SdvigAlphabet;
        QCOMPARE(savedStore.substr(0, 1), std::string("\xE6"));  // "ж", folded by the Set
        const auto file = *dir / (savedName + ".sfr").toStdString();

        // ... a later run, elsewhere, turns its table and loads the file.
        Windows later = testing::EnteredWindows();
        Workspace& laterWs = later.main->workspace();
        const auto elsewhere = *dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        QDir::setCurrent(testing::FilePath(elsewhere));
        later.sdvig->BitBtn1Click();
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(later.sdvig->findChild<QPushButton*>("BitBtn4"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.sdvig->Edit1()->text(), savedName);
        QCOMPARE(laterWs.tables.SdvigAlphabet, savedStore);
        QStringList laterCells;
        for (int i = 1; i <= 103; ++i) laterCells << later.sdvig->Cell(i)->text();
        QCOMPARE(laterCells[0], QString("ж"));  // letters come back in lower case
        laterCells[0] = savedCells[0];
        QCOMPARE(laterCells, savedCells);
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));  // the file's folder
        QVERIFY(desktop.shown.empty());
    }

    void anEmptyCellShortensTheFileAndALoadMovesTheRestLeft() {
        testing::ScriptedDesktop desktop;
        type(50, "");
        QCOMPARE(ws->sdvig[49], std::string());
        click("BitBtn3");
        const std::string applied = ws->tables.SdvigAlphabet;
        QCOMPARE(applied.size(), std::size_t(102));
        const auto file = *dir / (sdvig->Edit1()->text() + ".sfr").toStdString();
        QCOMPARE(testing::ReadAll(file), applied + "\r\n");

        desktop.answers = {testing::FilePath(file)};
        click("BitBtn4");
        QCOMPARE(shown(), Split(applied));  // cells 1 to 102 in order, 103 empty
        QCOMPARE(sdvig->Cell(103)->text(), QString());
        QCOMPARE(ws->tables.SdvigAlphabet, applied);
    }

    void aLoadThatGetsNoFileChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reported");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("missing file") << QString("missing.sfr") << true;
        QTest::newRow("a folder") << QString(".") << true;
    }
    void aLoadThatGetsNoFileChangesNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, reported);
        testing::ScriptedDesktop desktop;
        type(2, "q");  // typed, not applied: it must stay typed
        const QStringList cells = shown();
        const std::string store = ws->tables.SdvigAlphabet;
        const SdvigCells model = ws->sdvig;
        desktop.answers = {answer.isEmpty() ? answer : testing::FilePath(*dir / answer.toStdString())};
        click("BitBtn4");
        QCOMPARE(shown(), cells);
        QCOMPARE(ws->sdvig, model);
        QCOMPARE(ws->tables.SdvigAlphabet, store);
        QCOMPARE(sdvig->Edit1()->text(), QString("shsd_000000000001"));
        QCOMPARE(desktop.shown.size(), std::size_t(reported ? 1 : 0));
        if (reported) QVERIFY(!desktop.shown[0].error);
    }

    void editsSurviveClosingAndReachTheCipherOnlyAtASet() {
        testing::ScriptedDesktop desktop;
        sdvig->show();
        type(1, "Ж");
        QCOMPARE(ws->sdvig[0], std::string("\xC6"));  // the cell holds what was typed
        QCOMPARE(KodSdvig(ws->tables, "\xE0"), std::string("\xE1"));  // "а" still gives "б"

        click("BitBtn5");
        QVERIFY(!sdvig->isVisible());
        QString reopened;
        testing::WhenModal([&](QWidget* modal) {
            if (modal == sdvig) reopened = sdvig->Cell(1)->text();
            QTest::keyClick(modal, Qt::Key_Escape);  // the keyboard's way out
        });
        sdvig->ShowModal();
        QCOMPARE(reopened, QString("Ж"));
        QVERIFY(!sdvig->isVisible());
        QCOMPARE(KodSdvig(ws->tables, "\xE0"), std::string("\xE1"));

        click("BitBtn3");
        QCOMPARE(KodSdvig(ws->tables, "\xE0"), std::string("\xE6"));  // now "ж"
        QCOMPARE(sdvig->Cell(1)->text(), QString("Ж"));                // the cell as typed
    }

    void turns_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << "BitBtn1" << "BitBtn2" << true;
        QTest::newRow("right") << "BitBtn2" << "BitBtn1" << false;
    }
    void turns() {
        QFETCH(QString, first);
        QFETCH(QString, back);
        QFETCH(bool, left);
        testing::ScriptedDesktop desktop;
        const std::string before = ws->tables.SdvigAlphabet;
        std::string turned = before;
        if (left)
            std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        else
            std::rotate(turned.begin(), turned.end() - 1, turned.end());

        type(5, "q");  // a pending edit: the turn starts from the store and drops it
        click(first.toLatin1().constData());
        QCOMPARE(ws->tables.SdvigAlphabet, turned);
        QCOMPARE(shown(), Split(turned));
        QCOMPARE(sdvig->Edit1()->text(), QString("shsd_000000000001"));
        if (!left) {
            // From the default table a right turn makes every character its own
            // substitute but the 89th and 90th, which swap.
            std::string expected(kBaseAlphabet);
            std::swap(expected[88], expected[89]);
            QCOMPARE(turned, expected);
        }

        click(back.toLatin1().constData());
        QCOMPARE(ws->tables.SdvigAlphabet, before);
        QCOMPARE(shown(), Split(before));
        QVERIFY(desktop.shown.empty());
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 0);
    }

    void aTurnOfAShortTableEmptiesTheCellsPastItsEnd() {
        type(10, "");
        type(20, "");
        click("BitBtn3");
        const std::string applied = ws->tables.SdvigAlphabet;
        QCOMPARE(applied.size(), std::size_t(101));
        click("BitBtn1");
        QCOMPARE(ws->tables.SdvigAlphabet, applied.substr(1) + applied.substr(0, 1));
        QCOMPARE(sdvig->Cell(101)->text(), ToQt(applied.substr(0, 1)));
        QCOMPARE(sdvig->Cell(102)->text(), QString());
        QCOMPARE(sdvig->Cell(103)->text(), QString());
    }

    void returnInACellPressesNothingButAFocusedButtonTakesIt() {
        testing::ScriptedDesktop desktop;
        sdvig->show();
        QVERIFY(QTest::qWaitForWindowExposed(sdvig));
        const std::string store = ws->tables.SdvigAlphabet;
        type(3, "q");
        QTest::keyClick(sdvig->Cell(3), Qt::Key_Return);
        QCOMPARE(ws->tables.SdvigAlphabet, store);  // no turn, no save
        QCOMPARE(sdvig->Cell(3)->text(), QString("q"));
        QVERIFY(sdvig->isVisible());

        button("BitBtn3")->setFocus();
        QTest::keyClick(button("BitBtn3"), Qt::Key_Return);
        QCOMPARE(ws->tables.SdvigAlphabet.substr(2, 1), std::string("q"));  // saved
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 1);
        button("BitBtn1")->setFocus();
        QTest::keyClick(button("BitBtn1"), Qt::Key_Space);
        QCOMPARE(ws->tables.SdvigAlphabet.substr(1, 1), std::string("q"));  // turned left
    }
};

QTEST_MAIN(ShiftWindowTest)
#include "shift_window_test.moc"
