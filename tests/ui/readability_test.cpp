// What the user reads: in the application's font every caption, list entry and
// cell content fits its control; the date-shift rows read in full; message boxes
// show their whole caption; the file-open dialog speaks Russian throughout.
#include <QAbstractProxyModel>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QTreeView>

#include "support/temp_dir.h"
#include "ui/book_window.h"
#include "ui/encoder_window.h"
#include "ui/frame.h"
#include "ui/greek_window.h"
#include "ui/shift_window.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

// The room a line edit has for its text, as it lays the text out: its contents
// less its text margins and its own margin of two pixels each side.
int TextRoom(const QLineEdit* e) {
    QStyleOptionFrame frame;
    frame.initFrom(e);
    frame.rect = e->rect();
    frame.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &frame, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2;
}

// The width a line edit needs to show text without scrolling it.
int TextNeed(const QLineEdit* e, const QString& text) {
    const QFontMetrics fm = e->fontMetrics();
    return fm.horizontalAdvance(text) + 1 + std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
}

// The widest character code page 1251 can put into a cell, in the cell's font.
QString WidestCharacter(const QLineEdit* cell) {
    QString widest;
    for (const QChar c : testing::EveryCp1251Character()) {
        if (!c.isPrint()) continue;
        if (widest.isEmpty() ||
            cell->fontMetrics().horizontalAdvance(c) > cell->fontMetrics().horizontalAdvance(widest))
            widest = c;
    }
    return widest;
}

}  // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

    Windows w;

    QList<QWidget*> windows() const {
        return {w.main.get(),           w.kodir,
                w.Settings<TTriplet>(), w.Settings<TGrek>(),
                w.Settings<TSdvig>(),   w.Settings<TVigener>(),
                w.Settings<TKniga>()};
    }

    // Every caption of fixed text in window fits its control.
    static void verifyCaptionsFit(QWidget* window) {
        const QString where = window->windowTitle() + ": ";
        for (const QPushButton* b : window->findChildren<QPushButton*>()) {
            QStyle* style = b->style();
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int need = b->fontMetrics().horizontalAdvance(b->text()) + icon +
                             style->pixelMetric(QStyle::PM_ButtonMargin) +
                             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            QVERIFY2(need <= b->width(), qPrintable(where + b->text()));
        }
        for (const QLabel* l : window->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin();
            QVERIFY2(need <= l->contentsRect().width(), qPrintable(where + l->objectName() + " " + l->text()));
        }
        for (const QGroupBox* g : window->findChildren<QGroupBox*>()) {
            if (g->title().isEmpty()) continue;
            QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width(), qPrintable(where + g->title()));
        }
        for (const QRadioButton* r : window->findChildren<QRadioButton*>())
            QVERIFY2(r->sizeHint().width() <= r->width(), qPrintable(where + r->text()));
        for (const QLineEdit* e : window->findChildren<QLineEdit*>()) {
            if (e->isReadOnly() && !e->text().isEmpty())
                QVERIFY2(TextNeed(e, e->text()) <= TextRoom(e), qPrintable(where + e->text()));
        }
    }

