// The Greek square's settings window: the grid under its coordinate labels, save
// and load through the dialog seams, and cells that reach the cipher only at a Set.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "support/temp_dir.h"
#include "ciphers/greek.h"
#include "core/base_alphabet.h"
#include "core/text.h"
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

class GreekWindowTest : public QObject {
    Q_OBJECT

    Windows w;
    TGrek* grek = nullptr;
    Workspace* ws = nullptr;
    std::unique_ptr<testing::WorkingFolder> dir;

    QPushButton* button(TGrek* g, const char* name) const { return g->findChild<QPushButton*>(name); }
    void click(const char* name) const { QTest::mouseClick(button(grek, name), Qt::LeftButton); }

    static QStringList Shown(const TGrek* g) {
        QStringList texts;
        for (int k = 1; k <= 103; ++k) texts << g->Cell(k)->text();
        return texts;
    }
    // The cells a table line gives: character k in cell k.
    static QStringList Characters(const std::string& line) {
        QStringList texts;
        for (int k = 1; k <= 103; ++k) texts << ToQt(Copy(line, k, 1));
        return texts;
    }

private slots:
    void init() {
        dir = std::make_unique<testing::WorkingFolder>();
        w = testing::EnteredWindows();
        grek = w.grek;
        ws = &w.main->workspace();
    }

    void cleanup() {
        w = Windows();
        dir.reset();
    }

    void gridAndButtonsStandAsStated() {
        testing::VerifySettingsFrame(grek, QString("Греческий квадрат"), QSize(319, 390), QString("grkv_000000000001"));
        auto* fileGroup = grek->findChild<QGroupBox*>("GroupBox6");

        auto* grid = grek->findChild<QGroupBox*>("GroupBox1");
        auto* control = grek->findChild<QGroupBox*>("GroupBox2");
        QVERIFY(grid->title().isEmpty() && control->title().trimmed().isEmpty());
        QVERIFY(grid->y() > fileGroup->geometry().bottom());
        QVERIFY(control->y() > grid->geometry().bottom());
        QVERIFY(grek->rect().contains(control->geometry()));

        const QString symbols = "123456789AB";
        auto label = [&](int n) { return grid->findChild<QLabel*>(QString("StaticText%1").arg(n)); };
        for (int n = 1; n <= 21; ++n) {
            QVERIFY(label(n)->font().bold());
            QCOMPARE(label(n)->frameShadow(), QFrame::Sunken);
            QCOMPARE(label(n)->alignment(), Qt::AlignCenter);
        }
        for (int k = 1; k <= 103; ++k) {
            const QString at = QString::number(k);
            const int row = (k - 1) / 11 + 1, column = (k - 1) % 11 + 1;
            QLineEdit* cell = grek->Cell(k);
            QCOMPARE(cell->objectName(), QString("MaskEdit%1").arg(k));
            QCOMPARE(cell->parentWidget(), grid);
            QVERIFY2(grid->rect().contains(cell->geometry()), qPrintable(at));
            QCOMPARE(cell->maxLength(), 1);
            QCOMPARE(cell->inputMask(), QString());
            // Named by its pair: the label above it, then the label beside it.
            QLabel* above = label(column);
            QLabel* beside = label(11 + row);
            QCOMPARE(cell->accessibleName(), above->text() + beside->text());
            QCOMPARE(above->text(), QString(symbols[column - 1]));
            QCOMPARE(beside->text(), QString(symbols[row - 1]));
            QCOMPARE(above->geometry().center().x(), cell->geometry().center().x());
            QVERIFY2(above->geometry().bottom() < grek->Cell(column)->y(), qPrintable(at));
            QCOMPARE(beside->geometry().center().y(), cell->geometry().center().y());
            QVERIFY2(beside->geometry().right() < grek->Cell(11 * (row - 1) + 1)->x(), qPrintable(at));
        }
        QCOMPARE(grek->Cell(103)->accessibleName(), QString("4A"));
        QCOMPARE(grid->findChildren<QLineEdit*>().size(), 103);  // row 10: four places only

        const QList<const char*> order = {"BitBtn1", "BitBtn2", "BitBtn3"};
        const QStringList captions = {"Сохранить", "Загрузить", "Выйти"};
        int right = -1;
        for (int i = 0; i < order.size(); ++i) {
            QPushButton* b = button(grek, order[i]);
            QCOMPARE(b->parentWidget(), control);
            QCOMPARE(b->text(), captions[i]);
            QVERIFY(!b->icon().isNull());
            QVERIFY2(b->x() > right && control->rect().contains(b->geometry()), order[i]);
            right = b->geometry().right();
        }
    }

