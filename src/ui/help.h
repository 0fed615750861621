// Where "Справка" points: the address set at build time, or else the help page
// we ship, from where it is installed or, before installing, from the sources.
#pragma once

#include <QString>

namespace zolvar::ui {

QString HelpAddress();

}  // namespace zolvar::ui
