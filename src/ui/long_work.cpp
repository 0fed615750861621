#include "ui/long_work.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <exception>
#include <thread>

#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

std::optional<std::size_t> cancelAt;
detail::Stage cancelStage = detail::Stage::Work;
std::optional<std::size_t> stopAt;

// Holds back the user's input to every window but the progress dialog (if any)
// while the work runs, and refuses every drop: the window repaints, but no second
// command can start.
class InputHold : public QObject {
public:
    explicit InputHold(const QWidget* open = nullptr) : open_(open) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::Close: return !InDialog(watched);
            // A file dropped now would start a command inside this one: the drag is
            // refused, so the pointer shows it cannot drop here, and a drop is not
            // taken.
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: static_cast<QDropEvent*>(event)->ignore(); return true;
            default: return false;
        }
    }

private:
    // Input reaches a widget through its window first: both must pass. A shortcut
    // (the dialog's Escape) belongs where its parent does.
    bool InDialog(const QObject* watched) const {
        if (!open_ || !open_->isVisible()) return false;
        while (watched && !watched->isWidgetType() && !watched->isWindowType()) watched = watched->parent();
        if (const auto* window = qobject_cast<const QWindow*>(watched)) return window == open_->windowHandle();
        const auto* w = qobject_cast<const QWidget*>(watched);
        return w && (w == open_ || open_->isAncestorOf(w));
    }

    const QWidget* open_;
};

// A slice of a pane's text the window reads or lays out in a few tens of
// milliseconds, short lines and all.
constexpr std::size_t kSlice = std::size_t{16} << 10;

// Lets the window repaint between slices of a pane; the user's input waits.
void Repaint() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

constexpr int kShowAfterMs = 500;
constexpr int kTickMs = 40;
constexpr int kSteps = 1000;

}  // namespace

struct LongWork::State {
    State(QWidget* parent, const QString& what)
        : dialog(what, QStringLiteral("Отмена"), 0, kSteps, parent), hold(&dialog) {
        dialog.setObjectName(QStringLiteral("Progress"));
        // The application's title as every window of ours has it, and a name a
        // screen reader says: what is under way.
        dialog.setWindowTitle(AppTitle());
        dialog.setAccessibleName(what);
        // Only Escape and «Отмена» itself cancel: a button the dialog presses on
        // Return would take the Ctrl+Enter of a second translate as «Отмена».
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.hide();
        QObject::connect(&dialog, &QProgressDialog::canceled, [this] { cancelled = true; });
        clock.start();
    }

    // Shows the dialog once the command has run long enough, and the bar at
    // fraction of the step that spans [from, from + share).
    void Show(double from, double share, std::size_t done, std::size_t total) {
        // Nothing before then: the dialog's own setValue would show it at once.
        if (!dialog.isVisible()) {
            if (clock.elapsed() < kShowAfterMs) return;
            dialog.show();
        }
        const double within = total ? static_cast<double>(done) / static_cast<double>(total) : 0;
        dialog.setValue(static_cast<int>((from + share * within) * kSteps));
    }

    QProgressDialog dialog;
    const InputHold hold;
    QElapsedTimer clock;
    std::atomic<bool> cancelled{false};
    std::atomic<bool>* enough = nullptr;
    std::function<void()> onTick;
    double at = 0;  // how much of the bar the steps so far took
};

LongWork::LongWork(QWidget* parent, const QString& what) : s_(std::make_unique<State>(parent, what)) {}

LongWork::~LongWork() = default;

bool LongWork::Cancelled() const { return s_->cancelled; }

void LongWork::AllowStop(std::atomic<bool>* enough) {
    s_->enough = enough;
    QProgressDialog& dialog = s_->dialog;
    auto* stop = new QPushButton(QStringLiteral("Стоп"), &dialog);
    stop->setObjectName(QStringLiteral("Stop"));
    stop->setAutoDefault(false);
    stop->setToolTip(QStringLiteral("Закончить поиск и оставить лучшее, что найдено"));
    QObject::connect(stop, &QPushButton::clicked, [enough] { *enough = true; });
    // The dialog lays out its own button when it is shown or resized: «Стоп» goes
    // to its left, of the same size, and the dialog is wide enough for both.
    dialog.setMinimumWidth(360);
    struct Placer : QObject {
        QProgressDialog* dialog;
        QPushButton* stop;
        Placer(QProgressDialog* d, QPushButton* s) : QObject(d), dialog(d), stop(s) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                for (QPushButton* cancel : dialog->findChildren<QPushButton*>())
                    if (cancel != stop) {
                        stop->resize(cancel->size());
                        stop->move(cancel->x() - cancel->width() - 8, cancel->y());
                    }
            return false;
        }
    };
    dialog.installEventFilter(new Placer(&dialog, stop));
}

void LongWork::WhileRunning(std::function<void()> onTick) { s_->onTick = std::move(onTick); }

