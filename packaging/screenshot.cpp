// zolvar_screenshot: draws the encoder window, as the application shows it after
// "Вход" with a short letter enciphered, into a PNG file. Run offscreen by
// packaging/make_screenshot.sh for the software-centre screenshot.
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "ui/application.h"
#include "ui/encoder_window.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zolvar_screenshot FILE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    zolvar::ui::PrepareApplication();
    zolvar::ui::Windows windows = zolvar::ui::CreateWindows();
    zolvar::ui::TFmKodir* kodir = windows.kodir;
    const QString path = QString::fromLocal8Bit(argv[1]);
    bool saved = false;
    // "Вход" shows the encoder window modally: draw it once it is up, then close it.
    QTimer::singleShot(0, kodir, [&] {
        kodir->Memo1()->setPlainText(QStringLiteral("Совершенно секретно!\nВстреча в полдень у старой мельницы."));
        kodir->ComboBox1()->setCurrentIndex(kodir->ComboBox1()->findText(QStringLiteral("шифр сдвига")));
        kodir->TranslateSource();
        QApplication::processEvents();
        saved = kodir->grab().save(path, "PNG");
        kodir->close();
    });
    windows.main->GoIn();
    if (!saved) std::fprintf(stderr, "zolvar_screenshot: cannot write %s\n", argv[1]);
    return saved ? 0 : 1;
}
