// zolvar_window_shots FOLDER: shows every window as after "Вход", one at a time, on
// the screen it is given (a virtual display will do) and saves a picture of the
// screen where each stands, so the windows can be looked at as a user sees them:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/zolvar_window_shots /tmp/shots
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <utility>
#include <vector>

#include "model/methods.h"
#include "ui/application.h"
#include "ui/encoder_window.h"
#include "ui/settings_window.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: zolvar_window_shots FOLDER");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;

    zolvar::ui::PrepareApplication();
    zolvar::ui::Windows w = zolvar::ui::CreateWindows();
    // "Вход" applies the tables and opens the encoder window modally; close it at once.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    w.main->GoIn();

    const auto shoot = [&](QWidget* window, const char* name) {
        window->show();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window)) return false;
        QTest::qWait(window == w.main.get() ? 3000 : 300);  // the slogan needs a few ticks
        const QRect at = window->frameGeometry();
        const QPixmap shot = window->screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height());
        window->hide();
        return shot.save(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    if (!shoot(w.main.get(), "start") || !shoot(w.kodir, "encoder")) return 1;
    // Each settings window under its method's code.
    for (zolvar::ui::SettingsWindow* settings : w.settings)
        if (!shoot(settings, zolvar::InfoOf(settings->method()).code.data())) return 1;

    // The status bar naming what a translate could not carry.
    w.kodir->Memo1()->setPlainText(QStringLiteral("Цитата: «Привет» ☺ — сказал он…\nтаб\tи 日本"));
    w.kodir->ComboBox1()->setEditText(QStringLiteral("шифр сдвига"));
    w.kodir->TranslateSource();
    if (!shoot(w.kodir, "encoder_lost")) return 1;

    // The source pane enciphered with the method, put back as the source, and the
    // method's entry left in the list (or cleared).
    const auto encipher = [&](const QString& text, const QString& method, bool keepMethod) {
        w.kodir->Memo1()->setPlainText(text);
        w.kodir->ComboBox1()->setEditText(method);
        w.kodir->TranslateSource();
        w.kodir->Memo1()->setPlainText(w.kodir->Memo2()->toPlainText());
        w.kodir->Memo2()->clear();
        if (!keepMethod) w.kodir->ComboBox1()->setEditText(QString());
    };
    // «Анализ» opened, then for each step its button pressed (none: as it opens)
    // and the window shot under the step's name.
    const auto analyse = [&](const std::vector<std::pair<const char*, const char*>>& steps) {
        bool shot = true;
        QTimer::singleShot(0, [&] {
            QWidget* analysis = QApplication::activeModalWidget();
            if (!analysis) {
                shot = false;
                return;
            }
            for (const auto& [button, name] : steps) {
                if (button) QTest::mouseClick(analysis->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
                QTest::qWait(300);
                const QRect at = analysis->frameGeometry();
                shot = shot && analysis->screen()
                                   ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                                   .save(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
            }
            analysis->close();
        });
        w.kodir->ShowAnalysis();
        return shot;
    };

    // «Анализ» over a date-shift ciphertext, before and after «Взломать».
    encipher(QStringLiteral("Поезд отправился ровно в девять вечера. В купе нас было четверо: пожилая учительница из "
                            "Твери, молодой инженер, ехавший в командировку, девушка с толстой книгой и я."),
             QStringLiteral("шифр Виженера"), true);
    if (!analyse({{nullptr, "analysis"}, {"BitBtn1", "analysis_broken"}})) return 1;

    // «Анализ» over a triplet ciphertext with no method chosen, after «Определить».
    encipher(QStringLiteral("Весной мы с отцом решили починить старую лодку, которая много лет пролежала\n"
                            "за сараем. Краска облезла, доски рассохлись, а в днище зияла трещина."),
             QStringLiteral("триплет"), false);
    if (!analyse({{"BitBtn4", "analysis_identified"}})) return 1;

    // «Анализ» after breaking a short shift ciphertext: what is in doubt is named
    // and marked.
    encipher(QStringLiteral("Весной мы с отцом решили починить старую лодку, которая много лет пролежала\n"
                            "за сараем. Краска облезла, доски рассохлись, а в днище зияла трещина. Отец\n"
                            "сказал, что работы хватит на всё лето, но я не поверил: мне казалось, что\n"
                            "достаточно пары выходных. Мы купили смолу, гвозди и две банки синей краски."),
             QStringLiteral("шифр сдвига"), true);
    if (!analyse({{"BitBtn1", "analysis_doubts"}})) return 1;

    // A book ciphertext being broken: the best text so far under the progress
    // dialog with «Стоп», then what «Стоп» kept.
    QString book;
    for (int i = 0; i < 12; ++i)
        book += QStringLiteral(
            "Весной мы с отцом решили починить старую лодку, которая много лет пролежала\n"
            "за сараем. Краска облезла, доски рассохлись, а в днище зияла трещина.\n");
    encipher(book, QStringLiteral("книжный шифр"), true);
    bool watched = false, kept = false;
    QTimer::singleShot(0, [&] {
        QWidget* analysis = QApplication::activeModalWidget();
        if (!analysis) return;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* stop = analysis->findChild<QPushButton*>(QStringLiteral("Stop"));
            if (!stop || !stop->isVisible()) return;
            watch.stop();
            QTest::qWait(1500);
            watched = analysis->screen()->grabWindow(0).save(folder.filePath(QStringLiteral("analysis_watched.png")));
            QTest::mouseClick(stop, Qt::LeftButton);
        });
        watch.start();
        QTest::mouseClick(analysis->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        QTest::qWait(300);
        const QRect at = analysis->frameGeometry();
        kept = analysis->screen()
                   ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                   .save(folder.filePath(QStringLiteral("analysis_stopped.png")));
        // A correction by hand: the first character of the text typed over as «в».
        auto* text = analysis->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        text->setFocus();
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(0);
        text->setTextCursor(cursor);
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QStringLiteral("в"), Qt::NoModifier);
        QTest::qWait(300);
        kept = kept && analysis->screen()
                           ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                           .save(folder.filePath(QStringLiteral("analysis_corrected.png")));
        analysis->close();
    });
    w.kodir->ShowAnalysis();
    return watched && kept ? 0 : 1;
}
