// Long work without a frozen window: the cipher and file work runs on a thread of
// its own, a large pane fills a slice at a time, the window goes on repainting,
// and after about half a second a progress dialog with «Отмена» shows. Input to
// the windows waits meanwhile, so nothing else starts.
#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/progress.h"

class QPlainTextEdit;

namespace zolvar::ui {

// One command's long work, in steps that share one progress dialog: work off the
// window's thread (Run), then filling a pane (Fill).
class LongWork {
public:
    LongWork(QWidget* parent, const QString& what);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Runs work on a thread of its own and returns when it has ended, rethrowing
    // what it threw. work reports to the Progress it is given, which moves the bar
    // over the next share of it; «Отмена» makes that Progress answer false, and
    // work stops as its command says.
    void Run(const std::function<void(const Progress&)>& work, double share = 1.0);

    // Reads pane's plain text, as ReadPane does, over the next share of the bar,
    // with the dialog shown and «Отмена» live as for the rest: nullopt after «Отмена».
    std::optional<QString> Read(const QPlainTextEdit* pane, double share);

    // Fills pane with text (code page 1251), a slice at a time for a large text,
    // over the rest of the bar; the pane's undo history starts afresh, as with
    // setPlainText. After «Отмена» the pane holds the lines filled so far and the
    // answer is how many bytes of text those are; otherwise, all of them.
    std::size_t Fill(QPlainTextEdit* pane, std::string_view text);

    // Fill, all or nothing: true when the pane shows the whole text; after
    // «Отмена», false, and the pane has its own text back, undo history and all.
    bool FillWhole(QPlainTextEdit* pane, std::string_view text);

    // Whether «Отмена» was pressed.
    bool Cancelled() const;

    // Adds «Стоп» beside «Отмена»: pressed, it sets enough, which the work reads
    // as "end now and keep what you have" (where «Отмена» throws it away).
    void AllowStop(std::atomic<bool>* enough);

    // Has onTick called on the window's thread a few times a second while the
    // next Run goes on, to show how the work is getting on.
    void WhileRunning(std::function<void()> onTick);

private:
    struct State;
    std::unique_ptr<State> s_;
};

// One step of work off the window's thread, as LongWork::Run.
void RunLong(QWidget* parent, const QString& what, const std::function<void(const Progress&)>& work);

// A pane's plain text, as QPlainTextEdit::toPlainText gives it, read a slice at a
// time for a large text so the window repaints between slices.
QString ReadPane(const QPlainTextEdit* pane);

namespace detail {
// The steps of long work: the work off the thread, reading a pane, filling one.
enum class Stage { Work, Read, Fill };
// Makes the long work answer as if «Отмена» had been pressed once this many units
// of the stage are done: of the work off the thread, or characters of a pane read
// or bytes filled (nullopt: never, the default).
void CancelLongWorkAt(std::optional<std::size_t> done, Stage stage = Stage::Work);
// The same for «Стоп», of the work off the thread.
void StopLongWorkAt(std::optional<std::size_t> done);
}  // namespace detail

}  // namespace zolvar::ui
