// The Greek square's settings window: the grid under its coordinate labels, and
// what a save and a load of its square do. What every settings window does alike
// is in settings_windows_test.cpp.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "ciphers/greek.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "support/cipher_support.h"
#include "support/temp_dir.h"
#include "ui/greek_window.h"
#include "ui/qt_text.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

std::string RowsJoined(const CipherTables& t) {
    std::string all;
    for (const auto& row : t.GrekRows) all += row;
    return all;
}

}  // namespace

class GreekWindowTest : public QObject, public testing::SettingsWindowFixture<TGrek> {
    Q_OBJECT

    TGrek*& grek = window;

    static QStringList Shown(const TGrek* g) { return testing::CellTexts(g); }
    // The cells a table line gives: character k in cell k.
    static QStringList Characters(const std::string& line) {
        QStringList texts;
        for (int k = 1; k <= 103; ++k) texts << ToQt(Copy(line, k, 1));
        return texts;
    }

    QGroupBox* grid() const { return grek->findChild<QGroupBox*>("GroupBox1"); }
    QLabel* coordinate(int n) const { return grid()->findChild<QLabel*>(QString("StaticText%1").arg(n)); }

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    // The name, the square under it, the buttons under the square, in one row:
    // save, load, exit; no control over another.
    void theSquareLiesBetweenTheNameAndTheButtons() {
        testing::VerifySettingsFrame(grek, QString("Греческий квадрат"), QSize(319, 390), QString("grkv_000000000001"));
        auto* fileGroup = grek->findChild<QGroupBox*>("GroupBox6");
        auto* control = grek->findChild<QGroupBox*>("GroupBox2");
        QVERIFY(grid()->title().isEmpty() && control->title().trimmed().isEmpty());
        QVERIFY(grid()->y() > fileGroup->geometry().bottom());
        QVERIFY(control->y() > grid()->geometry().bottom());
        QVERIFY(grek->rect().contains(control->geometry()));
        testing::VerifyButtonRow(grek, {"BitBtn1", "BitBtn2", "BitBtn3"}, {"Сохранить", "Загрузить", "Выйти"});
        QCOMPARE(button("BitBtn1")->parentWidget(), control);
        testing::VerifyInsideAndApart(testing::ControlsOf(grek));
    }

    // The column symbols in a row along the top, the row symbols down the left.
    void theCoordinatesRunAlongTheTopAndDownTheLeft() {
        const QString symbols = "123456789AB";
        for (int n = 1; n <= 21; ++n) {
            QVERIFY(coordinate(n)->font().bold());
            QCOMPARE(coordinate(n)->frameShadow(), QFrame::Sunken);
            QCOMPARE(coordinate(n)->alignment(), Qt::AlignCenter);
            const bool column = n <= 11;
            QCOMPARE(coordinate(n)->text(), QString(symbols[column ? n - 1 : n - 12]));
            if (n == 1 || n == 12) continue;
            if (column) {
                QCOMPARE(coordinate(n)->y(), coordinate(n - 1)->y());
                QVERIFY2(coordinate(n)->x() > coordinate(n - 1)->geometry().right(), qPrintable(QString::number(n)));
            } else {
                QCOMPARE(coordinate(n)->x(), coordinate(n - 1)->x());
                QVERIFY2(coordinate(n)->y() > coordinate(n - 1)->geometry().bottom(), qPrintable(QString::number(n)));
            }
        }
    }

    // Row by row, each left to right, each cell under its column's symbol and
    // beside its row's, and named by them.
    void theCellsFillTheSquareRowByRow() {
        for (int k = 1; k <= 103; ++k) {
            const QString at = QString::number(k);
            const int row = (k - 1) / 11 + 1, column = (k - 1) % 11 + 1;
            QLineEdit* cell = grek->Cell(k);
            QCOMPARE(cell->objectName(), QString("MaskEdit%1").arg(k));
            QCOMPARE(cell->parentWidget(), grid());
            QVERIFY2(grid()->rect().contains(cell->geometry()), qPrintable(at));
            QCOMPARE(cell->maxLength(), 1);
            QCOMPARE(cell->inputMask(), QString());
            // Named by its row and column in words, the numbers its labels stand for
            // (A is 10, B 11), not as the pair of symbols a reader takes for a number.
            QLabel* above = coordinate(column);
            QLabel* beside = coordinate(11 + row);
            const auto number = [](const QString& symbol) { return symbol.toInt(nullptr, 36); };
            QCOMPARE(cell->accessibleName(),
                     QString("строка %1, столбец %2").arg(number(beside->text())).arg(number(above->text())));
            QCOMPARE(above->geometry().center().x(), cell->geometry().center().x());
            QVERIFY2(above->geometry().bottom() < grek->Cell(column)->y(), qPrintable(at));
            QCOMPARE(beside->geometry().center().y(), cell->geometry().center().y());
            QVERIFY2(beside->geometry().right() < grek->Cell(11 * (row - 1) + 1)->x(), qPrintable(at));
            if (column > 1) {
                QCOMPARE(cell->y(), grek->Cell(k - 1)->y());
                QVERIFY2(cell->x() > grek->Cell(k - 1)->geometry().right(), qPrintable(at));
            } else if (row > 1) {
                QCOMPARE(cell->x(), grek->Cell(k - 11)->x());
                QVERIFY2(cell->y() > grek->Cell(k - 11)->geometry().bottom(), qPrintable(at));
            }
        }
        QCOMPARE(grek->Cell(103)->accessibleName(), QString("строка 10, столбец 4"));
        QCOMPARE(grid()->findChildren<QLineEdit*>().size(), 103);  // row 10: four places only
    }

