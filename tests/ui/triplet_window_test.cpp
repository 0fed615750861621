// The triplet cipher's settings window: its groups, cells and buttons, and what a
// save and a load of its table do. What every settings window does alike is in
// settings_windows_test.cpp.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "ciphers/triplet.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "files/table_file.h"
#include "support/temp_dir.h"
#include "support/texts.h"
#include "ui/qt_text.h"
#include "ui/triplet_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

using testing::Joined;

// Four groups side by side under the name, each the columns of one group of the
// alphabet, at most 12 cells down a column.
struct AlphabetGroup {
    const char* name;
    QString caption;
    int first, last;
    QList<int> perColumn;
};
QList<AlphabetGroup> Groups() {
    return {{"GroupBox1", "Русский алфавит", 1, 33, {12, 12, 9}},
            {"GroupBox2", "Английский алфавит", 34, 59, {12, 12, 2}},
            {"GroupBox4", "Спец.символы", 70, 103, {12, 12, 10}},
            {"GroupBox3", "ЦИФРЫ", 60, 69, {10}}};
}

}  // namespace

class TripletWindowTest : public QObject, public testing::SettingsWindowFixture<TTriplet> {
    Q_OBJECT

    TTriplet*& triplet = window;

    static QStringList Shown(const TTriplet* t) { return testing::CellTexts(t); }
    // The cells a table line gives: position k shows characters 3k-2 to 3k.
    static QStringList Slices(const std::string& line) {
        QStringList texts;
        for (int k = 1; k <= 103; ++k) texts << ToQt(Copy(line, 3 * k - 2, 3));
        return texts;
    }

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void theGroupsLieSideBySideUnderTheName() {
        testing::VerifySettingsFrame(triplet, QString("Триплет"), QSize(804, 404), QString("trpl_000000000001"));
        auto* fileGroup = triplet->findChild<QGroupBox*>("GroupBox6");
        QCOMPARE(triplet->Edit1()->accessibleName(), QString("Файл кодировки"));
        int right = -1;
        for (const AlphabetGroup& g : Groups()) {
            auto* group = triplet->findChild<QGroupBox*>(g.name);
            QVERIFY2(group, g.name);
            QCOMPARE(group->title(), g.caption);
            QVERIFY2(group->x() > right && group->y() > fileGroup->geometry().bottom(), g.name);
            QVERIFY2(triplet->rect().contains(group->geometry()), g.name);
            right = group->geometry().right();
            for (int k = g.first; k <= g.last; ++k) {
                QCOMPARE(triplet->Cell(k)->parentWidget(), group);
                QVERIFY2(group->rect().contains(triplet->Cell(k)->geometry()), qPrintable(QString::number(k)));
            }
        }
    }

    void eachCellTakesThreeCharactersBesideItsCharacter() {
        const QString every = testing::EveryCp1251Character();
        for (int k = 1; k <= 103; ++k) {
            const QString at = QString::number(k);
            QLineEdit* cell = triplet->Cell(k);
            auto* label = triplet->findChild<QLabel*>(QString("StaticText%1").arg(k));
            QCOMPARE(cell->objectName(), QString("MaskEdit%1").arg(k));
            QCOMPARE(label->parentWidget(), cell->parentWidget());
            QCOMPARE(cell->maxLength(), 3);
            QCOMPARE(cell->inputMask(), QString());
            // Any character code page 1251 holds may be typed; nothing else.
            QString typed = every;
            int at0 = 0;
            QCOMPARE(cell->validator()->validate(typed, at0), QValidator::Acceptable);
            const char plain = kBaseAlphabet[std::size_t(k - 1)];
            testing::VerifyCellName(cell, plain);
            // The label on the cell's left, on its line, showing the character in capitals.
            QCOMPARE(label->text(), ToQt(std::string(1, UpperChar(plain))));
            QVERIFY2(label->geometry().right() < cell->x(), qPrintable(at));
            QCOMPARE(label->geometry().center().y(), cell->geometry().center().y());
            QVERIFY(label->font().bold());
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        }
        QCOMPARE(triplet->findChild<QLabel*>("StaticText1")->text(), QString("А"));
        QCOMPARE(triplet->findChild<QLabel*>("StaticText7")->text(), QString("Ё"));
        QCOMPARE(triplet->findChild<QLabel*>("StaticText34")->text(), QString("A"));
        QCOMPARE(triplet->findChild<QLabel*>("StaticText103")->text(), QString(" "));  // the space's is blank
    }

    void theCellsRunDownColumnsInAlphabetOrder() {
        for (const AlphabetGroup& g : Groups()) {
            QList<int> perColumn;
            for (int k = g.first; k <= g.last; ++k) {
                const QString at = QString::number(k);
                QLineEdit* cell = triplet->Cell(k);
                // Down a column, then on at the top of the next one to the right.
                if (k == g.first || cell->x() > triplet->Cell(k - 1)->x()) {
                    perColumn << 1;
                    if (k > g.first) QVERIFY2(cell->y() < triplet->Cell(k - 1)->y(), qPrintable(at));
                } else {
                    ++perColumn.last();
                    QCOMPARE(cell->x(), triplet->Cell(k - 1)->x());
                    QVERIFY2(cell->y() > triplet->Cell(k - 1)->geometry().bottom(), qPrintable(at));
                }
            }
            QCOMPARE(perColumn, g.perColumn);
        }
    }

