#include "ui/vigenere_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

#include "core/base_alphabet.h"
#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

constexpr QChar kUnfilled = QLatin1Char('_');
constexpr int kLinesLeft = 8;

// The date cell as the widget shows it: a digit or "_" in each of the eight places.
// Whatever else the cell's text holds reads back as an unfilled place anyway.
QString DateShown(const std::string& text) {
    QString shown(static_cast<qsizetype>(kVigKeyPlaces), kUnfilled);
    for (std::size_t i = 0; i < kVigKeyPlaces && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') shown[static_cast<qsizetype>(i)] = QLatin1Char(text[i]);
    return shown;
}

// The places the user filled, with a space for every unfilled one.
std::string DateTyped(const QString& shown) {
    std::string text(kVigKeyPlaces, ' ');
    for (std::size_t i = 0; i < kVigKeyPlaces && i < static_cast<std::size_t>(shown.size()); ++i) {
        const QChar c = shown[static_cast<qsizetype>(i)];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) text[i] = static_cast<char>(c.unicode());
    }
    return text;
}

// One fixed-pitch font for the alphabet and its rows, so each column reads down as
// one plain character and the eight characters it becomes; at a size that reads
// well (8.25 pt on an ordinary screen), the rows scrolling sideways when the
// window is narrower than they are.
QFont RowFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

constexpr int kLineHeight = 17;

QLabel* AddLine(QWidget* parent, const char* name, const QString& text, int top, int width,
                const QFont* font = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (font) label->setFont(*font);
    SetTextColour(label, Qt::white);
    Place(label, 0, top, width, kLineHeight);
    return label;
}

}  // namespace

TVigener::TVigener(Workspace& ws, QWidget* parent)
    : SettingsWindow(ws, Method::Shvg, QStringLiteral("Шифр Виженера"), QSize(590, 364), parent) {
    setObjectName(QStringLiteral("Vigener"));
    auto* shift = new QGroupBox(QStringLiteral("Сдвиг по дате"), this);
    shift->setObjectName(QStringLiteral("GroupBox1"));
    SetTextColour(shift, Qt::white);
    Place(shift, 8, 4, 574, 296);
    BuildDateCell(shift);
    AddFileGroup(shift, QRect(574 - 8 - 241, 14, 241, 52), "Label12");
    BuildRows(shift);

    auto* buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("GroupBox2"));
    Place(buttons, 8, 304, 574, 54);
    const int top = 8, width = 120, height = 38;
    AddFileButtons(buttons, {"BitBtn1", QStringLiteral("Сохранить"), QRect(47, top, width, height)},
                   {"BitBtn2", QStringLiteral("Загрузить"), QRect(227, top, width, height)},
                   {"BitBtn3", QStringLiteral("Выйти"), QRect(407, top, width, height)});

    OpenAt(date_);
    Refresh();
}

void TVigener::BuildDateCell(QWidget* shift) {
    // Eight optional digit places; the cell keeps what the user typed, and only a
    // save puts it into force as the key.
    date_ = MakeCell(shift, 1, static_cast<int>(kVigKeyPlaces), QStringLiteral("Дата"),
                     [this](const QString&) { ws_.vigDate.text = DateTyped(date_->displayText()); });
    {
        // The mask shows the unfilled places; putting it on is no edit.
        const auto showing = ShowingModel();
        date_->setInputMask(QStringLiteral("00000000;_"));
    }
    // The mask's cursor is a block of the text's colour with the digit under it in
    // the window's: on this black window, black on black. The paper's white shows it.
    QPalette digitUnderCursor = date_->palette();
    digitUnderCursor.setColor(QPalette::Window, digitUnderCursor.color(QPalette::Base));
    date_->setPalette(digitUnderCursor);
    QFont dateFont = RowFont();
    dateFont.setPixelSize(14);
    date_->setFont(dateFont);
    Place(date_, kLinesLeft, 28, 100, 24);
}

void TVigener::BuildRows(QWidget* shift) {
    // The captions, the alphabet and its rows in one area that scrolls sideways as
    // a whole, so the columns stay one under the other.
    auto* lines = new QScrollArea(shift);
    lines->setObjectName(QStringLiteral("Rows"));
    // Named apart from the group around it; and only read, so Tab passes it by.
    lines->setAccessibleName(QStringLiteral("Алфавит и наборы со сдвигом"));
    lines->setFocusPolicy(Qt::NoFocus);
    lines->setFrameShape(QFrame::NoFrame);
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UsePlainPalette(lines->horizontalScrollBar());
    Place(lines, kLinesLeft, 68, 574 - 2 * kLinesLeft, 296 - 68 - 6);
    const QFont rowFont = RowFont();
    const int rowWidth = QFontMetrics(rowFont).horizontalAdvance(ToQt(kBaseAlphabet)) + 4;
    auto* content = new QWidget(lines);
    content->setObjectName(QStringLiteral("RowsContent"));
    const int linesWidth = std::max(rowWidth, lines->width());
    AddLine(content, "Label1", QStringLiteral("Исходный набор символов:"), 0, linesWidth);
    alphabet_ = AddLine(content, "Label2", QString(), kLineHeight, linesWidth, &rowFont);
    AddLine(content, "Label3", QStringLiteral("Наборы символов со сдвигом для кодирования:"), 2 * kLineHeight + 6,
            linesWidth);
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        const QByteArray name = "Label" + QByteArray::number(static_cast<int>(j) + 4);
        rows_[j] = AddLine(content, name.constData(), QString(), (3 + static_cast<int>(j)) * kLineHeight + 6,
                           linesWidth, &rowFont);
    }
    content->setFixedSize(linesWidth, (3 + static_cast<int>(rows_.size())) * kLineHeight + 6);
    lines->setWidget(content);
    // Under the scroll area's own palette the black of the window shows through.
    lines->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

void TVigener::ShowCells() {
    const auto showing = ShowingModel();
    const QString shown = DateShown(ws_.vigDate.text);
    if (date_->displayText() != shown) date_->setText(shown);
    alphabet_->setText(ToQt(ws_.vigLabels.alphabet));
    for (std::size_t j = 0; j < rows_.size(); ++j) rows_[j]->setText(ToQt(ws_.vigLabels.rows[j]));
}

}  // namespace zolvar::ui
