// TVigener: the date-shift cipher's settings window. The date cell that a save puts
// into force as the key, the rows its digits select, and the table file's save and load.
#pragma once

#include <array>

#include "ciphers/vigenere.h"
#include "ui/settings_window.h"

namespace zolvar::ui {

class TVigener : public SettingsWindow {
    Q_OBJECT
public:
    explicit TVigener(Workspace& ws, QWidget* parent = nullptr);

    // The date cell, MaskEdit1.
    QLineEdit* MaskEdit1() const { return date_; }

protected:
    void ShowCells() override;

private:
    // The date cell, and the captions, alphabet and rows under it, inside the
    // window's "Сдвиг по дате" group.
    void BuildDateCell(QWidget* shift);
    void BuildRows(QWidget* shift);

    QLineEdit* date_ = nullptr;
    QLabel* alphabet_ = nullptr;                 // Label2
    std::array<QLabel*, kVigKeyPlaces> rows_{};  // Label4 .. Label11
};

}  // namespace zolvar::ui
