#include "ui/book_window.h"

#include <QGroupBox>
#include <algorithm>

#include "ui/digit_places_edit.h"
#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

constexpr int kWidth = static_cast<int>(kKnCellWidth);

constexpr int kBandColumns = 24;
constexpr int kBandCount = 5;
constexpr int kBandPitch = 98;
constexpr int kBandTop = 10;
constexpr int kColumnPitch = 32;
constexpr int kCellWidth = 30;
constexpr int kColumnsLeft = 12;
constexpr int kLabelHeight = 18;
constexpr int kRowPitch = 22;
constexpr int kCellHeight = 21;

}  // namespace

int TKniga::CellNumber(int set, int position) {
    const int band = (position - 1) / kBandColumns, column = (position - 1) % kBandColumns;
    return band * kBandColumns * static_cast<int>(kKnSetCount) + (set - 1) * kBandColumns + column + 1;
}

TKniga::TKniga(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Knsh, QStringLiteral("Книжный шифр"), QSize(806, 576), parent) {
    setObjectName(QStringLiteral("Kniga"));

    AddFileGroup(this, QRect(8, 8, 241, 52));

    auto* grid = new QGroupBox(this);
    grid->setObjectName(QStringLiteral("GroupBox1"));
    Place(grid, 8, 64, 790, 504);

    // Band by band: the labels, then the top, middle and bottom rows, each left to
    // right, which is also the order the keyboard walks them in.
    QWidget* previous = nullptr;
    for (int band = 0; band < kBandCount; ++band) {
        const int top = kBandTop + band * kBandPitch;
        const int first = band * kBandColumns + 1;
        const int last = std::min(first + kBandColumns - 1, static_cast<int>(kAlphabetSize));
        for (int i = first; i <= last; ++i) {
            const QString plain = ToQt(kBaseAlphabet.substr(static_cast<std::size_t>(i - 1), 1));
            QLabel* label = MakeCellLabel(grid, i, plain);
            label->setTextFormat(Qt::PlainText);
            Place(label, kColumnsLeft + (i - first) * kColumnPitch, top, kCellWidth, kLabelHeight);
        }
        for (int set = 1; set <= static_cast<int>(kKnSetCount); ++set) {
            for (int i = first; i <= last; ++i) {
                const char plain = kBaseAlphabet[static_cast<std::size_t>(i - 1)];
                const QString name = PlainName(plain) + QLatin1Char(' ') + QString::number(set);
                auto* cell = new DigitPlacesEdit(kWidth, grid);
                SetUpCell(cell, CellNumber(set, i), kWidth, name,
                          [this, set, i](const QString& text) { Edited(set, i, text); });
                cell->setAlignment(Qt::AlignCenter);
                cell->setTextMargins(0, 0, 0, 0);
                Place(cell, kColumnsLeft + (i - first) * kColumnPitch, top + kLabelHeight + 2 + (set - 1) * kRowPitch,
                      kCellWidth, kCellHeight);
                cells_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(i - 1)] = cell;
                if (previous) setTabOrder(previous, cell);
                previous = cell;
            }
        }
    }

    // In the last band, right of its seven columns.
    auto* control = new QGroupBox(QStringLiteral("Управление"), grid);
    control->setObjectName(QStringLiteral("GroupBox2"));
    SetTextColour(control, Qt::white);
    const int lastBandTop = kBandTop + (kBandCount - 1) * kBandPitch;
    const int controlLeft = kColumnsLeft + 7 * kColumnPitch + 16;
    Place(control, controlLeft, lastBandTop, 790 - kColumnsLeft - controlLeft, 86);
    const int top = 32, width = 150, height = 32;
    AddFileButtons(control, {"BitBtn1", QStringLiteral("Сохранить"), QRect(20, top, width, height)},
                   {"BitBtn2", QStringLiteral("Загрузить"), QRect(190, top, width, height)},
                   {"BitBtn3", QStringLiteral("Выйти"), QRect(360, top, width, height)});

    OpenAt(cells_[0][0]);
    Refresh();
}

void TKniga::Edited(int set, int position, const QString& text) {
    ws_.kniga[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(position - 1)] =
        FromQt(DigitPlacesEdit::Held(text));
}

void TKniga::ShowCells() {
    for (std::size_t k = 0; k < kKnSetCount; ++k) ShowRow(cells_[k], ws_.kniga[k]);
}

}  // namespace zolvar::ui
