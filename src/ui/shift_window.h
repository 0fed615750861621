// TSdvig: the shift cipher's settings window. The plain alphabet over the 103
// substitute cells, the two turns, and the table file's save and load.
#pragma once

#include <array>

#include "ciphers/shift.h"
#include "ui/settings_window.h"

class QPushButton;

namespace zolvar::ui {

class TSdvig : public SettingsWindow {
    Q_OBJECT
public:
    explicit TSdvig(Workspace& ws, QWidget* parent = nullptr);

    // The two "Сдвиг" buttons: the table in force turned one place left or right.
    void TurnLeft();   // the left one
    void TurnRight();  // the right one

    // Cell i (1 to 103), MaskEdit<i>.
    QLineEdit* Cell(int i) const { return cells_[static_cast<std::size_t>(i - 1)]; }

protected:
    void ShowCells() override;

private:
    std::array<QLineEdit*, kSdvigCellCount> cells_{};
};

}  // namespace zolvar::ui
