// TGrek: the settings window of one table cipher.
#pragma once

#include "ui/settings_window.h"

namespace zolvar::ui {

class TGrek : public SettingsWindow {
    Q_OBJECT
public:
    explicit TGrek(Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace zolvar::ui
