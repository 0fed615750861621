// TKniga: the settings window of one table cipher.
#pragma once

#include "ui/settings_window.h"

namespace zolvar::ui {

class TKniga : public SettingsWindow {
    Q_OBJECT
public:
    explicit TKniga(Workspace& ws, QWidget* parent = nullptr);
};

}  // namespace zolvar::ui
