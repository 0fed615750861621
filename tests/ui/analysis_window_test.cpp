// «Анализ»: the bars and indices of the panes, «Взломать» with its result and
// cancel, and «Загрузить таблицу» into the method's settings window.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <memory>

#include "analysis/crack_support.h"
#include "core/text.h"
#include "support/russian_texts.h"
#include "ui/analysis_window.h"
#include "ui/encoder_window.h"
#include "ui/long_work.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

// A shift table and a length whose ciphertext the break reads with a character
// or two in doubt, once its searches have settled: under the sanitizers they are
// slow enough for the window's two seconds to cut them short, and then what is in
// doubt may differ, though what is marked must still be what is named.
constexpr std::uint32_t kDoubtfulTable = 12;
constexpr std::size_t kDoubtfulLength = 300;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSearchesSettle = false;
#else
constexpr bool kSearchesSettle = true;
#endif

class AnalysisWindowTest : public QObject {
    Q_OBJECT

    Windows w;
    std::unique_ptr<testing::WorkingFolder> dir;

    // Opens «Анализ» over the panes and method, runs inside with the window, and
    // closes it.
    void analyse(const std::string& source, const QString& method, const std::function<void(TAnaliz*)>& inside) {
        w.kodir->Memo1()->setPlainText(ToQt(source));
        w.kodir->ComboBox1()->setEditText(method);
        bool shown = false;
        testing::WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<TAnaliz*>(modal);
            QVERIFY(window);
            shown = true;
            inside(window);
        });
        w.kodir->findChild<QAction*>("N13")->trigger();
        QVERIFY(shown);
    }

    static void click(TAnaliz* window, const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    // The first length characters of a test text enciphered with the table.
    static std::string Ciphertext(Method method, const std::vector<std::string>& table, std::size_t length) {
        return testing::Through(method, Direction::Into, table, testing::Typed(testing::RussianTexts()[4], length));
    }

private slots:
    void init() {
        dir = std::make_unique<testing::WorkingFolder>();
        w = testing::EnteredWindows();
    }
    void cleanup() {
        w = Windows();
        dir.reset();
        ui::detail::CancelLongWorkAt(std::nullopt);
    }

    // The indices of both panes beside Russian's, written with a decimal comma.
    void theEntryShowsTheIndicesWithADecimalComma() {
        const std::string plain = testing::Typed(testing::RussianTexts()[0], 600);
        w.kodir->Memo2()->setPlainText(ToQt(Ciphertext(Method::Grkv, testing::RandomTable(Method::Grkv, 3), 600)));
        analyse(plain, "греческий квадрат", [](TAnaliz* window) {
            const QString said = window->Coincidence()->text();
            QVERIFY2(said.startsWith("Индекс совпадений: исходный текст 0,0"), qPrintable(said));
            QVERIFY2(!said.contains('.'), qPrintable(said));
            QVERIFY(!window->findChild<QPushButton*>("BitBtn2")->isEnabled());
        });
    }

    // The bars show space, the 33 Russian letters and one bar for every other
    // character, never a Latin letter; the table beside them holds the same
    // figures one row a bar, with a decimal comma, for the keyboard and a screen
    // reader; each bar's tooltip gives its figures.
    void theBarsShowRussianLettersAndTheTableTheirFigures() {
        const std::string plain = testing::Typed(testing::RussianTexts()[0], 600) + " abc 123";
        analyse(plain, "триплет", [](TAnaliz* window) {
            auto* table = window->findChild<QTableWidget*>("FrequencyTable");
            QVERIFY(table);
            QVERIFY(!table->accessibleName().isEmpty());
            QCOMPARE(table->rowCount(), FrequencyBars::kShown);
            QCOMPARE(table->columnCount(), 4);
            QVERIFY(table->focusPolicy() & Qt::TabFocus);
            QSet<QString> names;
            double sourceTotal = 0;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString name = table->item(row, 0)->text();
                names << name;
                for (const QChar c : name) QVERIFY2(c.script() != QChar::Script_Latin, qPrintable(name));
                for (int column = 1; column < 4; ++column) {
                    const QString figure = table->item(row, column)->text();
                    QVERIFY2(figure.endsWith("\u00A0%") && !figure.contains('.'), qPrintable(figure));
                    if (column == 1) sourceTotal += QString(figure).chopped(2).replace(',', '.').toDouble();
                }
            }
            QCOMPARE(names.size(), FrequencyBars::kShown);
            for (const QString letter : {"а", "е", "ё", "о", "я", "пробел"})
                QVERIFY2(names.contains(letter), qPrintable(letter));
            QVERIFY2(std::abs(sourceTotal - 100) < 1, qPrintable(QString::number(sourceTotal)));
            QCOMPARE(table->item(0, 0)->text(), QString("пробел"));
            // Latin letters and digits stand in the last row, which says so.
            const QString others = table->item(FrequencyBars::kShown - 1, 0)->text();
            QVERIFY2(others.contains("латиница") && others.contains("цифры"), qPrintable(others));
            QVERIFY(table->item(FrequencyBars::kShown - 1, 1)->text() != QString("0,0\u00A0%"));
            // The bars: their name, no reading of every figure in one breath, a
            // tooltip with the figures of the bar under the pointer.
            FrequencyBars* bars = window->Bars();
            QVERIFY(!bars->accessibleName().isEmpty());
            QVERIFY2(bars->accessibleDescription().size() < 200, qPrintable(bars->accessibleDescription()));
            for (int i : {0, 5, FrequencyBars::kShown - 1}) {
                const QString tip = bars->ToolTipAt(bars->SlotCentre(i));
                QVERIFY2(tip.startsWith(table->item(i, 0)->text() + ": "), qPrintable(tip));
                QVERIFY2(tip.contains(table->item(i, 1)->text()) && tip.contains(table->item(i, 3)->text()),
                         qPrintable(tip));
            }
        });
    }

    // Each group of bars is centred on its label, and the groups stand in their
    // slots left to right, inside the bars.
    void eachGroupOfBarsIsCentredOnItsLabel() {
        analyse("абв", "триплет", [](TAnaliz* window) {
            FrequencyBars* bars = window->Bars();
            int left = -1;
            for (int i = 0; i < FrequencyBars::kShown; ++i) {
                const QRect group = bars->GroupRect(i), label = bars->LabelRect(i);
                QVERIFY2(std::abs(group.center().x() - label.center().x()) <= 1, qPrintable(QString::number(i)));
                QVERIFY(bars->rect().contains(group) && bars->rect().contains(label));
                QVERIFY(group.left() > left);
                left = group.right();
            }
            // Room is left of the first group for the scale.
            QVERIFY(bars->GroupRect(0).left() > bars->fontMetrics().horizontalAdvance("10 %"));
        });
    }

    // The date-shift key from a hundred characters; its table goes into force in
    // the settings window and into a table file of the working folder.
    void breakingFindsTheKeyAndLoadsItIntoTheSettingsWindow() {
        const std::vector<std::string> key = {"03091985"};
        analyse(Ciphertext(Method::Shvg, key, 100), "шифр Виженера", [&](TAnaliz* window) {
            click(window, "BitBtn1");
            QVERIFY2(window->Found()->text().startsWith("Ключ 03091985 (03.09.1985), уверенность"),
                     qPrintable(window->Found()->text()));
            QVERIFY(window->FoundText()->toPlainText().startsWith("весной мы с отцом решили"));
            click(window, "BitBtn2");
        });
        QCOMPARE(w.main->workspace().tables.VigKey, std::string("03091985"));
        const QString name = w.Settings<TVigener>()->Edit1()->text();
        QVERIFY2(name.startsWith("shvg_"), qPrintable(name));
        QCOMPARE(testing::ReadAll(dir->path() / (name + ".sfr").toStdString()), std::string("03091985\r\n"));
        // The window shows the table in force, its date cell the key found, so its
        // «Сохранить» writes that key rather than the day's.
        QCOMPARE(w.Settings<TVigener>()->MaskEdit1()->text(), QString("03091985"));
        QTest::mouseClick(w.Settings<TVigener>()->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        const QString saved = w.Settings<TVigener>()->Edit1()->text();
        QCOMPARE(testing::ReadAll(dir->path() / (saved + ".sfr").toStdString()), std::string("03091985\r\n"));
    }

    // A triplet table found from 1000 characters goes into the triplet window, and
    // «Перевод » with «из» under it gives the text the window found.
    void aFoundTripletTableDeciphersInTheEncoderWindow() {
        const std::string cipher = Ciphertext(Method::Trpl, testing::RandomTable(Method::Trpl, 8), 1000);
        QString found;
        analyse(cipher, "триплет", [&](TAnaliz* window) {
            click(window, "BitBtn1");
            found = window->FoundText()->toPlainText();
            click(window, "BitBtn2");
        });
        QVERIFY(found.startsWith("весной мы с отцом"));
        QVERIFY(w.Settings<TTriplet>()->Edit1()->text().startsWith("trpl_"));
        w.kodir->RadioButton2()->setChecked(true);
        w.kodir->TranslateSource();
        QCOMPARE(w.kodir->Memo2()->toPlainText(), found);
    }

    // «Отмена» leaves nothing found and nothing to load.
    void aCancelledBreakFindsNothing() {
        ui::detail::CancelLongWorkAt(0);
        analyse(Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 4), 300), "шифр сдвига",
                [](TAnaliz* window) {
                    click(window, "BitBtn1");
                    QCOMPARE(window->Found()->text(), QString("Взлом отменён"));
                    QVERIFY(window->FoundText()->toPlainText().isEmpty());
                    QVERIFY(!window->findChild<QPushButton*>("BitBtn2")->isEnabled());
                });
    }

    // What a screen reader is told of each label is what it shows: after a break,
    // after the window is opened again, and after a cancelled break that follows
    // a found one, which leaves nothing found either.
    void everyLabelIsReadAsItIsShown() {
        const auto verifyLabels = [](TAnaliz* window) {
            QCOMPARE(window->Found()->accessibleName(), window->Found()->text());
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // A mnemonic's & is a key to press, not a word to say.
                const QString shown = QString(label->text()).remove(QLatin1Char('&'));
                QVERIFY2(label->accessibleName() == shown,
                         qPrintable(label->objectName() + ": " + label->text() + " / " + label->accessibleName()));
                // An empty label is not there to be read at all.
                QCOMPARE(label->isHidden(), label->text().isEmpty());
            }
        };
        const std::string cipher = Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 4), 300);
        analyse(cipher, "шифр сдвига", [&](TAnaliz* window) {
            verifyLabels(window);
            click(window, "BitBtn1");
            QVERIFY(window->Found()->text().startsWith("Уверенность"));
            verifyLabels(window);
        });
        analyse(cipher, "шифр сдвига", [&](TAnaliz* window) {
            QVERIFY(window->Found()->text().isEmpty());
            verifyLabels(window);
            click(window, "BitBtn1");
            ui::detail::CancelLongWorkAt(0);
            click(window, "BitBtn1");
            QCOMPARE(window->Found()->text(), QString("Взлом отменён"));
            verifyLabels(window);
            QVERIFY(window->FoundText()->toPlainText().isEmpty());
            QVERIFY(!window->findChild<QPushButton*>("BitBtn2")->isEnabled());
        });
    }

    // The found text can be walked line by line from the keyboard: a caret that
    // moves, no typing.
    void theFoundTextHasACaret() {
        analyse(Ciphertext(Method::Shvg, {"03091985"}, 300), "шифр Виженера", [&](TAnaliz* window) {
            click(window, "BitBtn1");
            QPlainTextEdit* pane = window->FoundText();
            QVERIFY(pane->isReadOnly());
            QVERIFY(pane->textInteractionFlags() & Qt::TextSelectableByKeyboard);
            QVERIFY(pane->textInteractionFlags() & Qt::TextSelectableByMouse);
            QVERIFY(pane->blockCount() > 1);
            const QString before = pane->toPlainText();
            pane->setFocus();
            QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
            // A long line wraps: Down walks its shown lines, then the next line's.
            for (int i = 0; i < 10 && pane->textCursor().blockNumber() == 0; ++i) QTest::keyClick(pane, Qt::Key_Down);
            QCOMPARE(pane->textCursor().blockNumber(), 1);
            QTest::keyClicks(pane, "x");
            QCOMPARE(pane->toPlainText(), before);
        });
    }

    // A break that stands behind nothing says so, and shows and loads nothing.
    void aBreakThatStandsBehindNothingSaysSo() {
        std::string noise;
        for (int i = 0; i < 600; ++i) noise += i % 60 == 59 ? '\n' : kBaseAlphabet[(i * 7919 + i / 7) % kAlphabetSize];
        analyse(noise, "шифр сдвига", [&](TAnaliz* window) {
            click(window, "BitBtn1");
            QVERIFY2(window->Found()->text().startsWith("Не удалось: "), qPrintable(window->Found()->text()));
            QCOMPARE(window->Found()->accessibleName(), window->Found()->text());
            QVERIFY(window->FoundText()->toPlainText().isEmpty());
            QVERIFY(!window->findChild<QPushButton*>("BitBtn2")->isEnabled());
        });
    }

    // The characters the searches read otherwise are named in the label, where a
    // screen reader reads them, and every place of the text holding one is marked.
    void theCharactersInDoubtAreMarked() {
        const std::string cipher =
            Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, kDoubtfulTable), kDoubtfulLength);
        analyse(cipher, "шифр сдвига", [&](TAnaliz* window) {
            click(window, "BitBtn1");
            const QString said = window->Found()->text();
            const qsizetype at = said.indexOf(QStringLiteral("; не уверен: "));
            if (kSearchesSettle) QVERIFY2(at > 0, qPrintable(said));
            QSet<QChar> doubtful;
            for (const QString& pair : at > 0 ? said.mid(at + 13).split(QStringLiteral(", ")) : QStringList()) {
                QVERIFY2(pair.contains('/'), qPrintable(pair));
                const QString found = pair.section('/', 0, 0);
                doubtful.insert(found == QStringLiteral("пробел") ? QChar(' ') : found.front());
            }
            const QString text = window->FoundText()->toPlainText();
            qsizetype places = 0;
            for (const QChar c : text) places += doubtful.contains(c);
            const auto marks = window->FoundText()->extraSelections();
            QCOMPARE(marks.size(), places);
            for (const auto& mark : marks) QVERIFY(doubtful.contains(mark.cursor.selectedText().front()));
        });
    }

    // «Определить» over a triplet ciphertext with no method chosen: the methods
    // ranked in the text pane, the triplet named and chosen in the encoder window's
    // list, and «Взломать» breaking for it; too short a text names none.
    void identifyingNamesTheMethodAndChoosesIt() {
        const std::string cipher = Ciphertext(Method::Trpl, testing::RandomTable(Method::Trpl, 3), 300);
        analyse(cipher, QString(), [&](TAnaliz* window) {
            click(window, "BitBtn4");
            QCOMPARE(window->Found()->text(), QStringLiteral("Определён: триплет"));
            QCOMPARE(window->Found()->accessibleName(), window->Found()->text());
            const QStringList lines = window->FoundText()->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), static_cast<qsizetype>(kMethodCount));
            QVERIFY2(lines[0].startsWith(QStringLiteral("триплет — ")), qPrintable(lines[0]));
            QVERIFY2(lines[0].contains(QStringLiteral("группы по три знака")), qPrintable(lines[0]));
            QCOMPARE(w.kodir->ComboBox1()->currentText(), QStringLiteral("триплет"));
            // The break runs for the triplet, whatever it finds in its time.
            click(window, "BitBtn1");
            QTRY_VERIFY(window->Found()->text().startsWith(QStringLiteral("Уверенность")) ||
                        window->Found()->text().startsWith(QStringLiteral("Не удалось")));
            window->close();
        });
        analyse(Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 3), 30), QString(), [&](TAnaliz* window) {
            click(window, "BitBtn4");
            QCOMPARE(window->Found()->text(),
                     QStringLiteral("Не определён: слишком коротко, нужно не меньше 60 знаков"));
            QCOMPARE(w.kodir->ComboBox1()->currentText(), QString());
            window->close();
        });
    }

    // «Известный текст» goes to the break, which keeps it where it fits; the field
    // is reached by its mnemonic and named for a screen reader.
    void aKnownTextIsLaidWhereItFits() {
        const std::string plain = testing::Typed(testing::RussianTexts()[4], 500);
        const std::string crib = LowerCase(plain.substr(20, 12));
        analyse(Ciphertext(Method::Shsd, testing::RandomTable(Method::Shsd, 9), 500), "шифр сдвига",
                [&](TAnaliz* window) {
                    QCOMPARE(window->Crib()->accessibleName(), QStringLiteral("Известный текст"));
                    QCOMPARE(window->findChild<QLabel*>("Label5")->buddy(), window->Crib());
                    testing::TypeInto(window->Crib(), ToQt(crib));
                    click(window, "BitBtn1");
                    QTRY_VERIFY(!window->FoundText()->toPlainText().isEmpty() ||
                                window->Found()->text().startsWith(QStringLiteral("Не удалось")));
                    // Under the sanitizers the window's two seconds may cut the search
                    // short of standing behind a reading; otherwise the crib is in it.
                    if (kSearchesSettle || !window->FoundText()->toPlainText().isEmpty())
                        QCOMPARE(window->FoundText()->toPlainText().mid(20, 12), ToQt(crib));
                    window->close();
                });
    }

    // A character typed over the caret in the text found corrects it: the table
    // changes (here the date key's digit of that place), the places that changed
    // are marked and named, the table beside the text follows, and Ctrl+Z undoes
    // it. The date-shift break is found at once, so nothing here hangs on a
    // search's time.
    void aCorrectionByHandChangesTheTableAndIsUndone() {
        analyse(Ciphertext(Method::Shvg, {"55555555"}, 300), "шифр Виженера", [&](TAnaliz* window) {
            QTableWidget* key = window->KeyTable();
            QVERIFY(key->isHidden());  // nothing found yet
            click(window, "BitBtn1");
            QTRY_VERIFY(window->Found()->text().startsWith(QStringLiteral("Ключ 55555555")));
            QVERIFY(!key->isHidden());
            QCOMPARE(key->accessibleName(), QStringLiteral("Найденная таблица"));
            QCOMPARE(key->horizontalHeaderItem(0)->text(), QStringLiteral("Место"));
            const auto digits = [key] {
                QString shown;
                for (int i = 0; i < key->rowCount(); ++i) shown += key->item(i, 1)->text();
                return shown;
            };
            QCOMPARE(digits(), QStringLiteral("55555555"));
            QPlainTextEdit* text = window->FoundText();
            const QString found = text->toPlainText();
            const int place = found.indexOf(QStringLiteral("о"));
            QVERIFY(place >= 0);
            QTextCursor cursor = text->textCursor();
            cursor.setPosition(place);
            text->setTextCursor(cursor);
            // The caret's key place is selected: the first line starts at place 1.
            QVERIFY(found.left(place).indexOf(QLatin1Char('\n')) < 0);
            const int row = place % 8;
            QCOMPARE(key->currentRow(), row);
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QStringLiteral("н"), Qt::NoModifier);
            const QString corrected = text->toPlainText();
            QCOMPARE(corrected[place], QChar(u'н'));
            QVERIFY(corrected != found);
            QVERIFY2(window->Found()->text().startsWith(QStringLiteral("Исправлено: «о» на «н»")),
                     qPrintable(window->Found()->text()));
            QCOMPARE(window->Found()->accessibleName(), window->Found()->text());
            QVERIFY(!text->extraSelections().isEmpty());
            // «н» stands one place before «о»: that place's digit moves one on.
            QString moved = QStringLiteral("55555555");
            moved[row] = QLatin1Char('6');
            QCOMPARE(digits(), moved);
            QCOMPARE(key->currentRow(), row);
            QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(text->toPlainText(), found);
            QCOMPARE(window->Found()->text(), QStringLiteral("Исправление отменено"));
            QCOMPARE(digits(), QStringLiteral("55555555"));
            window->close();
        });
    }

    // While «Взломать» runs, the best text so far and its score show; «Стоп» in the
    // progress dialog ends the search and keeps its best, table and all. The break
    // runs its own loop, so what happens during it is watched from a timer.
    void theSearchIsWatchedAndStoppedKeepingItsBest() {
        analyse(Ciphertext(Method::Knsh, testing::RandomTable(Method::Knsh, 2), 3000), "книжный шифр",
                [&](TAnaliz* window) {
                    QString watched;
                    bool liveText = false;
                    QTimer watch;
                    watch.setInterval(50);
                    QObject::connect(&watch, &QTimer::timeout, [&] {
                        if (!window->Found()->text().startsWith(QStringLiteral("Поиск идёт"))) return;
                        auto* stop = window->findChild<QPushButton*>("Stop");
                        if (!stop || !stop->isVisible()) return;
                        watched = window->Found()->text();
                        liveText = !window->FoundText()->toPlainText().isEmpty();
                        watch.stop();
                        QTest::mouseClick(stop, Qt::LeftButton);
                    });
                    watch.start();
                    click(window, "BitBtn1");  // returns once the break has ended
                    QVERIFY2(!watched.isEmpty(), "the best so far was never shown");
                    QVERIFY(liveText);
                    QVERIFY2(window->Found()->text().startsWith(QStringLiteral("Остановлено")),
                             qPrintable(window->Found()->text()));
                    QVERIFY(!window->FoundText()->toPlainText().isEmpty());
                    QVERIFY(window->findChild<QPushButton*>("BitBtn2")->isEnabled());
                    window->close();
                });
    }

    void breakingWithoutAMethodOrTextSaysSo() {
        testing::ScriptedDesktop desktop;
        analyse("абв", "", [](TAnaliz* window) { click(window, "BitBtn1"); });
        analyse("", "триплет", [](TAnaliz* window) { click(window, "BitBtn1"); });
        QCOMPARE(desktop.shown.size(), std::size_t{2});
        QCOMPARE(desktop.shown[0].text, QString("Не выбран метод кодирования"));
        QCOMPARE(desktop.shown[1].text, QString("Нет текста для взлома: исходное окно пусто"));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
