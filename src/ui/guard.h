// The general error handler: every window handler runs inside Guarded, so a
// failure stops the command where it happened, is shown in the error box, and the
// application goes on. No exception ever crosses the event loop.
#pragma once

#include <QString>
#include <exception>
#include <new>

#include "core/failure.h"
#include "ui/qt_text.h"
#include "ui/seams.h"

namespace zolvar::ui {

// The error box shows the failure's text with a full stop appended unless it ends
// with one.
template <typename Handler>
void Guarded(QWidget* parent, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const Failure& failure) {
        MessageBox::ShowError(parent, ToQt(ErrorBoxText(failure.text())));
    } catch (const std::bad_alloc&) {
        MessageBox::ShowError(parent, ToQt(ErrorBoxText("Out of memory")));
    } catch (const std::exception& e) {
        MessageBox::ShowError(parent, ToQt(ErrorBoxText(e.what())));
    }
}

}  // namespace zolvar::ui
