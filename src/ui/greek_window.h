// TGrek: the Greek square's settings window. The square as a grid of one-character
// cells under its coordinate labels, and the table file's save and load.
#pragma once

#include <array>

#include "ciphers/greek.h"
#include "ui/settings_window.h"

namespace zolvar::ui {

class TGrek : public SettingsWindow {
    Q_OBJECT
public:
    explicit TGrek(Workspace& ws, QWidget* parent = nullptr);

    // Square cell k (1 to 103, row by row), MaskEdit<k>.
    QLineEdit* Cell(int k) const { return cells_[static_cast<std::size_t>(k - 1)]; }

protected:
    void ShowCells() override;

private:
    std::array<QLineEdit*, std::tuple_size_v<GrekCells>> cells_{};
};

}  // namespace zolvar::ui
