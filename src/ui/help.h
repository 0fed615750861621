// Where "Справка" points: the address set at build time, or else the help page
// we ship, from where it is installed or, before installing, from the sources; and
// that page in a window of our own, when no browser can show it.
#pragma once

#include <QString>
#include <QWidget>

namespace zolvar::ui {

QString HelpAddress();

// The help page we ship, in a window of our own: for a machine where nothing else
// can show it (no browser). One window, raised again when asked again.
void ShowHelpWindow(QWidget* parent);

}  // namespace zolvar::ui
