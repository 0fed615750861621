#include "ui/triplet_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

#include "core/text.h"
#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

// The four parts of the alphabet, in the order their groups stand left to right:
// the digits come last, in one short column at the right edge.
struct Part {
    const char* name;
    const char* caption;
    int first, last;  // alphabet positions
};
constexpr Part kParts[] = {
    {"GroupBox1", "Русский алфавит", 1, 33},
    {"GroupBox2", "Английский алфавит", 34, 59},
    {"GroupBox4", "Спец.символы", 70, 103},
    {"GroupBox3", "ЦИФРЫ", 60, 69},
};

constexpr int kCellsPerColumn = 12;
constexpr int kPartsTop = 64;
constexpr int kPartHeight = 20 + kCellsPerColumn * 21 + 4;
constexpr int kPartGap = 8;
constexpr int kLabelWidth = 22;
constexpr int kCellWidth = 40;
constexpr int kColumnPitch = kLabelWidth + 2 + kCellWidth + 10;
constexpr int kRowPitch = 21;

int ColumnsOf(const Part& part) { return (part.last - part.first) / kCellsPerColumn + 1; }
int WidthOf(const Part& part) { return 8 + (ColumnsOf(part) - 1) * kColumnPitch + kLabelWidth + 2 + kCellWidth + 8; }

}  // namespace

TTriplet::TTriplet(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Trpl, QStringLiteral("Триплет"), QSize(804, 404), parent) {
    setObjectName(QStringLiteral("Triplet"));

    AddFileGroup(this, QRect(8, 8, 241, 52));

    int left = 8;
    for (const Part& part : kParts) {
        auto* group = new QGroupBox(QString::fromUtf8(part.caption), this);
        group->setObjectName(QLatin1String(part.name));
        SetTextColour(group, Qt::white);
        Place(group, left, kPartsTop, WidthOf(part), kPartHeight);
        left += WidthOf(part) + kPartGap;
        for (int k = part.first; k <= part.last; ++k) {
            const int place = k - part.first;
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
    Place(buttons, 8, kPartsTop + kPartHeight + 6, 788, 52);
    QStyle* s = style();
    const int top = 18, width = 130, height = 28;
    AddButton(buttons, "BitBtn2", QStringLiteral("Сохранить"), QRect(189, top, width, height), [this] {
        BitBtn2Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    AddButton(buttons, "BitBtn3", QStringLiteral("Загрузить"), QRect(329, top, width, height), [this] {
        BitBtn3Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    AddButton(buttons, "BitBtn1", QStringLiteral("Выход"), QRect(469, top, width, height), [this] {
        BitBtn1Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));

    Refresh();
}

void TTriplet::ShowCells() {
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        const QString text = ToQt(ws_.triplet[k]);
        if (cells_[k]->text() != text) cells_[k]->setText(text);
    }
}

void TTriplet::BitBtn2Click() { SaveClick(); }

void TTriplet::BitBtn3Click() { LoadClick(); }

void TTriplet::BitBtn1Click() { close(); }

}  // namespace zolvar::ui
