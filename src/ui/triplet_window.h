// TTriplet: the triplet cipher's settings window. A code cell beside every
// character of the alphabet, in four groups, and the table file's save and load.
#pragma once

#include <array>

#include "core/base_alphabet.h"
#include "ui/settings_window.h"

namespace zolvar::ui {

class TTriplet : public SettingsWindow {
    Q_OBJECT
public:
    explicit TTriplet(Workspace& ws, QWidget* parent = nullptr);

    // The cell of alphabet position k (1 to 103), MaskEdit<k>; its label is StaticText<k>.
    QLineEdit* Cell(int k) const { return cells_[static_cast<std::size_t>(k - 1)]; }

protected:
    void ShowCells() override;

private:
    std::array<QLineEdit*, kAlphabetSize> cells_{};
};

}  // namespace zolvar::ui
