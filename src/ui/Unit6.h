// TVigener: the settings window of one table cipher.
#pragma once

#include "ui/settings_window.h"

namespace zolvar::ui {

class TVigener : public SettingsWindow {
    Q_OBJECT
public:
    explicit TVigener(Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace zolvar::ui
