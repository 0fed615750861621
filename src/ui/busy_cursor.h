// The busy cursor while a command works: a long translate or file command shows
// that the window is at work, not frozen.
#pragma once

#include <QGuiApplication>

namespace zolvar::ui {

// Shows the busy cursor while it lives. Made after any dialog the command asks
// through and gone before any message it ends with (Guarded shows those after the
// handler's scope), so the user never waits on a dialog under it.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace zolvar::ui
