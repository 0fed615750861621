// TTriplet: the settings window of one table cipher.
#pragma once

#include "ui/settings_window.h"

namespace zolvar::ui {

class TTriplet : public SettingsWindow {
    Q_OBJECT
public:
    explicit TTriplet(Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace zolvar::ui
