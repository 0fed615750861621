// Which settings window shows which method's table, and how the encoder window's
// «Настройки» menu names it: the one list of the windows, read by the start-up
// and the menu. A method without a table has no window.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar::ui {

class SettingsWindow;

// The settings window of every method with a table, hidden, in the method list's
// order, each over ws and a child of parent.
std::vector<SettingsWindow*> CreateSettingsWindows(Workspace& ws, QWidget* parent);

// The «Настройки» menu's entry for the method's window: the object name and the
// text with its mnemonic.
struct SettingsMenuEntry {
    const char* name = nullptr;
    QString text;
};
SettingsMenuEntry MenuEntryOf(Method method);

}  // namespace zolvar::ui
