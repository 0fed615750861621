// Long work off the window's thread: the window goes on repainting while a
// translate runs, and after about half a second a progress dialog with «Отмена»
// shows. Input to the windows waits meanwhile, so nothing else starts.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/progress.h"

class QPlainTextEdit;

namespace zolvar::ui {

// Runs work on a thread of its own and returns when it has ended, rethrowing what
// it threw. work reports to the Progress it is given; «Отмена» makes that Progress
// answer false, and work stops as its command says.
void RunLong(QWidget* parent, const QString& what, const std::function<void(const Progress&)>& work);

// Fills a pane with text (code page 1251) a slice at a time for a large text, so
// the window repaints between slices; the pane's undo history starts afresh, as
// with setPlainText.
void FillPane(QPlainTextEdit* pane, std::string_view cp1251);

// A pane's plain text, as QPlainTextEdit::toPlainText gives it, read a slice at a
// time for a large text so the window repaints between slices.
QString ReadPane(const QPlainTextEdit* pane);

namespace detail {
// Makes every long work's Progress answer false once this many units are done,
// as if «Отмена» had been pressed then (nullopt: never, the default).
void CancelLongWorkAt(std::optional<std::size_t> done);
}  // namespace detail

}  // namespace zolvar::ui
