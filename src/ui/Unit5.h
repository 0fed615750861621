// TSdvig: the settings window of one table cipher.
#pragma once

#include "ui/settings_window.h"

namespace zolvar::ui {

class TSdvig : public SettingsWindow {
    Q_OBJECT
public:
    explicit TSdvig(Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace zolvar::ui
