// The shift cipher's settings window: its grid and buttons, the turns, and what a
// save and a load of its table do. What every settings window does alike is in
// settings_windows_test.cpp.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "ciphers/shift.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "support/temp_dir.h"
#include "support/texts.h"
#include "ui/qt_text.h"
#include "ui/shift_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

using testing::Joined;

}  // namespace

class ShiftWindowTest : public QObject, public testing::SettingsWindowFixture<TSdvig> {
    Q_OBJECT

    TSdvig*& sdvig = window;

    // What the 103 cells show.
    QStringList shown() const { return testing::CellTexts(sdvig); }
    static QStringList Split(const std::string& alphabet) {
        QStringList texts;
        for (int i = 0; i < 103; ++i)
            texts << (std::size_t(i) < alphabet.size() ? ToQt(alphabet.substr(std::size_t(i), 1)) : QString());
        return texts;
    }

    // Replaces cell i's text as the user would: select it, type over it.
    void type(int i, const QString& text) const { testing::TypeInto(sdvig->Cell(i), text); }

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void bandsOfLabelsOverCellsAndTheButtonsInARow() {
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

        QList<QWidget*> controls = {sdvig->Edit1(), fileGroup->findChild<QLabel*>("Label1")};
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
            testing::VerifyCellName(cell, plain);
            const QString band = QString("GroupBox%1").arg((i - 1) / 26 + 1);
            QCOMPARE(cell->parentWidget()->objectName(), band);
            QCOMPARE(label->parentWidget()->objectName(), band);
            // The label stands directly above its cell.
            QVERIFY2(label->geometry().bottom() < cell->geometry().top(), qPrintable(at));
            QCOMPARE(label->geometry().center().x(), cell->geometry().center().x());
            QVERIFY2(cell->parentWidget()->rect().contains(cell->geometry()), qPrintable(at));
            // Left to right along a band, the next band under it.
            if (i % 26 != 1) {
                QCOMPARE(cell->y(), sdvig->Cell(i - 1)->y());
                QVERIFY2(cell->x() > sdvig->Cell(i - 1)->geometry().right(), qPrintable(at));
            } else if (i > 1) {
                QCOMPARE(cell->x(), sdvig->Cell(i - 26)->x());
                QVERIFY2(testing::InWindow(label).top() > testing::InWindow(sdvig->Cell(i - 26)).bottom(),
                         qPrintable(at));
            }
            controls << cell << label;
        }
        QCOMPARE(sdvig->findChild<QLabel*>("StaticText1")->text(), QString("А"));
        QCOMPARE(sdvig->findChild<QLabel*>("StaticText34")->text(), QString("A"));

        // In one row left to right: the left turn, save, load, exit, the right turn.
        const QList<const char*> order = {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn2"};
        testing::VerifyButtonRow(sdvig, order, {"Сдвиг", "Сохранить", "Загрузить", "Выход", "Сдвиг"});
        QCOMPARE(button("BitBtn1")->parentWidget()->objectName(), QString("GroupBox5"));
        for (const char* name : order) controls << button(name);
        QCOMPARE(button("BitBtn1")->accessibleName(), QString("Сдвиг влево"));
        QCOMPARE(button("BitBtn2")->accessibleName(), QString("Сдвиг вправо"));
        QCOMPARE(button("BitBtn1")->layoutDirection(), Qt::LeftToRight);  // picture before the caption
        QCOMPARE(button("BitBtn2")->layoutDirection(), Qt::RightToLeft);  // picture after it
        testing::VerifyInsideAndApart(controls);
    }

    void theKeyboardWalksTheCellsInAlphabetOrder() { testing::VerifyTabWalksTheCells(sdvig); }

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
        later.Settings<TSdvig>()->TurnLeft();
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(later.Settings<TSdvig>()->findChild<QPushButton*>("BitBtn4"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.Settings<TSdvig>()->Edit1()->text(), savedName);
        QCOMPARE(laterWs.tables.SdvigAlphabet, savedStore);
        QStringList laterCells;
        for (int i = 1; i <= 103; ++i) laterCells << later.Settings<TSdvig>()->Cell(i)->text();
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

    void turns_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << "BitBtn1"
                              << "BitBtn2" << true;
        QTest::newRow("right") << "BitBtn2"
                               << "BitBtn1" << false;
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

    void aFocusedTurnTakesTheSpaceBar() {
        testing::ScriptedDesktop desktop;
        sdvig->show();
        QVERIFY(QTest::qWaitForWindowExposed(sdvig));
        type(3, "q");
        click("BitBtn3");
        const std::string saved = ws->tables.SdvigAlphabet;
        QCOMPARE(saved.substr(2, 1), std::string("q"));
        button("BitBtn1")->setFocus();
        QTest::keyClick(button("BitBtn1"), Qt::Key_Space);
        QCOMPARE(ws->tables.SdvigAlphabet, saved.substr(1) + saved.substr(0, 1));  // turned left
        QCOMPARE(sdvig->Cell(2)->text(), QString("q"));
        QVERIFY(desktop.shown.empty());
    }
};

QTEST_MAIN(ShiftWindowTest)
#include "shift_window_test.moc"
