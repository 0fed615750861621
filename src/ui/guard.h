// The general error handler: every window handler runs inside Guarded, so a
// failure stops the command where it happened, is shown in the error box, and the
// application goes on. No exception ever crosses the event loop.
#pragma once

#include <QString>
#include <exception>
#include <new>

#include "core/failure.h"
#include "core/messages.h"
#include "ui/qt_text.h"
#include "ui/seams.h"

namespace zolvar::ui {

// A Notice is shown as it stands in a plain message box. The error box shows a
// failure's text with a full stop appended unless it ends with one. The core's texts
// are code page 1251; any other exception's text is the library's, UTF-8 (a
// std::filesystem error names its path that way).
template <typename Handler>
void Guarded(QWidget* parent, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const Notice& notice) {
        MessageBox::Show(parent, ToQt(notice.text()));
    } catch (const Failure& failure) {
        MessageBox::ShowError(parent, ToQt(FailureText(failure.text())));
    } catch (const std::bad_alloc&) {
        MessageBox::ShowError(parent, ToQt(FailureText(messages::OutOfMemory().text())));
    } catch (const std::exception& e) {
        MessageBox::ShowError(parent, QString::fromUtf8(FailureText(e.what())));
    }
}

}  // namespace zolvar::ui
