#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "ui/encoder_window.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/seams.h"
#include "ui/settings_windows.h"
#include "ui/start_window.h"

namespace zolvar::ui {

void PrepareApplication() {
    // An ASCII name: it becomes the window class (WM_CLASS "zolvar", "Zolvar"), a
    // Latin-1 property. The title every window and box shows is AppTitle().
    QApplication::setApplicationName(QStringLiteral("Zolvar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zolvar"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zolvar.png")));
    // Fusion honours the colours the windows ask for on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setFont(DesignFont());
    // The toolkit's own dialogs and buttons in Russian, when the translations are installed.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

StartArguments ReadStartArguments(const QStringList& arguments) {
    StartArguments start;
    QStringList files;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            start.complaints << QStringLiteral("zolvar: unknown option '%1'").arg(a);
        } else {
            files << a;
        }
    }
    if (files.size() > 1) start.complaints << QStringLiteral("zolvar: one file at a time, %1 given").arg(files.size());
    if (!start.complaints.isEmpty())
        start.complaints << QStringLiteral("zolvar: starting without opening a file (see zolvar --help)");
    else if (!files.isEmpty())
        start.file = files.front();
    return start;
}

void Start(Windows& windows, const StartArguments& start) {
    for (const QString& line : start.complaints) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    windows.main->show();
    if (start.file.isEmpty()) return;
    TMain* main = windows.main.get();
    TFmKodir* kodir = windows.kodir;
    const QString file = start.file;
    // «Вход» shows the encoder window modally and returns only when it closes: the
    // open is queued first, to run once the window is up.
    QTimer::singleShot(0, main, [main, kodir, file] {
        QTimer::singleShot(0, kodir, [kodir, file] { kodir->OpenFromOutside(file); });
        Guarded(main, [main] { main->GoIn(); });
    });
}

Windows CreateWindows() {
    Windows w;
    w.main = std::make_unique<TMain>();
    TMain* main = w.main.get();
    Workspace& ws = main->workspace();
    w.kodir = new TFmKodir(
        ws, [main] { main->close(); }, main);
    w.settings = CreateSettingsWindows(ws, w.kodir);
    main->Attach(w.kodir, w.settings);
    w.kodir->Attach(w.settings);
    return w;
}

}  // namespace zolvar::ui