    void theKeyboardWalksTheSquareRowByRow() { testing::VerifyTabWalksTheCells(grek); }

    void theCellsShowTheDefaultSquareThatEnterApplied() {
        QCOMPARE(Shown(grek), Characters(zolvar::testing::UpperCase(kBaseAlphabet)));
        QCOMPARE(RowsJoined(ws->tables), std::string(kBaseAlphabet));
    }

    void loadingASavedFileRestoresTheSquareStoreAndName_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a letter edited") << 5 << "Ж";
        // The emptied place no longer moves the characters after it: every one of
        // them keeps the pair it had at the save.
        QTest::newRow("a cell emptied") << 5 << "";
    }
    void loadingASavedFileRestoresTheSquareStoreAndName() {
        QFETCH(int, cell);
        QFETCH(QString, typed);
        testing::ScriptedDesktop desktop;
        testing::TypeInto(grek->Cell(cell), typed);
        click("BitBtn1");
        const QString savedName = grek->Edit1()->text();
        const std::string sample(kBaseAlphabet.substr(3));  // every character from cell 4 on
        const std::string enciphered = KodGrek(ws->tables, sample);
        const auto file = *dir / (savedName + ".sfr").toStdString();

        Windows later = testing::EnteredWindows();
        const Workspace& laterWs = later.main->workspace();
        const auto elsewhere = *dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        QDir::setCurrent(testing::FilePath(elsewhere));
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(button(later.Settings<TGrek>(), "BitBtn2"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.Settings<TGrek>()->Edit1()->text(), savedName);
        QCOMPARE(KodGrek(laterWs.tables, sample), enciphered);
        QCOMPARE(DeKodGrek(laterWs.tables, enciphered), DeKodGrek(ws->tables, enciphered));
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));
        QVERIFY(desktop.shown.empty());
        // The cells show the file, letters of the first 59 cells now small.
        const std::string line = testing::ReadAll(file).substr(0, testing::ReadAll(file).size() - 2);
        QCOMPARE(Shown(later.Settings<TGrek>()), Characters(line));
        if (!typed.isEmpty()) {
            QCOMPARE(later.Settings<TGrek>()->Cell(cell)->text(), typed.toLower());
            QCOMPARE(RowsJoined(laterWs.tables), RowsJoined(ws->tables));
        }
    }

    void aLoadPutsOneCharacterIntoEachCell_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("filled");
        QTest::newRow("longer than 103") << QByteArray(110, 'k') + "\r\nsecond\r\n" << 103;
        QTest::newRow("50 characters") << QByteArray(50, 'k') + "\r\n" << 50;
        QTest::newRow("an empty file") << QByteArray() << 0;
    }
    void aLoadPutsOneCharacterIntoEachCell() {
        QFETCH(QByteArray, content);
        QFETCH(int, filled);
        testing::ScriptedDesktop desktop;
        const auto file = *dir / "grkv_010203040506.sfr";
        testing::WriteAll(file, content.toStdString());
        desktop.answers = {testing::FilePath(file)};
        click("BitBtn2");
        for (int k = 1; k <= 103; ++k) QCOMPARE(grek->Cell(k)->text(), k <= filled ? QString("k") : QString());
        QCOMPARE(RowsJoined(ws->tables), std::string(std::size_t(filled), 'k'));
        QCOMPARE(grek->Edit1()->text(), QString("grkv_010203040506"));
        QVERIFY(desktop.shown.empty());
    }
};

QTEST_MAIN(GreekWindowTest)
#include "greek_window_test.moc"
