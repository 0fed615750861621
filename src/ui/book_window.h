// TKniga: the book cipher's settings window. The three code sets as a grid of
// masked three-digit cells under the alphabet, and the table file's save and load.
#pragma once

#include <array>

#include "ciphers/book.h"
#include "ui/digit_places_edit.h"
#include "ui/settings_window.h"

namespace zolvar::ui {

class TKniga : public SettingsWindow {
    Q_OBJECT
public:
    explicit TKniga(Workspace& ws, QWidget* parent = nullptr);

    // The cells come in five bands of 24 columns (the last of 7); the rows of a band
    // are numbered on from the band before, 24 to a row, even in the short last band,
    // which leaves gaps in the numbers there.
    static int CellNumber(int set, int position);
    // The cell of set 1 to 3 (top, middle, bottom row) under alphabet position 1 to 103.
    DigitPlacesEdit* Cell(int set, int position) const {
        return cells_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(position - 1)];
    }

protected:
    void ShowCells() override;

private:
    void Edited(int set, int position, const QString& text);

    std::array<std::array<DigitPlacesEdit*, kAlphabetSize>, kKnSetCount> cells_{};
};

}  // namespace zolvar::ui
