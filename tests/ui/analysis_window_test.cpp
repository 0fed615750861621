// «Анализ»: the bars and indices of the panes, «Взломать» with its result and
// cancel, and «Загрузить таблицу» into the method's settings window.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "analysis/crack_support.h"
#include "support/russian_texts.h"
#include "ui/analysis_window.h"
#include "ui/encoder_window.h"
#include "ui/long_work.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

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

    // The indices of both panes beside Russian's, and bars a screen reader reads.
    void theEntryShowsTheIndicesAndTheBars() {
        const std::string plain = testing::Typed(testing::RussianTexts()[0], 600);
        w.kodir->Memo2()->setPlainText(ToQt(Ciphertext(Method::Grkv, testing::RandomTable(Method::Grkv, 3), 600)));
        analyse(plain, "греческий квадрат", [](TAnaliz* window) {
            const QString said = window->Coincidence()->text();
            QVERIFY2(said.startsWith("Индекс совпадений: исходный текст 0.0"), qPrintable(said));
            QCOMPARE(window->Coincidence()->accessibleName(), said);
            const QString bars = window->Bars()->accessibleDescription();
            QVERIFY2(bars.startsWith("пробел: исходный текст 1"), qPrintable(bars));
            QVERIFY2(bars.contains("о: исходный текст"), qPrintable(bars));
            QCOMPARE(window->Bars()->accessibleName(), QString("Частоты знаков"));
            QVERIFY(!window->findChild<QPushButton*>("BitBtn2")->isEnabled());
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