    // Below the groups, in one row left to right: save, load, exit; no control
    // over another.
    void theButtonsLieInARowBelowTheGroups() {
        auto* control = triplet->findChild<QGroupBox*>("GroupBox5");
        QCOMPARE(control->title(), QString("Управление"));
        QVERIFY(control->y() > triplet->findChild<QGroupBox*>("GroupBox1")->geometry().bottom());
        QVERIFY(triplet->rect().contains(control->geometry()));
        testing::VerifyButtonRow(triplet, {"BitBtn2", "BitBtn3", "BitBtn1"}, {"Сохранить", "Загрузить", "Выход"});
        QCOMPARE(button("BitBtn2")->parentWidget(), control);
        testing::VerifyInsideAndApart(testing::ControlsOf(triplet));
    }

    void theKeyboardWalksTheCellsInAlphabetOrder() {
        // From the Latin letters the way leads to the digits at the right edge, and
        // from there back to the special characters.
        testing::VerifyTabWalksTheCells(triplet);
    }

    void theCellsShowTheDefaultTableThatEnterApplied() {
        const std::string defaults = Joined(DefaultTripletCells());
        QCOMPARE(Shown(triplet), Slices(defaults));
        QCOMPARE(ws->tables.TripletCodes, defaults);
        QVERIFY(QRegularExpression("^[A-Z]{309}$").match(ToQt(defaults)).hasMatch());
    }

    void aCellTakesAnyThreeCharactersAndTheCipherUsesThemAfterASave() {
        testing::ScriptedDesktop desktop;
        testing::TypeInto(triplet->Cell(1), "ж.q?");  // lower case, punctuation; the fourth is refused
        QCOMPARE(triplet->Cell(1)->text(), QString("ж.q"));
        QCOMPARE(ws->triplet[0], std::string("\xE6.q"));
        click("BitBtn2");
        QCOMPARE(ws->tables.TripletCodes.substr(0, 3), std::string("\xE6.q"));
        QCOMPARE(KodTriplet(ws->tables, "\xC0\xE0"), std::string("\xE6.q\xE6.q"));  // "Аа"
        const auto file = *dir / (triplet->Edit1()->text() + ".sfr").toStdString();
        QCOMPARE(testing::ReadAll(file).substr(0, 3), std::string("\xE6.q"));
    }

    void loadingASavedFileRestoresCellsStoreAndName_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        QTest::newRow("every cell full") << 2 << "XYZ";
        // The file holds the cells joined, so the load gives back the store the save
        // wrote: its slices, which differ from the cells as typed after the short one.
        QTest::newRow("a short cell") << 40 << "Q";
    }
    void loadingASavedFileRestoresCellsStoreAndName() {
        QFETCH(int, cell);
        QFETCH(QString, typed);
        testing::ScriptedDesktop desktop;
        testing::TypeInto(triplet->Cell(cell), typed);
        click("BitBtn2");
        const QString savedName = triplet->Edit1()->text();
        const CipherTables saved = ws->tables;
        const auto file = *dir / (savedName + ".sfr").toStdString();

        // A later run, working elsewhere, loads the file.
        Windows later = testing::EnteredWindows();
        const Workspace& laterWs = later.main->workspace();
        const auto elsewhere = *dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        QDir::setCurrent(testing::FilePath(elsewhere));
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(button(later.Settings<TTriplet>(), "BitBtn3"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.Settings<TTriplet>()->Edit1()->text(), savedName);
        QCOMPARE(laterWs.tables.TripletCodes, saved.TripletCodes);
        QCOMPARE(laterWs.tables.TripletCode, saved.TripletCode);
        QCOMPARE(Shown(later.Settings<TTriplet>()), Slices(saved.TripletCodes));
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));  // the chosen file's folder
        QVERIFY(desktop.shown.empty());
    }

    void aLoadSpreadsTheFirstLineInGroupsOfThree_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("filled");  // cells that get three characters
        const QByteArray full = QByteArray(309, 'K');
        QTest::newRow("300 characters") << QByteArray(300, 'K') + "\r\n" << 100;
        QTest::newRow("longer than 309") << full + "SURPLUS\r\nsecond line\r\n" << 103;
        QTest::newRow("an empty file") << QByteArray() << 0;
    }
    void aLoadSpreadsTheFirstLineInGroupsOfThree() {
        QFETCH(QByteArray, content);
        QFETCH(int, filled);
        testing::ScriptedDesktop desktop;
        const auto file = *dir / "trpl_010203040506.sfr";
        testing::WriteAll(file, content.toStdString());
        desktop.answers = {testing::FilePath(file)};
        click("BitBtn3");
        for (int k = 1; k <= 103; ++k) QCOMPARE(triplet->Cell(k)->text(), k <= filled ? QString("KKK") : QString());
        QCOMPARE(ws->tables.TripletCodes, std::string(std::size_t(3 * filled), 'K'));
        QCOMPARE(triplet->Edit1()->text(), QString("trpl_010203040506"));
        QVERIFY(desktop.shown.empty());
    }
};

QTEST_MAIN(TripletWindowTest)
#include "triplet_window_test.moc"
