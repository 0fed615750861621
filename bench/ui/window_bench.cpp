// The encoder window's translate of a 10 MB source pane against the result pane
// showing the same text: the translate should cost no more than twice the showing.
// Then "Файл" and "Перевод " on ciphertext files of 1 MB and 8 MB of short lines,
// with the most memory our own structures held at once (what C++ allocated; the
// panes' own text lives in Qt's memory, which this does not count).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/zolvar_window_bench
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "../bench_text.h"
#include "ui/application.h"
#include "ui/encoder_window.h"
#include "ui/qt_text.h"
#include "ui/start_window.h"

namespace {
// The bytes C++ holds now and the most it held since the last Reset(); every block
// carries its size in front of it.
std::atomic<long long> held{0}, peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void Reset() { peak = held.load(); }

// The longest the window's event loop went without running, while it lives: a
// timer that asks to run every 2 ms notes the widest gap between its runs.
class LoopProbe {
public:
    LoopProbe() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
            clock_.restart();
        });
        clock_.start();
        timer_.start();
    }
    // Counts the time since the last run too: a command that never let the loop run
    // at all is one long block.
    double LongestMs() const { return std::max(longest_, clock_.nsecsElapsed() / 1e6); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double longest_ = 0;
};
long long PeakSinceReset(long long base) { return peak.load() - base; }
}  // namespace

void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const long long now = held += static_cast<long long>(size);
    long long top = peak.load();
    while (now > top && !peak.compare_exchange_weak(top, now)) {}
    return block + kHeader;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    held -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

// "Файл" and "Перевод " on a ciphertext file of short lines: how long each takes,
// the most our own structures held, and the longest the event loop was blocked.
void FileCase(zolvar::ui::TFmKodir* kodir, const QTemporaryDir& dir, int lines) {
    const std::string path = dir.filePath(QStringLiteral("short%1_shkt_000000000001.dat").arg(lines)).toStdString();
    const long long fileSize = lines * 4LL;
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < lines; ++i) file << "ab\r\n";
    }
    kodir->Memo1()->clear();
    kodir->Memo2()->clear();
    const long long base = held.load();
    Reset();
    QElapsedTimer t;
    t.start();
    double openBlocked = 0, translateBlocked = 0;
    {
        const LoopProbe probe;
        kodir->OpenCiphertextFile(QString::fromStdString(path));
        openBlocked = probe.LongestMs();
    }
    const double openMs = t.nsecsElapsed() / 1e6;
    const long long openPeak = PeakSinceReset(base);
    Reset();
    t.restart();
    {
        const LoopProbe probe;
        kodir->TranslateSource();
        translateBlocked = probe.LongestMs();
    }
    const double translateMs = t.nsecsElapsed() / 1e6;
    const long long translatePeak = PeakSinceReset(held.load());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "%.0f MB file of %d lines: \"Файл\" %.0f ms, at most %.1f MB of our own (%.2f x the file); "
        "\"Перевод \" %.0f ms, at most %.1f MB (%.2f x)\n"
        "  longest the window's event loop was blocked: \"Файл\" %.0f ms, \"Перевод \" %.0f ms (goal 100 ms); "
        "peak resident set so far %.0f MB\n",
        fileSize / 1e6, lines, openMs, openPeak / 1e6, double(openPeak) / fileSize, translateMs, translatePeak / 1e6,
        double(translatePeak) / fileSize, openBlocked, translateBlocked, usage.ru_maxrss / 1024.0);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zolvar::ui::Windows w = zolvar::ui::CreateWindows();
    QTimer::singleShot(0, [&] { w.kodir->close(); });
    w.main->GoIn();  // "Вход": the default tables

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
        kodir->TranslateSource();
        bestTranslate = std::min(bestTranslate, t.nsecsElapsed() / 1e6);
    }
    std::printf("10 MB pane: result pane shows the text in %.0f ms, translate takes %.0f ms, ratio %.2f\n", bestShow,
                bestTranslate, bestTranslate / bestShow);

    // A ciphertext file of the picket fence, lines of "ab" CR LF: 1 MB and 8 MB.
    QTemporaryDir dir;
    for (const int lines : {250'000, 2'000'000}) FileCase(kodir, dir, lines);
    return 0;
}
