// "Сохранить в" and "Файл" of the encoder window, and a ".dat" file dropped on it:
// the wiring between the window, the dialog seams and the ciphertext commands.
#include <sys/stat.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/codec.h"
#include "support/temp_dir.h"
#include "ui/encoder_window.h"
#include "ui/long_work.h"
#include "ui/settings_window.h"
#include "ui/triplet_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

class CiphertextWindowTest : public QObject {
    Q_OBJECT

    Windows w;
    std::unique_ptr<zolvar::testing::WorkingFolder> dir;

    void click(const char* name) { QTest::mouseClick(w.kodir->findChild<QPushButton*>(name), Qt::LeftButton); }
    // Once the encoder window is up, modal, with what was asked of it done: runs
    // inside, then closes the window.
    static void WhenEncoderUp(QWidget* kodir, std::function<void()> inside) {
        auto* poll = new QTimer(kodir);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, kodir, inside] {
            // Not while the open runs: its loop turns too, with the window modal.
            if (QApplication::activeModalWidget() != kodir || kodir->findChild<QProgressDialog*>()) return;
            poll->stop();
            poll->deleteLater();
            inside();
            kodir->close();
        });
        poll->start();
    }
    QString path(const char* name) const { return QString::fromStdString((*dir / name).string()); }

private slots:
    void init() {
        dir = std::make_unique<zolvar::testing::WorkingFolder>();
        w = zolvar::testing::EnteredWindows();
    }
    void cleanup() {
        w = Windows();
        dir.reset();
    }

    void savedResultComesBackWithOnePress() {
        zolvar::testing::ScriptedDesktop desktop;
        w.kodir->ComboBox1()->setEditText("триплет");
        click("BitBtn2");
        const QString cipher = w.kodir->Memo2()->toPlainText();
        click("BitBtn4");
        QVERIFY(desktop.shown.empty());
        QVERIFY(QFile::exists(path("Mycrypto_trpl_000000000001.dat")));
        QVERIFY(QFile::exists(path("trpl_000000000001.sfr")));
        // The status bar names the file written, to the eye and to a screen reader.
        QCOMPARE(w.kodir->StatusText()->text(), QString("Сохранено в файл Mycrypto_trpl_000000000001.dat"));
        QCOMPARE(w.kodir->StatusText()->accessibleName(), w.kodir->StatusText()->text());

        // A later run opens it: method, direction and source pane come back.
        w = zolvar::testing::EnteredWindows();
        desktop.answers.push_back(path("Mycrypto_trpl_000000000001.dat"));
        click("BitBtn1");
        QCOMPARE(desktop.filters, QStringList({"Dat (*.dat)"}));
        QCOMPARE(w.kodir->Edit1()->text(), path("Mycrypto_trpl_000000000001.dat"));
        QCOMPARE(w.kodir->ComboBox1()->currentText(), QString("триплет"));
        QVERIFY(w.kodir->RadioButton2()->isChecked());
        QCOMPARE(w.kodir->Memo1()->toPlainText(), cipher);
        click("BitBtn2");
        QCOMPARE(w.kodir->Memo2()->toPlainText(), QString("совершенно секретно!\nмой текст."));
    }

    void messagesOfSaveAndOpen() {
        zolvar::testing::ScriptedDesktop desktop;
        w.kodir->Edit2()->setText("   ");
        click("BitBtn4");
        w.kodir->Edit2()->setText("Mycrypto");
        click("BitBtn4");  // no method chosen
        desktop.answers.push_back(path("none.dat"));
        w.kodir->Edit1()->setText("typed");
        click("BitBtn1");
        QCOMPARE(desktop.shown.size(), std::size_t(3));
        QCOMPARE(desktop.shown[0].text, QString("Не введено имя файла"));
        QCOMPARE(desktop.shown[1].text, QString("Не выбран метод кодирования"));
        QCOMPARE(desktop.shown[2].text, "Файл " + path("none.dat") + " не найден!");
        QVERIFY(!desktop.shown[2].error);
        QCOMPARE(w.kodir->Edit1()->text(), QString());
        QCOMPARE(QDir(QString::fromStdString(dir->path().string())).entryList(QDir::Files).size(), 0);
    }

    // Names that would become other names, and a line that would end the file
    // early: refused with a message, nothing written.
    void savesThatWouldLoseTheirTextAreRefused() {
        zolvar::testing::ScriptedDesktop desktop;
        w.kodir->ComboBox1()->setEditText("штакетник");
        w.kodir->Memo2()->setPlainText("abc");
        for (const QString& base : {QString("café"), QString("日本"), QString("ab") + QChar(0) + "cd"}) {
            w.kodir->Edit2()->setText(base);
            click("BitBtn4");
        }
        w.kodir->Edit2()->setText("../up");
        click("BitBtn4");
        w.kodir->Edit2()->setText("Mycrypto");
        w.kodir->Memo2()->setPlainText(QString("one\ntw") + QChar(26) + "o");
        click("BitBtn4");
        QCOMPARE(desktop.shown.size(), std::size_t(5));
        QCOMPARE(desktop.shown[0].text, QString("Имя файла не может содержать символ U+00E9"));
        QCOMPARE(desktop.shown[1].text, QString("Имя файла не может содержать символ U+65E5"));
        QCOMPARE(desktop.shown[2].text, QString("Имя файла не может содержать символ U+0000"));
        QCOMPARE(desktop.shown[3].text, QString("Имя файла должно вести в рабочую папку или в папку внутри неё"));
        QVERIFY2(desktop.shown[4].text.startsWith("Строка 2 результата содержит символ с кодом 26"),
                 qPrintable(desktop.shown[4].text));
        for (const auto& shown : desktop.shown) QVERIFY(!shown.error);
        QCOMPARE(zolvar::testing::FilesIn(dir->path()), std::size_t(0));
        QVERIFY(!std::filesystem::exists(dir->path().parent_path() / "up_shkt_000000000001.dat"));
    }

    // A result that would reopen to other text is not saved: deciphered, or made
    // with a table no longer in force. Changed by the user, it is theirs to save.
    void aResultThatWouldNotReopenIsNotSaved() {
        zolvar::testing::ScriptedDesktop desktop;
        w.kodir->ComboBox1()->setEditText("триплет");
        w.kodir->RadioButton2()->setChecked(true);
        w.kodir->Memo1()->setPlainText("ABCDEF");
        click("BitBtn2");
        click("BitBtn4");
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QVERIFY(desktop.shown[0].text.startsWith("Результат получен расшифровкой"));
        QVERIFY(!desktop.shown[0].error);
        QCOMPARE(zolvar::testing::FilesIn(dir->path()), std::size_t(0));
        // Said as a sentence, naming the button as it reads, without its trailing blank.
        QVERIFY2(desktop.shown[0].text.endsWith("."), qPrintable(desktop.shown[0].text));
        QVERIFY2(!desktop.shown[0].text.contains("Перевод »"), qPrintable(desktop.shown[0].text));
        // An empty name is what is said first: there is nothing to save under.
        w.kodir->Edit2()->setText("  ");
        click("BitBtn4");
        QCOMPARE(desktop.shown.size(), std::size_t(2));
        QCOMPARE(desktop.shown[1].text, QString("Не введено имя файла"));
        desktop.shown.pop_back();
        w.kodir->Edit2()->setText("Mycrypto");

        // Enciphered, then another table put in force before the save.
        w.kodir->RadioButton1()->setChecked(true);
        click("BitBtn2");
        std::swap(w.main->workspace().triplet[0], w.main->workspace().triplet[1]);
        ApplyCells(w.main->workspace(), Method::Trpl);
        click("BitBtn4");
        QCOMPARE(desktop.shown.size(), std::size_t(2));
        QCOMPARE(zolvar::testing::FilesIn(dir->path()), std::size_t(0));

        // The user's own text is saved as it stands.
        w.kodir->Memo2()->setPlainText(w.kodir->Memo2()->toPlainText() + "\nAAA");
        click("BitBtn4");
        QCOMPARE(desktop.shown.size(), std::size_t(2));
        QVERIFY(QFile::exists(path("Mycrypto_trpl_000000000001.dat")));
    }

    // A long open runs off the window's thread and fills the pane a slice at a
    // time; cancelled while reading or while filling, it changes nothing.
    void aCancelledOpenChangesNothing_data() {
        QTest::addColumn<bool>("inFill");
        QTest::newRow("while reading") << false;
        QTest::newRow("while filling the pane") << true;
    }
    void aCancelledOpenChangesNothing() {
        QFETCH(bool, inFill);
        zolvar::testing::ScriptedDesktop desktop;
        std::string big;
        for (int i = 0; i < 100000; ++i) big += "abc\r\n";
        zolvar::testing::WriteAll(dir->path() / "big_shkt_000000000001.dat", big);
        w.kodir->ComboBox1()->setEditText("триплет");
        w.kodir->Edit1()->setText("before");
        w.kodir->Memo1()->clear();
        QTest::keyClicks(w.kodir->Memo1(), "typed");
        zolvar::ui::detail::CancelLongWorkAt(std::size_t{100} << 10,
                                             inFill ? zolvar::ui::detail::Stage::Fill : ui::detail::Stage::Work);
        w.kodir->OpenCiphertextFile(path("big_shkt_000000000001.dat"));
        zolvar::ui::detail::CancelLongWorkAt(std::nullopt);
        QCOMPARE(w.kodir->Memo1()->toPlainText(), QString("typed"));
        QCOMPARE(w.kodir->ComboBox1()->currentText(), QString("триплет"));
        QVERIFY(w.kodir->RadioButton1()->isChecked());
        QCOMPARE(w.kodir->Edit1()->text(), QString("before"));
        QVERIFY(desktop.shown.empty());
        // The pane is the one the user had, undo history and all.
        w.kodir->Memo1()->setFocus();
        QTest::keyClick(w.kodir->Memo1(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.kodir->Memo1()->toPlainText(), QString());
        // Not cancelled, the whole file.
        w.kodir->OpenCiphertextFile(path("big_shkt_000000000001.dat"));
        QCOMPARE(w.kodir->Memo1()->document()->blockCount(), 100000);
        QCOMPARE(w.kodir->ComboBox1()->currentText(), QString("штакетник"));
    }

    // An open cancelled while the pane fills puts back the table it took too.
    void aCancelledOpenKeepsTheTableInForce() {
        zolvar::testing::ScriptedDesktop desktop;
        std::string big;
        for (int i = 0; i < 100000; ++i) big += "abc\r\n";
        zolvar::testing::WriteAll(dir->path() / "big_shvg_000000000002.dat", big);
        zolvar::testing::WriteAll(dir->path() / "shvg_000000000002.sfr", "01011999\r\n");
        const std::string key = w.main->workspace().tables.VigKey;
        zolvar::ui::detail::CancelLongWorkAt(std::size_t{100} << 10, zolvar::ui::detail::Stage::Fill);
        w.kodir->OpenCiphertextFile(path("big_shvg_000000000002.dat"));
        zolvar::ui::detail::CancelLongWorkAt(std::nullopt);
        QCOMPARE(w.main->workspace().tables.VigKey, key);
        QVERIFY(desktop.shown.empty());
        w.kodir->OpenCiphertextFile(path("big_shvg_000000000002.dat"));
        QCOMPARE(w.main->workspace().tables.VigKey, std::string("01011999"));
    }

    // What the command line may hold once the toolkit has taken its own options:
    // one file, opened; anything else, said on standard error, and nothing opened.
    void theCommandLineAsksForOneFileOrNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("nothing") << QStringList{"zolvar"} << QString() << QString();
        QTest::newRow("one file") << QStringList{"zolvar", "a_shkt_000000000001.dat"} << "a_shkt_000000000001.dat"
                                  << QString();
        QTest::newRow("a file after --") << QStringList{"zolvar", "--", "-a.dat"} << "-a.dat" << QString();
        QTest::newRow("an unknown option")
            << QStringList{"zolvar", "--bogus"} << QString() << "zolvar: unknown option '--bogus'";
        QTest::newRow("two files") << QStringList{"zolvar", "a.dat", "b.dat"} << QString()
                                   << "zolvar: one file at a time, 2 given";
    }
    void theCommandLineAsksForOneFileOrNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, complaint);
        const zolvar::ui::StartArguments start = zolvar::ui::ReadStartArguments(arguments);
        QCOMPARE(start.file, file);
        if (complaint.isEmpty())
            QVERIFY(start.complaints.isEmpty());
        else
            QVERIFY2(start.complaints.join('\n').startsWith(complaint), qPrintable(start.complaints.join('\n')));
    }

    // "zolvar FILE" goes in at once and opens the file as «Файл» would: the method,
    // «из» and the text, ready to decipher; a file that cannot be opened says so.
    void aFileOnTheCommandLineOpensInTheEncoderWindow() {
        zolvar::testing::ScriptedDesktop desktop;
        zolvar::testing::WriteAll(dir->path() / "note_shkt_000000000001.dat", "ab\r\ncd\r\n");
        zolvar::ui::Windows started = zolvar::testing::StartWindows();
        QString shown, method;
        bool outOf = false;
        WhenEncoderUp(started.kodir, [&] {
            shown = started.kodir->Memo1()->toPlainText();
            method = started.kodir->ComboBox1()->currentText();
            outOf = started.kodir->RadioButton2()->isChecked();
        });
        zolvar::ui::Start(started, zolvar::ui::ReadStartArguments({"zolvar", "note_shkt_000000000001.dat"}));
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QString("ab\ncd"));
        QCOMPARE(method, QString("штакетник"));
        QVERIFY(outOf);
        QVERIFY(desktop.shown.empty());
        // A missing file: the message «Файл» gives, in the encoder window.
        zolvar::ui::Windows again = zolvar::testing::StartWindows();
        bool up = false;
        WhenEncoderUp(again.kodir, [&] { up = again.kodir->isVisible(); });
        zolvar::ui::Start(again, zolvar::ui::ReadStartArguments({"zolvar", "missing_shkt_000000000001.dat"}));
        QTRY_VERIFY(up);
        QCOMPARE(desktop.shown.size(), std::size_t(1));
    }

    // A long save runs off the window's thread; cancelled, it leaves no ciphertext.
    void aCancelledSaveLeavesNoCiphertext() {
        zolvar::testing::ScriptedDesktop desktop;
        QString result;
        for (int i = 0; i < 100000; ++i) result += "abc\n";
        w.kodir->ComboBox1()->setEditText("штакетник");
        w.kodir->Memo2()->setPlainText(result);
        zolvar::ui::detail::CancelLongWorkAt(std::size_t{100} << 10);
        click("BitBtn4");
        zolvar::ui::detail::CancelLongWorkAt(std::nullopt);
        QVERIFY(desktop.shown.empty());
        QCOMPARE(zolvar::testing::FilesIn(dir->path()), std::size_t(0));
        click("BitBtn4");
        QVERIFY(QFile::exists(path("Mycrypto_shkt_000000000001.dat")));
    }

    // A named pipe where a ciphertext or its table file should be is refused at
    // once; the window never waits on it.
    void aPipeIsRefusedNotWaitedOn() {
        zolvar::testing::ScriptedDesktop desktop;
        QCOMPARE(::mkfifo((*dir / "x_shkt_000000000001.dat").c_str(), 0600), 0);
        zolvar::testing::WriteAll(*dir / "y_trpl_010101120000.dat", "ABC\r\n");
        QCOMPARE(::mkfifo((*dir / "trpl_010101120000.sfr").c_str(), 0600), 0);
        desktop.answers = {path("x_shkt_000000000001.dat"), path("y_trpl_010101120000.dat")};
        click("BitBtn1");
        click("BitBtn1");
        QCOMPARE(desktop.shown.size(), std::size_t(2));
        QCOMPARE(desktop.shown[0].text, "Не удалось прочитать файл " + path("x_shkt_000000000001.dat"));
        QCOMPARE(desktop.shown[1].text,
                 "Не удалось прочитать файл таблицы " + path("trpl_010101120000.sfr") + ": Invalid argument.");
        QCOMPARE(w.kodir->Edit1()->text(), QString());
    }

    void aCancelledDialogChangesNothing() {
        zolvar::testing::ScriptedDesktop desktop;
        desktop.answers.push_back(QString());
        w.kodir->Edit1()->setText("kept");
        const QString source = w.kodir->Memo1()->toPlainText();
        click("BitBtn1");
        QCOMPARE(w.kodir->Edit1()->text(), QString("kept"));
        QCOMPARE(w.kodir->Memo1()->toPlainText(), source);
        QVERIFY(w.kodir->RadioButton1()->isChecked());
    }

    // A settings window's «Сохранить» is said in the encoder window's status bar
    // too, naming the table file written.
    void aTableSaveNamesItsFileInTheStatusBar() {
        zolvar::testing::ScriptedDesktop desktop;
        SettingsWindow* triplet = w.Settings<TTriplet>();
        QTest::mouseClick(triplet->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);  // «Сохранить»
        const QString name = triplet->findChild<QLineEdit*>("Edit1")->text();
        QVERIFY(QFile::exists(path((name + ".sfr").toUtf8().constData())));
        QCOMPARE(w.kodir->StatusText()->text(), "Таблица сохранена в файл " + name + ".sfr");
        QCOMPARE(w.kodir->StatusText()->accessibleName(), w.kodir->StatusText()->text());
    }

    void aDroppedCiphertextFileOpens() {
        zolvar::testing::WriteAll(*dir / "note_shkt_000000000001.dat", Cp1251FromUtf8("Сврен ертооешноскен!\r\n"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("note_shkt_000000000001.dat"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.kodir, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.kodir, &drop);
        QCOMPARE(w.kodir->ComboBox1()->currentText(), QString("штакетник"));
        QVERIFY(w.kodir->RadioButton2()->isChecked());
        click("BitBtn2");
        QCOMPARE(w.kodir->Memo2()->toPlainText(), QString("Совершенно секретно!"));
    }

    // While long work runs no second command starts: a file dropped then, while the
    // pane is read, while it is ciphered or while the result fills its pane, is
    // refused, so the cursor says so, and the work goes on untouched.
    void aFileDroppedDuringLongWorkIsRefused() {
        zolvar::testing::ScriptedDesktop desktop;
        zolvar::testing::WriteAll(*dir / "note_shkt_000000000001.dat", Cp1251FromUtf8("Сврен ертооешноскен!\r\n"));
        QString source;
        for (int i = 0; i < 200000; ++i) source += "abc def\n";
        w.kodir->Memo1()->setPlainText(source);
        w.kodir->ComboBox1()->setEditText("триплет");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("note_shkt_000000000001.dat"))});
        int drops = 0, accepted = 0;
        QTimer dropper;
        dropper.setInterval(5);
        QObject::connect(&dropper, &QTimer::timeout, [&] {
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.kodir->Memo1(), &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.kodir->Memo1(), &drop);
            ++drops;
            accepted += enter.isAccepted() || drop.isAccepted();
        });
        dropper.start();
        w.kodir->TranslateSource();
        dropper.stop();
        QVERIFY2(drops > 0, "no drop came while the work ran");
        QCOMPARE(accepted, 0);
        QCOMPARE(w.kodir->ComboBox1()->currentText(), QString("триплет"));
        QCOMPARE(w.kodir->Memo1()->toPlainText(), source);
        QCOMPARE(w.kodir->Memo2()->document()->blockCount(), 200000);
        QVERIFY(desktop.shown.empty());
    }

    // A dropped file of any name goes through the open of "Файл"; an address never
    // lands in a pane as text, wherever it is dropped.
    void aDroppedFileOfAnotherNameIsRefusedAsFileWouldRefuseIt() {
        zolvar::testing::ScriptedDesktop desktop;
        zolvar::testing::WriteAll(*dir / "note.txt", "text\r\n");
        const QString source = w.kodir->Memo1()->toPlainText();
        const QList<QList<QUrl>> drops = {{QUrl::fromLocalFile(path("note.txt"))},
                                          {QUrl("https://example.org/note.dat")}};
        for (const QList<QUrl>& urls : drops) {
            QMimeData data;
            data.setUrls(urls);
            data.setText(urls[0].toString());
            QWidget* target = w.kodir->Memo1()->viewport();
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            QCOMPARE(w.kodir->Memo1()->toPlainText(), source);
        }
        QCOMPARE(desktop.shown.size(), std::size_t(1));
        QCOMPARE(desktop.shown[0].text, QString("Файл должен быть с расширением dat!"));
        QCOMPARE(w.kodir->Edit1()->text(), QString());
    }

    // The open shows the busy cursor while it reads and fills the pane.
    void anOpenShowsTheBusyCursorWhileItWorks() {
        zolvar::testing::ScriptedDesktop desktop;
        zolvar::testing::WriteAll(*dir / "note_shkt_000000000001.dat", "abc\r\n");
        int shape = -1;
        connect(w.kodir->Memo1(), &QPlainTextEdit::textChanged, this, [&shape] {
            if (const QCursor* c = QGuiApplication::overrideCursor()) shape = c->shape();
        });
        desktop.answers.push_back(path("note_shkt_000000000001.dat"));
        click("BitBtn1");
        QCOMPARE(w.kodir->Memo1()->toPlainText(), QString("abc"));
        QCOMPARE(shape, int(Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
        disconnect(w.kodir->Memo1(), nullptr, this, nullptr);
    }
};

QTEST_MAIN(CiphertextWindowTest)
#include "ciphertext_window_test.moc"
