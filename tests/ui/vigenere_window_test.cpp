// The date-shift cipher's settings window: its controls, the date cell, the rows
// its digits select, and what a save and a load of its key do, with their failures.
// What every settings window does alike is in settings_windows_test.cpp.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "ciphers/vigenere.h"
#include "core/base_alphabet.h"
#include "core/failure.h"
#include "support/temp_dir.h"
#include "ui/qt_text.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

// The plain alphabet moved d places along itself: what row d shows.
QString Row(int d) {
    const std::string a(kBaseAlphabet);
    return ToQt(a.substr(std::size_t(d)) + a.substr(0, std::size_t(d)));
}

}  // namespace

class VigenereWindowTest : public QObject, public testing::SettingsWindowFixture<TVigener> {
    Q_OBJECT

    TVigener*& vig = window;

    static QLabel* Label(TVigener* v, int n) { return v->findChild<QLabel*>(QString("Label%1").arg(n)); }

    // What the eight row labels show.
    static QStringList Rows(TVigener* v) {
        QStringList rows;
        for (int n = 4; n <= 11; ++n) rows << Label(v, n)->text();
        return rows;
    }
    static QStringList RowsOf(const QString& digits) {
        QStringList rows;
        for (const QChar c : digits) rows << Row(c.digitValue());
        return rows;
    }
    int fileCount() const { return int(std::distance(std::filesystem::directory_iterator(dir->path()), {})); }

    QGroupBox* shiftGroup() const { return vig->findChild<QGroupBox*>("GroupBox1"); }
    QGroupBox* fileGroup() const { return vig->findChild<QGroupBox*>("GroupBox6"); }

private slots:
    void init() { Open("15122026"); }
    void cleanup() { Close(); }

    // The date cell at the top left, the name group at the top right.
    void theDateAndTheNameLieAtTheTop() {
        testing::VerifySettingsFrame(vig, QString("Шифр Виженера"), QSize(590, 364), QString("shvg_000000000001"),
                                     "Label12");
        QGroupBox* shift = shiftGroup();
        QCOMPARE(shift->title(), QString("Сдвиг по дате"));
        QLineEdit* date = vig->MaskEdit1();
        QCOMPARE(date->objectName(), QString("MaskEdit1"));
        QCOMPARE(date->parentWidget(), static_cast<QWidget*>(shift));
        QCOMPARE(fileGroup()->parentWidget(), static_cast<QWidget*>(shift));
        QVERIFY(fileGroup()->x() > date->geometry().right());
        QVERIFY(shift->rect().contains(fileGroup()->geometry()));
        QVERIFY(shift->width() - fileGroup()->geometry().right() < 16);
        QCOMPARE(date->accessibleName(), QString("Дата"));
    }

    // Below them the alphabet and its eight rows, one under the other, left-aligned,
    // in one area of the group that scrolls sideways as a whole; each row is read
    // in full in a fixed-pitch font of at least 8 pt.
    void theRowsScrollSidewaysAsOne() {
        QGroupBox* shift = shiftGroup();
        QCOMPARE(Label(vig, 1)->text(), QString("Исходный набор символов:"));
        QCOMPARE(Label(vig, 3)->text(), QString("Наборы символов со сдвигом для кодирования:"));
        vig->show();
        QVERIFY(QTest::qWaitForWindowExposed(vig));
        auto* area = vig->findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(area->parentWidget(), static_cast<QWidget*>(shift));
        QVERIFY(shift->rect().contains(area->geometry()));
        QVERIFY(area->y() > std::max(vig->MaskEdit1()->geometry().bottom(), fileGroup()->geometry().bottom()));
        int bottom = -1;
        for (int n = 1; n <= 11; ++n) {
            QLabel* label = Label(vig, n);
            const QString at = label->objectName();
            QCOMPARE(label->parentWidget(), area->widget());
            QCOMPARE(label->x(), Label(vig, 1)->x());
            QVERIFY(label->alignment() & Qt::AlignLeft);
            QVERIFY2(label->y() > bottom, qPrintable(at));
            QVERIFY(area->widget()->rect().contains(label->geometry()));
            const int advance = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(advance <= label->width(), qPrintable(at));
            bottom = label->geometry().bottom();
            if (n == 1 || n == 3) continue;
            const QFontInfo font(label->font());
            QVERIFY2(font.fixedPitch(), qPrintable(at));
            QVERIFY2(font.pointSizeF() >= 8, qPrintable(at + " " + QString::number(font.pointSizeF())));
            // Scrolled to the end, the row's last character is in view.
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            QVERIFY2(label->mapTo(area->viewport(), QPoint(advance, 0)).x() <= area->viewport()->width(),
                     qPrintable(at));
            area->horizontalScrollBar()->setValue(0);
            QCOMPARE(label->mapTo(area->viewport(), QPoint(0, 0)).x(), 0);
        }
        QVERIFY(area->widget()->height() <= area->viewport()->height());  // no row out of sight
    }

