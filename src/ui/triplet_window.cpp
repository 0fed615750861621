#include "ui/triplet_window.h"

#include <QGroupBox>

#include "core/text.h"
#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

// The four groups of the alphabet, in the order they stand left to right: the
// digits come last, in one short column at the right edge.
struct AlphabetGroup {
    const char* name;
    const char* caption;
    int first, last;  // alphabet positions
};
constexpr AlphabetGroup kAlphabetGroups[] = {
    {"GroupBox1", "Русский алфавит", 1, 33},
    {"GroupBox2", "Английский алфавит", 34, 59},
    {"GroupBox4", "Спец.символы", 70, 103},
    {"GroupBox3", "ЦИФРЫ", 60, 69},
};

constexpr int kCellsPerColumn = 12;
constexpr int kGroupsTop = 64;
constexpr int kGroupHeight = 20 + kCellsPerColumn * 21 + 4;
constexpr int kGroupGap = 8;
// A cell is as wide as three of the widest characters it may hold; the labels show
// one capital each, and the columns close up to make room.
constexpr int kLabelWidth = 18;
constexpr int kCellWidth = 46;
constexpr int kColumnPitch = kLabelWidth + 2 + kCellWidth + 6;
constexpr int kRowPitch = 21;

int ColumnsOf(const AlphabetGroup& g) { return (g.last - g.first) / kCellsPerColumn + 1; }
int WidthOf(const AlphabetGroup& g) { return 8 + (ColumnsOf(g) - 1) * kColumnPitch + kLabelWidth + 2 + kCellWidth + 8; }

}  // namespace

TTriplet::TTriplet(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Trpl, QStringLiteral("Триплет"), QSize(804, 404), parent) {
    setObjectName(QStringLiteral("Triplet"));

    AddFileGroup(this, QRect(8, 8, 241, 52));

    int left = 8;
    for (const AlphabetGroup& g : kAlphabetGroups) {
        auto* group = new QGroupBox(QString::fromUtf8(g.caption), this);
        group->setObjectName(QLatin1String(g.name));
        SetTextColour(group, Qt::white);
        Place(group, left, kGroupsTop, WidthOf(g), kGroupHeight);
        left += WidthOf(g) + kGroupGap;
        for (int k = g.first; k <= g.last; ++k) {
            const int place = k - g.first;
            const int x = 8 + place / kCellsPerColumn * kColumnPitch;
            const int y = 20 + place % kCellsPerColumn * kRowPitch;
            const char plain = kBaseAlphabet[static_cast<std::size_t>(k - 1)];
            // The space's label stays blank: there is nothing to show for it.
            QLabel* label = MakeCellLabel(group, k, ToQt(std::string(1, UpperChar(plain))));
            label->setTextFormat(Qt::PlainText);
            Place(label, x, y, kLabelWidth, 20);
            QLineEdit* cell = MakeCell(group, k, 3, PlainName(plain), [this, k](const QString& text) {
                ws_.triplet[static_cast<std::size_t>(k - 1)] = FromQt(text);
            });
            Place(cell, x + kLabelWidth + 2, y, kCellWidth, 20);
            cells_[static_cast<std::size_t>(k - 1)] = cell;
        }
    }
    // Tab walks the cells in alphabet order, so from the Latin letters it goes to the
    // digits at the right edge and then back to the special characters.
    for (std::size_t k = 1; k < cells_.size(); ++k) setTabOrder(cells_[k - 1], cells_[k]);

    auto* buttons = new QGroupBox(QStringLiteral("Управление"), this);
    buttons->setObjectName(QStringLiteral("GroupBox5"));
    SetTextColour(buttons, Qt::white);
    Place(buttons, 8, kGroupsTop + kGroupHeight + 6, 788, 52);
    const int top = 18, width = 130, height = 28;
    AddFileButtons(buttons, {"BitBtn2", QStringLiteral("Сохранить"), QRect(189, top, width, height)},
                   {"BitBtn3", QStringLiteral("Загрузить"), QRect(329, top, width, height)},
                   {"BitBtn1", QStringLiteral("Выход"), QRect(469, top, width, height)});

    OpenAt(cells_[0]);
    Refresh();
}

void TTriplet::ShowCells() { ShowRow(cells_, ws_.triplet); }

}  // namespace zolvar::ui
