// The book cipher's settings window: the banded grid of masked cells, typing into
// the cells' places, and what a save and a load of its table do. What every
// settings window does alike is in settings_windows_test.cpp.
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "ciphers/book.h"
#include "core/base_alphabet.h"
#include "support/temp_dir.h"
#include "ui/book_window.h"
#include "ui/qt_text.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

std::string RowJoined(const KnRow& row) {
    std::string all;
    for (const auto& cell : row) all += cell;
    return all;
}

// The bands of the grid: the characters first to last, and the cell numbers that
// begin the rows of the three sets.
struct Band {
    int first, last;
    int top, middle, bottom;
};
QList<Band> Bands() {
    return {{1, 24, 1, 25, 49},
            {25, 48, 73, 97, 121},
            {49, 72, 145, 169, 193},
            {73, 96, 217, 241, 265},
            {97, 103, 289, 313, 337}};
}

}  // namespace

class BookWindowTest : public QObject, public testing::SettingsWindowFixture<TKniga> {
    Q_OBJECT

    TKniga*& kniga = window;

    // What the cells show, all 309, set by set.
    static QStringList Shown(const TKniga* k) {
        QStringList texts;
        for (int set = 1; set <= 3; ++set)
            for (int i = 1; i <= 103; ++i) texts << k->Cell(set, i)->text();
        return texts;
    }
    // A cell as the cipher reads it.
    std::string Read(int set, int i) const { return KnCellText(ws->kniga[std::size_t(set - 1)][std::size_t(i - 1)]); }

