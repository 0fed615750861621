// The encoder window's translate of a 10 MB source pane against the result pane
// showing the same text: the translate should cost no more than twice the showing.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/zolvar_window_bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "../bench_text.h"
#include "ui/application.h"
#include "ui/encoder_window.h"
#include "ui/qt_text.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zolvar::ui::Windows w = zolvar::ui::CreateWindows();
    QTimer::singleShot(0, [&] { w.kodir->close(); });
    w.main->BitBtn1Click();  // "Вход": the default tables

    const QString text = zolvar::ui::ToQt(zolvar::bench::MixedText());
    auto* kodir = w.kodir;
    kodir->ComboBox1()->setEditText(QStringLiteral("шифр сдвига"));

    double bestShow = 1e30, bestTranslate = 1e30;
    for (int run = 0; run < 3; ++run) {
        kodir->Memo2()->clear();
        QElapsedTimer t;
        t.start();
        kodir->Memo2()->setPlainText(text);
        bestShow = std::min(bestShow, t.nsecsElapsed() / 1e6);

        kodir->Memo1()->setPlainText(text);
        kodir->Memo2()->clear();
        t.restart();
        kodir->BitBtn2Click();
        bestTranslate = std::min(bestTranslate, t.nsecsElapsed() / 1e6);
    }
    std::printf("10 MB pane: result pane shows the text in %.0f ms, translate takes %.0f ms, ratio %.2f\n", bestShow,
                bestTranslate, bestTranslate / bestShow);
    return 0;
}