void LongWork::Run(const std::function<void(const Progress&)>& work, double share) {
    State& s = *s_;
    const double from = s.at;
    s.at = std::min(1.0, from + share);
    std::atomic<std::size_t> done{0}, total{0};
    std::atomic<bool> finished{false};
    std::exception_ptr thrown;

    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        s.Show(from, share, done, total);
        if (s.onTick) s.onTick();
    });
    tick.start();

    std::thread worker([&] {
        try {
            work([&](std::size_t d, std::size_t t) {
                done = d;
                total = t;
                if (cancelAt && cancelStage == detail::Stage::Work && d >= *cancelAt) s.cancelled = true;
                if (stopAt && s.enough && d >= *stopAt) *s.enough = true;
                return !s.cancelled;
            });
        } catch (...) {
            thrown = std::current_exception();
        }
        finished = true;
        // Wakes the window's loop at once rather than at its next tick; queued, so
        // it also ends a loop that has not started yet.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (thrown) std::rethrow_exception(thrown);
}

std::size_t LongWork::Fill(QPlainTextEdit* pane, std::string_view text) {
    State& s = *s_;
    if (text.size() <= kSlice) {
        pane->setPlainText(ToQt(text));
        return text.size();
    }
    const double from = s.at, share = 1.0 - from;
    QTextDocument* doc = pane->document();
    pane->clear();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t cut = at + kSlice < text.size() ? text.rfind('\n', at + kSlice) : text.size();
        if (cut == std::string_view::npos || cut <= at) cut = std::min(text.size(), at + kSlice);
        end.movePosition(QTextCursor::End);
        end.insertText(ToQt(text.substr(at, cut - at)));
        at = cut;
        if (cancelAt && cancelStage == detail::Stage::Fill && at >= *cancelAt) s.cancelled = true;
        // A repaint between slices, and «Отмена» can be pressed.
        s.Show(from, share, at, text.size());
        QApplication::processEvents();
        if (s.cancelled) break;
    }
    doc->setUndoRedoEnabled(true);
    pane->moveCursor(QTextCursor::Start);
    return at;
}

bool LongWork::FillWhole(QPlainTextEdit* pane, std::string_view text) {
    if (text.size() <= kSlice) return Fill(pane, text) == text.size();
    // The text goes into a document of its own; the pane's own is kept aside (its
    // parent the pane, so that the pane does not delete it) until the fill is whole.
    QTextDocument* const own = pane->document();
    auto* fresh = new QTextDocument(pane);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(own->defaultFont());
    own->setParent(pane);
    pane->setDocument(fresh);
    const bool whole = Fill(pane, text) == text.size();
    if (whole) {
        delete own;
    } else {
        pane->setDocument(own);
        delete fresh;
    }
    return whole;
}

void RunLong(QWidget* parent, const QString& what, const std::function<void(const Progress&)>& work) {
    LongWork(parent, what).Run(work);
}

namespace {

// The pane's plain text, as toPlainText gives it, read a slice at a time for a
// large text: betweenSlices(done, total) runs after each, and stops the reading
// (nullopt) by returning false.
template <typename BetweenSlices>
std::optional<QString> ReadInSlices(const QPlainTextEdit* pane, BetweenSlices&& betweenSlices) {
    const QTextDocument* doc = pane->document();
    const auto size = static_cast<std::size_t>(doc->characterCount());
    if (size <= kSlice) return pane->toPlainText();
    QString text;
    text.reserve(static_cast<qsizetype>(size));
    std::size_t inSlice = 0, done = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin()) text += u'\n';
        text += block.text();
        const auto length = static_cast<std::size_t>(block.length());
        inSlice += length;
        done += length;
        if (inSlice >= kSlice) {
            inSlice = 0;
            if (!betweenSlices(done, size)) return std::nullopt;
        }
    }
    // What toPlainText does to the document's own characters.
    for (QChar& c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

}  // namespace

std::optional<QString> LongWork::Read(const QPlainTextEdit* pane, double share) {
    State& s = *s_;
    const double from = s.at;
    s.at = std::min(1.0, from + share);
    return ReadInSlices(pane, [&](std::size_t done, std::size_t total) {
        if (cancelAt && cancelStage == detail::Stage::Read && done >= *cancelAt) s.cancelled = true;
        // A repaint between slices, the bar moved, and «Отмена» can be pressed.
        s.Show(from, share, done, total);
        QApplication::processEvents();
        return !s.cancelled;
    });
}

QString ReadPane(const QPlainTextEdit* pane) {
    const InputHold hold;
    return *ReadInSlices(pane, [](std::size_t, std::size_t) {
        Repaint();
        return true;
    });
}

namespace detail {
void CancelLongWorkAt(std::optional<std::size_t> done, Stage stage) {
    cancelAt = done;
    cancelStage = stage;
}

void StopLongWorkAt(std::optional<std::size_t> done) { stopAt = done; }
}  // namespace detail

}  // namespace zolvar::ui