    void theKeyboardWalksTheSquareRowByRow() {
        grek->show();
        grek->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(grek));
        for (int k = 1; k < 103; ++k) {
            grek->Cell(k)->setFocus();
            QTest::keyClick(grek->Cell(k), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grek->Cell(k + 1)));
        }
    }

    void theCellsShowTheDefaultSquareThatEnterApplied() {
        QCOMPARE(Shown(grek), Characters(UpperCase(kBaseAlphabet)));
        QCOMPARE(RowsJoined(ws->tables), std::string(kBaseAlphabet));
    }

    void saveRightAfterStartWritesTheAlphabetUnderANewName() {
        testing::ScriptedDesktop desktop;
        click("BitBtn1");
        const QString name = grek->Edit1()->text();
        QVERIFY2(QRegularExpression("^grkv_\\d{12}$").match(name).hasMatch(), qPrintable(name));
        QCOMPARE(ToQt(ws->TableName(Method::Grkv)), name);
        QCOMPARE(testing::ReadAll(*dir / (name + ".sfr").toStdString()), std::string(kBaseAlphabet) + "\r\n");
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 1);
        QVERIFY(desktop.shown.empty());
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
        QTest::mouseClick(button(later.grek, "BitBtn2"), Qt::LeftButton);

        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.grek->Edit1()->text(), savedName);
        QCOMPARE(KodGrek(laterWs.tables, sample), enciphered);
        QCOMPARE(DeKodGrek(laterWs.tables, enciphered), DeKodGrek(ws->tables, enciphered));
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));
        QVERIFY(desktop.shown.empty());
        // The cells show the file, letters of the first 59 cells now small.
        const std::string line = testing::ReadAll(file).substr(0, testing::ReadAll(file).size() - 2);
        QCOMPARE(Shown(later.grek), Characters(line));
        if (!typed.isEmpty()) {
            QCOMPARE(later.grek->Cell(cell)->text(), typed.toLower());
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
        testing::TypeInto(grek->Cell(2), "q");  // typed, not applied: it must stay typed
        const QStringList cells = Shown(grek);
        const GrekCells model = ws->grek;
        const auto rows = ws->tables.GrekRows;
        desktop.answers = {answer.isEmpty() ? answer : testing::FilePath(*dir / answer.toStdString())};
        click("BitBtn2");
        QCOMPARE(Shown(grek), cells);
        QCOMPARE(ws->grek, model);
        QCOMPARE(ws->tables.GrekRows, rows);
        QCOMPARE(grek->Edit1()->text(), QString("grkv_000000000001"));
        QCOMPARE(desktop.shown.size(), std::size_t(reported ? 1 : 0));
        if (reported) QVERIFY(!desktop.shown[0].error);
    }

    void editsSurviveClosingAndReachTheCipherOnlyAtASet() {
        testing::ScriptedDesktop desktop;
        grek->show();
        testing::TypeInto(grek->Cell(1), "ж");
        QCOMPARE(ws->grek[0], std::string("\xE6"));
        QCOMPARE(KodGrek(ws->tables, "\xE0"), std::string("11"));  // "а" still at 11
        QCOMPARE(KodGrek(ws->tables, "\xE6"), std::string("81"));  // "ж" still at 81

        click("BitBtn3");
        QVERIFY(!grek->isVisible());
        QString reopened;
        testing::WhenModal([&](QWidget* modal) {
            if (modal == grek) reopened = grek->Cell(1)->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        grek->ShowModal();
        QCOMPARE(reopened, QString("ж"));
        QVERIFY(!grek->isVisible());
        QCOMPARE(KodGrek(ws->tables, "\xE0"), std::string("11"));

        click("BitBtn1");
        QCOMPARE(KodGrek(ws->tables, "\xE0"), std::string());  // "а" is gone from the square
        QCOMPARE(KodGrek(ws->tables, "\xE6"), std::string("11"));
    }

    void returnInACellPressesNothingButAFocusedButtonTakesIt() {
        testing::ScriptedDesktop desktop;
        grek->show();
        QVERIFY(QTest::qWaitForWindowExposed(grek));
        const auto rows = ws->tables.GrekRows;
        testing::TypeInto(grek->Cell(3), "q");
        QTest::keyClick(grek->Cell(3), Qt::Key_Return);
        QCOMPARE(ws->tables.GrekRows, rows);
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 0);
        QVERIFY(grek->isVisible());

        button(grek, "BitBtn1")->setFocus();
        QTest::keyClick(button(grek, "BitBtn1"), Qt::Key_Return);
        QCOMPARE(ws->tables.GrekRows[0].substr(2, 1), std::string("q"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir->path()), {}), 1);
    }
};

QTEST_MAIN(GreekWindowTest)
#include "greek_window_test.moc"
