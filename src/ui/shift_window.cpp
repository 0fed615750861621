#include "ui/shift_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

#include "core/base_alphabet.h"
#include "core/text.h"
#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

// Four bands of 26, 26, 26 and 25 places, each a row of labels over a row of cells.
constexpr int kBandPlaces = 26;
constexpr int kBandCount = 4;
constexpr int kBandLeft = 8;
constexpr int kBandWidth = 643;
constexpr int kBandTop = 68;
constexpr int kBandHeight = 66;
constexpr int kBandGap = 6;
constexpr int kCellPitch = 24;
constexpr int kCellWidth = 22;
constexpr int kCellsLeft = (kBandWidth - kBandPlaces * kCellPitch) / 2 + 1;

}  // namespace

TSdvig::TSdvig(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Shsd, QStringLiteral("Шифр сдвига"), QSize(659, 437), parent) {
    setObjectName(QStringLiteral("Sdvig"));

    AddFileGroup(this, QRect(8, 8, 241, 52));

    // The cells are made in alphabet order, so the keyboard walks them that way.
    for (int band = 0; band < kBandCount; ++band) {
        auto* group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("GroupBox%1").arg(band + 1));
        Place(group, kBandLeft, kBandTop + band * (kBandHeight + kBandGap), kBandWidth, kBandHeight);
        for (int column = 0; column < kBandPlaces; ++column) {
            const int i = band * kBandPlaces + column + 1;
            if (i > static_cast<int>(kSdvigCellCount)) break;
            const char plain = kBaseAlphabet[static_cast<std::size_t>(i - 1)];
            const int left = kCellsLeft + column * kCellPitch;
            QLabel* label = MakeCellLabel(group, i, ToQt(std::string(1, UpperChar(plain))));
            label->setTextFormat(Qt::PlainText);
            Place(label, left, 10, kCellWidth, 20);
            QLineEdit* cell = MakeCell(group, i, 1, PlainName(plain), [this, i](const QString& text) {
                ws_.sdvig[static_cast<std::size_t>(i - 1)] = FromQt(text);
            });
            cell->setAlignment(Qt::AlignCenter);
            Place(cell, left, 34, kCellWidth, 22);
            cells_[static_cast<std::size_t>(i - 1)] = cell;
        }
    }
    for (std::size_t i = 1; i < cells_.size(); ++i) setTabOrder(cells_[i - 1], cells_[i]);

    auto* buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("GroupBox5"));
    Place(buttons, 8, 358, 643, 71);
    const int top = 15, height = 41, width = 105;
    QStyle* s = style();
    // Left to right: the left turn, save, load, exit, the right turn.
    QPushButton* left =
        AddButton(buttons, "BitBtn1", QStringLiteral("Сдвиг"), QRect(10, top, width, height), [this] { TurnLeft(); });
    left->setIcon(s->standardIcon(QStyle::SP_ArrowLeft));
    left->setAccessibleName(QStringLiteral("Сдвиг влево"));
    AddFileButtons(buttons, {"BitBtn3", QStringLiteral("Сохранить"), QRect(151, top, width, height)},
                   {"BitBtn4", QStringLiteral("Загрузить"), QRect(269, top, width, height)},
                   {"BitBtn5", QStringLiteral("Выход"), QRect(387, top, width, height)});
    QPushButton* right = AddButton(buttons, "BitBtn2", QStringLiteral("Сдвиг"),
                                   QRect(643 - 10 - width, top, width, height), [this] { TurnRight(); });
    right->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    right->setAccessibleName(QStringLiteral("Сдвиг вправо"));
    // The right turn's picture stands after its caption, pointing the way it turns.
    right->setLayoutDirection(Qt::RightToLeft);

    OpenAt(cells_[0]);
    Refresh();
}

void TSdvig::ShowCells() { ShowRow(cells_, ws_.sdvig); }

void TSdvig::TurnLeft() {
    SdvigLeft(ws_.tables, ws_.sdvig);
    ShowCells();
}

void TSdvig::TurnRight() {
    SdvigRight(ws_.tables, ws_.sdvig);
    ShowCells();
}

}  // namespace zolvar::ui