    // Under the group, in one row: save, load, exit; no control over another (the
    // rows count as their area, which they scroll inside).
    void theButtonsLieInARowBelow() {
        auto* buttons = vig->findChild<QGroupBox*>("GroupBox2");
        QVERIFY(buttons->title().isEmpty());
        QVERIFY(buttons->geometry().top() > shiftGroup()->geometry().bottom());
        QVERIFY(vig->rect().contains(buttons->geometry()));
        testing::VerifyButtonRow(vig, {"BitBtn1", "BitBtn2", "BitBtn3"}, {"Сохранить", "Загрузить", "Выйти"});
        QCOMPARE(button("BitBtn1")->parentWidget(), static_cast<QWidget*>(buttons));
        QList<QWidget*> controls = {vig->MaskEdit1(), vig->Edit1(), fileGroup()->findChild<QLabel*>("Label12"),
                                    vig->findChild<QScrollArea*>()};
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) controls << button(name);
        testing::VerifyInsideAndApart(controls);
    }

    void enterShowsTheKeyTheAlphabetAndTheRowsOfItsDigits() {
        QCOMPARE(vig->MaskEdit1()->displayText(), QString("15122026"));
        QCOMPARE(Label(vig, 2)->text(), ToQt(kBaseAlphabet));
        QCOMPARE(Rows(vig), RowsOf("15122026"));
        QCOMPARE(Row(1).left(1), QString("б"));
    }

    // The cell's cursor is a block over the digit it stands on: the digit shows
    // through it, light on dark, as a selected digit would.
    void theDigitUnderTheCursorShows() {
        QLineEdit* date = vig->MaskEdit1();
        vig->show();
        QVERIFY(QTest::qWaitForWindowExposed(vig));
        vig->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(vig));
        date->setCursorPosition(2);                           // on the "1" of 15122026
        vig->findChild<QPushButton*>("BitBtn1")->setFocus();  // the cell without its cursor
        QTRY_VERIFY(!date->hasFocus());
        const QImage plain = date->grab().toImage();
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        date->setCursorPosition(3);
        date->setCursorPosition(2);  // the block shows at each move, before it blinks
        const QImage withCursor = date->grab().toImage();
        // Where the block is: what changed inside the frame.
        QRect block;
        for (int y = 4; y < plain.height() - 4; ++y)
            for (int x = 4; x < plain.width() - 4; ++x)
                if (plain.pixel(x, y) != withCursor.pixel(x, y)) block |= QRect(x, y, 1, 1);
        QVERIFY2(block.width() > 3, "no block cursor drawn");
        int light = 0;
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x) light += qGray(withCursor.pixel(x, y)) > 160;
        QVERIFY2(light > 0, "the digit under the cursor is hidden");
    }

    void theDateCellShowsUnfilledPlacesAndTakesDigitsOnly() {
        Windows fresh = testing::StartWindows();  // before "Вход": every place unfilled
        QCOMPARE(fresh.Settings<TVigener>()->MaskEdit1()->displayText(), QString("________"));
        QCOMPARE(fresh.main->workspace().vigDate.Value(), std::string(8, ' '));

        QLineEdit* date = vig->MaskEdit1();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, "x9-8");  // only the digits go in, each over its place
        QCOMPARE(date->displayText(), QString("98122026"));
        QCOMPARE(ws->vigDate.Value(), std::string("98122026"));
        date->setCursorPosition(3);
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClick(date, Qt::Key_Backspace);
        QCOMPARE(date->displayText(), QString("98__2026"));
        QCOMPARE(ws->vigDate.Value(), std::string("98  2026"));
        QCOMPARE(ws->tables.VigKey, std::string("15122026"));  // typing puts nothing in force
    }

    void aTypedDateGoesIntoForceWithItsRowsAtASave() {
        testing::ScriptedDesktop desktop;
        QLineEdit* date = vig->MaskEdit1();
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, "31029999");  // any eight digits will do
        QCOMPARE(ws->tables.VigKey, std::string("15122026"));
        QCOMPARE(Rows(vig), RowsOf("15122026"));

        click("BitBtn1");
        QCOMPARE(ws->tables.VigKey, std::string("31029999"));
        QCOMPARE(Rows(vig), RowsOf("31029999"));
        QCOMPARE(testing::ReadAll(*dir / (vig->Edit1()->text() + ".sfr").toStdString()), std::string("31029999\r\n"));
        // Enciphering now moves each place by its new digit.
        QCOMPARE(KodSdvigDate(ws->tables, "\xE0\xE0\xE0\xE0", ws->tables.VigKey), std::string("\xE3\xE1\xE0\xE2"));
        QVERIFY(desktop.shown.empty());
    }

    void aSaveWithAnUnfilledPlaceFailsAtItsDigitAndWritesNothing() {
        testing::ScriptedDesktop desktop;
        QLineEdit* date = vig->MaskEdit1();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, "9876");
        QTest::keyClick(date, Qt::Key_Delete);  // place 5 unfilled
        QCOMPARE(date->displayText(), QString("9876_026"));

        click("BitBtn1");
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QVERIFY(desktop.shown[0].error);
        QCOMPARE(desktop.shown[0].text, QString("' ' is not a valid integer value."));
        QCOMPARE(fileCount(), 0);
        // The new name is shown and the faulty key is in force; the rows before the
        // unfilled place are the new ones, the rest are as they were.
        QVERIFY(QRegularExpression("^shvg_\\d{12}$").match(vig->Edit1()->text()).hasMatch());
        QCOMPARE(ws->tables.VigKey, std::string("9876 026"));
        QCOMPARE(Rows(vig), RowsOf("98762026"));
        QCOMPARE(date->displayText(), QString("9876_026"));
        QCOMPARE(KodSdvigDate(ws->tables, "\xE0\xE0\xE0\xE0", ws->tables.VigKey).size(), std::size_t(4));
        QVERIFY_THROWS_EXCEPTION(Failure, KodSdvigDate(ws->tables, "\xE0\xE0\xE0\xE0\xE0", ws->tables.VigKey));
    }

    void loadingASavedFileRestoresKeyRowsAndNameButNotTheDateCell() {
        testing::ScriptedDesktop desktop;
        click("BitBtn1");
        const QString savedName = vig->Edit1()->text();
        const auto file = *dir / (savedName + ".sfr").toStdString();

        // A later run, on another day and in another folder, loads it.
        Windows later = testing::EnteredWindows("01012000");
        const auto elsewhere = *dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        QDir::setCurrent(testing::FilePath(elsewhere));
        desktop.answers = {testing::FilePath(file)};
        QTest::mouseClick(button(later.Settings<TVigener>(), "BitBtn2"), Qt::LeftButton);
        QCOMPARE(desktop.filters, QStringList{"*.sfr"});
        QCOMPARE(later.main->workspace().tables.VigKey, std::string("15122026"));
        QCOMPARE(Rows(later.Settings<TVigener>()), RowsOf("15122026"));
        QCOMPARE(later.Settings<TVigener>()->Edit1()->text(), savedName);
        QCOMPARE(later.Settings<TVigener>()->MaskEdit1()->displayText(), QString("01012000"));
        QCOMPARE(QDir::currentPath(), testing::FilePath(dir->path()));
        QVERIFY(desktop.shown.empty());

        // A save now writes the date cell's key, not the loaded one.
        std::filesystem::remove(file);
        QTest::mouseClick(button(later.Settings<TVigener>(), "BitBtn1"), Qt::LeftButton);
        QCOMPARE(later.main->workspace().tables.VigKey, std::string("01012000"));
        QCOMPARE(testing::ReadAll(*dir / (later.Settings<TVigener>()->Edit1()->text() + ".sfr").toStdString()),
                 std::string("01012000\r\n"));
    }

    void loadedKeys_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");  // empty when the key displays
        QTest::addColumn<QString>("rowDigits");
        QTest::newRow("long line") << QByteArray("2468135799\r\nsecond\r\n") << QString() << "24681357";
        QTest::newRow("short line") << QByteArray("0503\r\n") << "'' is not a valid integer value."
                                    << "05032026";
        QTest::newRow("not digits") << QByteArray("12a45678") << "'a' is not a valid integer value."
                                    << "12122026";
        QTest::newRow("empty file") << QByteArray() << "'' is not a valid integer value."
                                    << "15122026";
    }
    void loadedKeys() {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QString, rowDigits);
        testing::ScriptedDesktop desktop;
        const auto file = *dir / "shvg_010203040506.sfr";
        testing::WriteAll(file, content.toStdString());
        desktop.answers = {testing::FilePath(file)};
        click("BitBtn2");
        // The whole first line is the key in force, whatever it holds.
        const std::string line = content.left(content.indexOf('\r')).toStdString();
        QCOMPARE(ws->tables.VigKey, content.contains('\r') ? line : content.toStdString());
        QCOMPARE(Rows(vig), RowsOf(rowDigits));
        QCOMPARE(vig->MaskEdit1()->displayText(), QString("15122026"));
        if (error.isEmpty()) {
            QCOMPARE(vig->Edit1()->text(), QString("shvg_010203040506"));
            QVERIFY(desktop.shown.empty());
        } else {
            QCOMPARE(vig->Edit1()->text(), QString("shvg_000000000001"));  // the old name stays
            QCOMPARE(desktop.shown.size(), std::size_t(1));
            QVERIFY(desktop.shown[0].error);
            QCOMPARE(desktop.shown[0].text, error);
        }
    }
};

QTEST_MAIN(VigenereWindowTest)
#include "vigenere_window_test.moc"