    // Keys typed into a cell as the user types them, one character at a time.
    static void Keys(QLineEdit* cell, const QString& text) {
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString(c), {});
    }

    void load(const std::string& content, const char* name = "knsh_010203040506.sfr") {
        testing::ScriptedDesktop desktop;
        const auto file = *dir / name;
        testing::WriteAll(file, content);
        desktop.answers = {testing::FilePath(file)};
        click("BitBtn2");
        QVERIFY(desktop.shown.empty());
    }

    QGroupBox* grid() const { return kniga->findChild<QGroupBox*>("GroupBox1"); }
    QLabel* character(int i) const { return grid()->findChild<QLabel*>(QString("StaticText%1").arg(i)); }

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    // The grid under the name, and in its last band, right of its seven columns:
    // save, load, exit; no control over another.
    void theButtonsLieRightOfTheLastBand() {
        testing::VerifySettingsFrame(kniga, QString("Книжный шифр"), QSize(806, 576), QString("knsh_000000000001"));
        auto* fileGroup = kniga->findChild<QGroupBox*>("GroupBox6");
        QVERIFY(grid()->title().isEmpty());
        QVERIFY(grid()->y() > fileGroup->geometry().bottom());
        QVERIFY(kniga->rect().contains(grid()->geometry()));
        QGroupBox* control = nullptr;
        for (auto* g : grid()->findChildren<QGroupBox*>())
            if (g->title() == "Управление") control = g;
        QVERIFY(control);
        QVERIFY(control->x() > kniga->Cell(1, 103)->geometry().right());
        QVERIFY(control->geometry().bottom() > kniga->Cell(1, 97)->y());
        QVERIFY(control->y() > kniga->Cell(3, 73)->geometry().bottom());
        QVERIFY(grid()->rect().contains(control->geometry()));
        testing::VerifyButtonRow(kniga, {"BitBtn1", "BitBtn2", "BitBtn3"}, {"Сохранить", "Загрузить", "Выйти"});
        QCOMPARE(button("BitBtn1")->parentWidget(), control);
        testing::VerifyInsideAndApart(testing::ControlsOf(kniga));
    }

    // Each band heads its columns with the characters, left to right, each band
    // below the one before.
    void theBandsHeadTheirColumnsWithTheAlphabet() {
        int bandBottom = -1;
        for (const Band& band : Bands()) {
            for (int i = band.first; i <= band.last; ++i) {
                const QString at = QString::number(i);
                QLabel* label = character(i);
                QCOMPARE(label->text(), ToQt(kBaseAlphabet.substr(std::size_t(i - 1), 1)));
                QVERIFY(label->font().bold());
                QCOMPARE(label->frameShadow(), QFrame::Sunken);
                QCOMPARE(label->alignment(), Qt::AlignCenter);
                QVERIFY2(label->y() > bandBottom, qPrintable(at));
                if (i > band.first) {
                    QCOMPARE(label->y(), character(i - 1)->y());
                    QVERIFY2(label->x() > character(i - 1)->geometry().right(), qPrintable(at));
                }
            }
            bandBottom = kniga->Cell(3, band.first)->geometry().bottom();
        }
        QCOMPARE(character(1)->text(), QString("а"));
    }

    // The names of the table: per band, the first cell of each row; the three sets
    // of a character down its column, named by the character and the set.
    void eachCharactersThreeCellsStandUnderIt() {
        QSet<QString> names;
        for (const Band& band : Bands()) {
            const int starts[] = {band.top, band.middle, band.bottom};
            for (int i = band.first; i <= band.last; ++i) {
                const QString at = QString::number(i);
                QWidget* above = character(i);
                for (int set = 1; set <= 3; ++set) {
                    QLineEdit* cell = kniga->Cell(set, i);
                    const QString name = QString("MaskEdit%1").arg(starts[set - 1] + i - band.first);
                    QCOMPARE(cell->objectName(), name);
                    QCOMPARE(TKniga::CellNumber(set, i), starts[set - 1] + i - band.first);
                    QCOMPARE(grid()->findChild<QLineEdit*>(name), cell);
                    names.insert(name);
                    QCOMPARE(cell->maxLength(), 3);
                    const char plain = kBaseAlphabet[std::size_t(i - 1)];
                    // The character's name, then the set.
                    const QString named = cell->accessibleName();
                    QVERIFY2(named.endsWith(" " + QString::number(set)), qPrintable(named));
                    testing::VerifyPlainName(named.chopped(2), plain);
                    // Under its label, the sets top to bottom, the columns left to right.
                    QCOMPARE(cell->geometry().center().x(), character(i)->geometry().center().x());
                    QVERIFY2(cell->y() > above->geometry().bottom(), qPrintable(at));
                    QVERIFY2(grid()->rect().contains(cell->geometry()), qPrintable(at));
                    if (i > band.first) {
                        QCOMPARE(cell->y(), kniga->Cell(set, i - 1)->y());
                        QVERIFY2(cell->x() > kniga->Cell(set, i - 1)->geometry().right(), qPrintable(at));
                    }
                    above = cell;
                }
            }
        }
        QCOMPARE(names.size(), 309);
        QCOMPARE(kniga->findChildren<QLineEdit*>(QRegularExpression("^MaskEdit")).size(), 309);
        QVERIFY(!kniga->findChild<QLineEdit*>("MaskEdit296"));
        QVERIFY(!kniga->findChild<QLineEdit*>("MaskEdit312"));
    }

    void theKeyboardWalksEachBandRowByRow() {
        kniga->show();
        kniga->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(kniga));
        // In the order of the cells' numbers: along the top row of a band, then the
        // middle, then the bottom, then on to the next band.
        QList<QLineEdit*> order;
        for (int n = 1; n <= 343; ++n)
            if (auto* cell = kniga->findChild<QLineEdit*>(QString("MaskEdit%1").arg(n))) order << cell;
        QCOMPARE(order.size(), 309);
        for (int n = 1; n < order.size(); ++n) {
            order[n - 1]->setFocus();
            QTest::keyClick(order[n - 1], Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(order[n]));
        }
    }

    void theCellsShowTheDefaultTableThatEnterApplied() {
        const KnCells defaults = DefaultKnCells();
        QSet<QString> codes;
        for (int set = 1; set <= 3; ++set)
            for (int i = 1; i <= 103; ++i) {
                const QString shown = kniga->Cell(set, i)->text();
                QCOMPARE(shown, ToQt(defaults[std::size_t(set - 1)][std::size_t(i - 1)]));
                QVERIFY(QRegularExpression("^\\d{3}$").match(shown).hasMatch());
                codes.insert(shown);
            }
        QCOMPARE(codes.size(), 309);
        QCOMPARE(ws->tables.Kn1Codes, RowJoined(defaults[0]));
        QCOMPARE(ws->tables.Kn3Codes, RowJoined(defaults[2]));
    }

    void typingFillsAndUnfillsThePlaces_data() {
        QTest::addColumn<QString>("before");  // the cell's text as a load left it
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");  // "<" Backspace, ">" Delete, "*" select all
        QTest::addColumn<QString>("shown");
        QTest::newRow("a digit types over its place") << "123" << 0 << "7"
                                                      << "723";
        QTest::newRow("digits run on, none past the end") << "123" << 1 << "9876"
                                                          << "198";
        QTest::newRow("into an empty cell") << "" << 1 << "45"
                                            << "_45";
        QTest::newRow("a space unfills its place") << "123" << 1 << " "
                                                   << "1_3";
        QTest::newRow("letters are refused") << "123" << 0 << "xЖ-"
                                             << "123";
        QTest::newRow("Backspace unfills the place before") << "123" << 3 << "<"
                                                            << "12_";
        QTest::newRow("Backspace twice") << "123" << 3 << "<<"
                                         << "1__";
        QTest::newRow("Delete unfills the place after") << "123" << 0 << ">"
                                                        << "_23";
        QTest::newRow("Backspace on a selection") << "123" << 0 << "*<"
                                                  << "___";
        QTest::newRow("a digit over a selection") << "123" << 0 << "*5"
                                                  << "5__";
        QTest::newRow("a loaded letter stays") << "a1" << 1 << "9"
                                               << "a9_";
        QTest::newRow("and can be unfilled") << "a1" << 1 << "<"
                                             << "_1_";
    }
    void typingFillsAndUnfillsThePlaces() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        ws->kniga[1][4] = FromQt(before);
        kniga->Refresh();
        QLineEdit* cell = kniga->Cell(2, 5);
        cell->setFocus();
        cell->setCursorPosition(cursor);
        for (const QChar k : keys) {
            if (k == '<')
                QTest::keyClick(cell, Qt::Key_Backspace);
            else if (k == '>')
                QTest::keyClick(cell, Qt::Key_Delete);
            else if (k == '*')
                cell->selectAll();
            else
                Keys(cell, QString(k));
        }
        QCOMPARE(cell->text(), shown);
        QString read = shown;
        read.replace('_', ' ');
        QCOMPARE(Read(2, 5), FromQt(read));  // every place, a space where unfilled
        QCOMPARE(Read(2, 5).size(), std::size_t(3));
    }

    void pastingAndUndoKeepThePlaces() {
        QLineEdit* cell = kniga->Cell(1, 1);
        const QString start = cell->text();
        cell->setFocus();
        cell->setSelection(1, 1);
        QGuiApplication::clipboard()->setText("x");
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell->text(), start);  // no letter gets in
        cell->setSelection(1, 1);
        cell->paste();  // nor by the context menu's way, past the keys
        QCOMPARE(cell->text(), start);
        QCOMPARE(ws->kniga[0][0], FromQt(start));
        QGuiApplication::clipboard()->setText("9");
        cell->setSelection(1, 1);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell->text(), start.left(1) + "9" + start.mid(2));
        QCOMPARE(ws->kniga[0][0], FromQt(cell->text()));

        QGuiApplication::clipboard()->setText("45");
        cell->setCursorPosition(1);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);  // types over the places from the cursor
        QCOMPARE(cell->text(), start.left(1) + "45");
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->text(), start.left(1) + "9" + start.mid(2));

        cell->setSelection(0, 3);
        QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);  // a cut leaves the places unfilled
        QCOMPARE(QGuiApplication::clipboard()->text(), start.left(1) + "9" + start.mid(2));
        QCOMPARE(cell->text(), QString("___"));
        QCOMPARE(Read(1, 1), std::string("   "));
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->text(), start.left(1) + "9" + start.mid(2));
        QCOMPARE(ws->kniga[0][0], FromQt(cell->text()));
    }

    void aCutFromTheMenuLeavesEveryPlaceShown() {
        QLineEdit* cell = kniga->Cell(1, 2);
        const QString start = cell->text();
        cell->setFocus();
        cell->setSelection(1, 2);
        cell->cut();  // the context menu's way, past the keys: the edit itself takes the places
        QCOMPARE(QGuiApplication::clipboard()->text(), start.mid(1));
        QCOMPARE(cell->text(), start.left(1) + "__");
        QCOMPARE(cell->cursorPosition(), 1);
        QCOMPARE(Read(1, 2), FromQt(start.left(1)) + "  ");
    }

    void loadingASavedFileRestoresCellsStoreAndName() {
        testing::ScriptedDesktop desktop;
        QLineEdit* edited = kniga->Cell(3, 103);
        edited->setFocus();
        edited->setCursorPosition(0);
        Keys(edited, "4");
        QTest::keyClick(edited, Qt::Key_Delete);  // "4_x": a place left unfilled
        click("BitBtn1");
        const QString savedName = kniga->Edit1()->text();
        const QStringList savedCells = Shown(kniga);
        const CipherTables saved = ws->tables;
        QCOMPARE(saved.Kn3Codes.substr(306, 2), std::string("4 "));
        const auto file = *dir / (savedName + ".sfr").toStdString();

        Windows later = testing::EnteredWindows();
        const Workspace& laterWs = later.main->workspace();
        const auto elsewhere = *dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        QDir::setCurrent(testing::FilePath(elsewhere));
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(button(later.Settings<TKniga>(), "BitBtn2"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.Settings<TKniga>()->Edit1()->text(), savedName);
        QCOMPARE(Shown(later.Settings<TKniga>()), savedCells);
        QCOMPARE(laterWs.tables.Kn1Codes, saved.Kn1Codes);
        QCOMPARE(laterWs.tables.Kn2Codes, saved.Kn2Codes);
        QCOMPARE(laterWs.tables.Kn3Codes, saved.Kn3Codes);
        QCOMPARE(laterWs.tables.Kn3Code, saved.Kn3Code);
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));
        QVERIFY(desktop.shown.empty());
    }

    void aLoadFillsTheRowsFromTheFileLines_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("rows");  // what every cell of each row shows
        QTest::addColumn<QList<QByteArray>>("store");
        const QByteArray ones = QByteArray(309, '1'), twos = QByteArray(309, '2'), threes = QByteArray(309, '3');
        const QByteArray blanks(309, ' ');
        QTest::newRow("two lines empty the bottom row")
            << ones + "\r\n" + twos + "\r\n"
            << QStringList{"111", "222", "___"} << QList{ones, twos, blanks};
        QTest::newRow("longer lines and a fourth are cut off")
            << ones + "999\r\n" + twos + "999\r\n" + threes + "999\r\n444\r\n"
            << QStringList{"111", "222", "333"} << QList{ones, twos, threes};
        // Whatever the file holds goes in unchecked; only "_" reads as an unfilled place.
        QTest::newRow("characters that are no digits")
            << QByteArray("ab_").repeated(103) + "\r\n" + twos + "\r\n" + threes + "\r\n"
            << QStringList{"ab_", "222", "333"} << QList{QByteArray("ab ").repeated(103), twos, threes};
    }
    void aLoadFillsTheRowsFromTheFileLines() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, rows);
        QFETCH(QList<QByteArray>, store);
        load(content.toStdString());
        for (int set = 1; set <= 3; ++set)
            for (int i = 1; i <= 103; ++i) QCOMPARE(kniga->Cell(set, i)->text(), rows[set - 1]);
        QCOMPARE(ws->tables.Kn1Codes, store[0].toStdString());
        QCOMPARE(ws->tables.Kn2Codes, store[1].toStdString());
        QCOMPARE(ws->tables.Kn3Codes, store[2].toStdString());
        QCOMPARE(kniga->Edit1()->text(), QString("knsh_010203040506"));
    }

    void aShortLineLeavesTheLastCellsOfItsRowPartlyFilledOrEmpty() {
        load(std::string(301, '7') + "\r\n" + std::string(309, '2') + "\r\n" + std::string(309, '3') + "\r\n");
        QCOMPARE(kniga->Cell(1, 100)->text(), QString("777"));
        QCOMPARE(kniga->Cell(1, 101)->text(), QString("7__"));
        QCOMPARE(kniga->Cell(1, 102)->text(), QString("___"));
        QCOMPARE(Read(1, 101), std::string("7  "));
        QCOMPARE(ws->tables.Kn1Codes, std::string(301, '7') + std::string(8, ' '));
    }
};

QTEST_MAIN(BookWindowTest)
#include "book_window_test.moc"
