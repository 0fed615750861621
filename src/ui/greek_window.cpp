#include "ui/greek_window.h"

#include <QGroupBox>

#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

constexpr int kPitchX = 24;
constexpr int kPitchY = 23;
constexpr int kCellWidth = 22;
constexpr int kCellHeight = 21;
constexpr int kGridLeft = 32;  // right of the row labels
constexpr int kGridTop = 32;   // under the column labels

QString Symbol(int n) { return QString(QLatin1Char(kGrekSymbols[static_cast<std::size_t>(n - 1)])); }

}  // namespace

TGrek::TGrek(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Grkv, QStringLiteral("Греческий квадрат"), QSize(319, 390), parent) {
    setObjectName(QStringLiteral("Grek"));

    AddFileGroup(this, QRect(8, 8, 303, 52));

    auto* grid = new QGroupBox(this);
    grid->setObjectName(QStringLiteral("GroupBox1"));
    Place(grid, 8, 64, 303, 268);
    for (int c = 1; c <= kGrekColumnCount; ++c)
        Place(MakeCellLabel(grid, c, Symbol(c)), kGridLeft + (c - 1) * kPitchX, 10, kCellWidth, 18);
    for (int r = 1; r <= kGrekRowCount; ++r)
        Place(MakeCellLabel(grid, kGrekColumnCount + r, Symbol(r)), 8, kGridTop + (r - 1) * kPitchY, kCellWidth,
              kCellHeight);

    // Made row by row, so the keyboard walks the square in the order of its cells.
    for (int k = 1; k <= static_cast<int>(cells_.size()); ++k) {
        const int row = GrekCellRow(k), column = GrekCellColumn(k);
        // Named by its row and column in words, not as the pair of symbols the
        // cipher writes, which a screen reader reads as a number ("11", "1A").
        const QString name = QStringLiteral("строка %1, столбец %2").arg(row).arg(column);
        QLineEdit* cell = MakeCell(grid, k, 1, name, [this, k](const QString& text) {
            ws_.grek[static_cast<std::size_t>(k - 1)] = FromQt(text);
        });
        cell->setAlignment(Qt::AlignCenter);
        Place(cell, kGridLeft + (column - 1) * kPitchX, kGridTop + (row - 1) * kPitchY, kCellWidth, kCellHeight);
        cells_[static_cast<std::size_t>(k - 1)] = cell;
    }
    for (std::size_t k = 1; k < cells_.size(); ++k) setTabOrder(cells_[k - 1], cells_[k]);

    auto* buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("GroupBox2"));
    Place(buttons, 8, 336, 303, 48);
    const int top = 12, width = 95, height = 28;
    AddFileButtons(buttons, {"BitBtn1", QStringLiteral("Сохранить"), QRect(6, top, width, height)},
                   {"BitBtn2", QStringLiteral("Загрузить"), QRect(104, top, width, height)},
                   {"BitBtn3", QStringLiteral("Выйти"), QRect(202, top, width, height)});

    OpenAt(cells_[0]);
    Refresh();
}

void TGrek::ShowCells() { ShowRow(cells_, ws_.grek); }

}  // namespace zolvar::ui