private slots:
    void initTestCase() { PrepareApplication(); }

    void init() {
        w = testing::EnteredWindows();
        for (QWidget* window : windows()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
    void cleanup() { w = Windows(); }

    void theApplicationFontIsTheOneTheWindowsWereDrawnFor() {
        const QFontInfo font(QApplication::font());
        QCOMPARE(font.family(), QString("Liberation Sans"));
        QCOMPARE(font.pixelSize(), 11);
    }

    void everyCaptionFitsItsControl() {
        for (QWidget* window : windows()) verifyCaptionsFit(window);
    }

    void everyMethodFitsTheList() {
        QComboBox* list = w.kodir->ComboBox1();
        QVERIFY(list->lineEdit()->width() > 0);
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(TextNeed(list->lineEdit(), list->itemText(i)) <= TextRoom(list->lineEdit()),
                     qPrintable(list->itemText(i)));
    }

    // The widest character three times over fits a triplet cell ("ЮЮЮ", "№№№"), once
    // a cell of the Greek square and of the shift table; three digits a book cell.
    void everyCellShowsWhatItCanHoldWhole() {
        struct Case {
            QLineEdit* cell;
            int places;
        };
        const QList<Case> cases = {{w.Settings<TTriplet>()->Cell(1), 3},
                                   {w.Settings<TGrek>()->Cell(1), 1},
                                   {w.Settings<TSdvig>()->Cell(1), 1}};
        for (const Case& c : cases) {
            const QString code = WidestCharacter(c.cell).repeated(c.places);
            QVERIFY2(TextNeed(c.cell, code) <= TextRoom(c.cell),
                     qPrintable(code + QString(" %1 > %2").arg(TextNeed(c.cell, code)).arg(TextRoom(c.cell))));
            for (const QString& named :
                 {QString("ЮЮЮ"), QString("ШШШ"), QString("WWW"), QString("@@@"), QString("№№№")})
                QVERIFY2(TextNeed(c.cell, named.left(c.places)) <= TextRoom(c.cell), qPrintable(named));
        }
        for (QLineEdit* cell :
             {static_cast<QLineEdit*>(w.Settings<TKniga>()->Cell(1, 1)), w.Settings<TVigener>()->MaskEdit1()}) {
            const QString digits = QString(cell->maxLength(), QLatin1Char('8'));
            QVERIFY2(TextNeed(cell, digits) <= TextRoom(cell),
                     qPrintable(digits + QString(" %1 > %2").arg(TextNeed(cell, digits)).arg(TextRoom(cell))));
        }
    }

    // The box is never narrower than its caption in a title bar's bold font, with
    // room beside it for the close box.
    void aMessageBoxShowsItsWholeCaption() {
        for (const bool error : {false, true}) {
            const auto box = MessageBox::Make(nullptr, error, "Нет");
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QFont titleFont = QApplication::font();
            titleFont.setBold(true);
            titleFont.setPixelSize(14);
            const QFontMetrics title(titleFont);
            QCOMPARE(box->windowTitle(), AppTitle());
            QVERIFY2(box->width() >= title.horizontalAdvance(AppTitle()) + 2 * title.height(),
                     qPrintable(QString::number(box->width())));
        }
    }

    // With a system language other than Russian (the tests run under C.UTF-8), the
    // file-open dialog still writes sizes and dates the Russian way.
    // What a screen reader hears: every control named for what it is for, names
    // apart where two areas share a window, the start window's pictures and
    // slogan, and an ASCII window class.
    void everyControlHasANameThatSaysWhatItIsFor() {
        const struct {
            QWidget* window;
            const char* object;
            const char* name;
            QAccessible::Role role;
        } rows[] = {
            {w.main.get(), "Image1", "Штакетник", QAccessible::Graphic},
            {w.main.get(), "Image3", "Греческий квадрат", QAccessible::Graphic},
            {w.main.get(), "Image6", "Книжный шифр", QAccessible::Graphic},
            {w.kodir, "ComboBox1", "Метод", QAccessible::ComboBox},
            {w.kodir, "Direction", "Направление", QAccessible::Grouping},
            {w.kodir, "RadioButton1", "в: зашифровать", QAccessible::RadioButton},
            {w.kodir, "StatusText", "", QAccessible::StaticText},
            {w.Settings<TVigener>(), "GroupBox1", "Сдвиг по дате", QAccessible::Grouping},
            {w.Settings<TVigener>(), "GroupBox6", "Файл кодировки", QAccessible::Grouping},
            {w.Settings<TVigener>(), "Rows", "Алфавит и наборы со сдвигом", QAccessible::NoRole},
            {w.Settings<TGrek>(), "MaskEdit12", "строка 2, столбец 1", QAccessible::EditableText},
            {w.Settings<TSdvig>(), "MaskEdit70", "восклицательный знак", QAccessible::EditableText},
        };
        for (const auto& r : rows) {
            auto* widget = r.window->findChild<QWidget*>(r.object);
            QVERIFY2(widget, r.object);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(face, r.object);
            QCOMPARE(face->text(QAccessible::Name), QString(r.name));
            if (r.role != QAccessible::NoRole) QCOMPARE(face->role(), r.role);
        }
        // A chosen entry is the list's value, not its name.
        w.kodir->ComboBox1()->setCurrentIndex(1);
        QCOMPARE(QAccessible::queryAccessibleInterface(w.kodir->ComboBox1())->text(QAccessible::Name),
                 QString("Метод"));
        // The slogan, read before the name and version.
        QVERIFY(w.main->accessibleDescription().startsWith("Помни! Шпионы могут быть везде!"));
        QVERIFY(w.main->accessibleDescription().contains("Книжный шифр"));
        // Passed by Tab: the rows only show.
        QCOMPARE(w.Settings<TVigener>()->findChild<QWidget*>("Rows")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QCoreApplication::applicationName(), QString("Zolvar"));
    }

    // The detail view's columns show their headers and contents whole.
    void theFileDialogsColumnsFitWhatTheyShow() {
        testing::TempDir dir;
        testing::WriteAll(dir.path() / "note_shkt_000000000001.dat", std::string(21, 'x'));
        const auto dialog = FileDialog::MakeOpen(nullptr, "Dat (*.dat)");
        dialog->setDirectory(QString::fromStdString(dir.path().string()));
        dialog->setViewMode(QFileDialog::Detail);
        dialog->resize(560, 380);  // about what a window manager gives it
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* details = dialog->findChild<QTreeView*>("treeView");
        QVERIFY(details);
        QTRY_VERIFY(details->model()->rowCount(details->rootIndex()) > 0);
        QHeaderView* header = details->header();
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QString title = details->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(title), qPrintable(title));
            QVERIFY2(header->sectionSize(column) >= static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column),
                     qPrintable(title));
        }
        dialog->hide();
    }

    void theFileDialogSpeaksRussian() {
        testing::TempDir dir;
        testing::WriteAll(dir.path() / "note_shkt_000000000001.dat", std::string(21, 'x'));
        const auto dialog = FileDialog::MakeOpen(nullptr, "Dat (*.dat)");
        dialog->setDirectory(testing::FilePath(dir.path()));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        const QAbstractProxyModel* shown = dialog->proxyModel();
        QVERIFY(shown);
        const auto* files = qobject_cast<const QFileSystemModel*>(shown->sourceModel());
        QVERIFY(files);
        const QString file = testing::FilePath(dir.path() / "note_shkt_000000000001.dat");
        const auto text = [&](int column) {
            return shown->mapFromSource(files->index(file, column)).data().toString();
        };
        const QRegularExpression latin("[A-Za-z]");
        QTRY_VERIFY(text(1).startsWith("21 "));
        QVERIFY2(text(1).contains("байт") && !latin.match(text(1)).hasMatch(), qPrintable(text(1)));
        QVERIFY2(!text(3).isEmpty() && !latin.match(text(3)).hasMatch(), qPrintable(text(3)));
        QVERIFY2(!latin.match(shown->headerData(1, Qt::Horizontal).toString()).hasMatch(),
                 qPrintable(shown->headerData(1, Qt::Horizontal).toString()));
    }

    // Sizes in bytes take Russian's plural forms: 1 байт, 2 байта, 5 байт, 11 байт,
    // 21 байт, 64 байта, 105 байт; larger ones Russian units, never "MiB".
    void theFileDialogCountsBytesAsRussianDoes() {
        testing::TempDir dir;
        const std::vector<std::pair<int, QString>> sizes = {
            {1, "1 байт"},     {2, "2 байта"},      {4, "4 байта"},    {5, "5 байт"},
            {11, "11 байт"},   {12, "12 байт"},     {21, "21 байт"},   {64, "64 байта"},
            {105, "105 байт"}, {1001, "1001 байт"}, {1536, "1,50 КБ"}, {9100000, "8,68 МБ"},
        };
        for (const auto& [size, said] : sizes)
            testing::WriteAll(dir.path() / ("f" + std::to_string(size) + ".dat"), std::string(size, 'x'));
        const auto dialog = FileDialog::MakeOpen(nullptr, "Dat (*.dat)");
        dialog->setDirectory(testing::FilePath(dir.path()));
        const QAbstractProxyModel* shown = dialog->proxyModel();
        const auto* files = qobject_cast<const QFileSystemModel*>(shown->sourceModel());
        for (const auto& [size, said] : sizes) {
            const QString file = testing::FilePath(dir.path() / ("f" + std::to_string(size) + ".dat"));
            QTRY_COMPARE(shown->mapFromSource(files->index(file, 1)).data().toString(), said);
        }
    }

    // The places on the left show their names whole («Компьютер», not «Комп…»).
    void theFileDialogsSidebarShowsItsPlacesWhole() {
        const auto dialog = FileDialog::MakeOpen(nullptr, "Dat (*.dat)");
        dialog->resize(560, 380);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* sidebar = dialog->findChild<QAbstractItemView*>("sidebar");
        QVERIFY(sidebar);
        QVERIFY(sidebar->model()->rowCount() > 0);
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            const QString place = sidebar->model()->index(row, 0).data().toString();
            const int needs = sidebar->fontMetrics().horizontalAdvance(place) + sidebar->iconSize().width() + 16;
            QVERIFY2(sidebar->viewport()->width() >= needs,
                     qPrintable(place + ": " + QString::number(sidebar->viewport()->width()) + " < " +
                                QString::number(needs)));
        }
        dialog->hide();
    }
};

QTEST_MAIN(ReadabilityTest)
#include "readability_test.moc"
