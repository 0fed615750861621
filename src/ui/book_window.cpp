#include "ui/book_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <algorithm>
#include <optional>

#include "ui/frame.h"
#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

constexpr int kWidth = static_cast<int>(kKnCellWidth);
constexpr QChar kUnfilled = QLatin1Char('_');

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

// A cell as it is shown: its three places, "_" for every unfilled one. A cell keeps
// whatever a load put into it, digits or not; only the unfilled places are marked.
QString Places(const std::string& raw) {
    QString shown = ToQt(raw);
    shown.replace(QLatin1Char(' '), kUnfilled);
    if (shown.size() < kWidth) shown.append(QString(kWidth - shown.size(), kUnfilled));
    return shown;
}

// What the cell holds after the user changed it: its places, a space for each
// unfilled one, which is how the cipher reads an unfilled place anyway.
std::string Raw(const QString& shown) {
    std::string raw = FromQt(shown);
    std::replace(raw.begin(), raw.end(), '_', ' ');
    return raw;
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Typing puts digits into the places. Whatever else a load put into a cell may
// stay while the user edits around it, but nothing new of that kind gets in,
// whether pasted or dropped.
class PlacesValidator : public QValidator {
public:
    explicit PlacesValidator(QObject* parent) : QValidator(parent) {}
    // The cell's text as the model last put it there.
    void Loaded(const QString& text) { loaded_ = text; }
    State validate(QString& input, int&) const override {
        if (input.size() > kWidth) return Invalid;
        for (const QChar c : input)
            if (!IsDigit(c) && c != kUnfilled && c != QLatin1Char(' ') && !loaded_.contains(c)) return Invalid;
        return Acceptable;
    }

private:
    QString loaded_;
};

// Every cell of the grid gets its own PlacesValidator.
void ShowPlaces(QLineEdit* cell, const QString& shown) {
    static_cast<PlacesValidator*>(const_cast<QValidator*>(cell->validator()))->Loaded(shown);
    cell->setText(shown);
}

// Puts `places` over the places from `from` on, as one step the user can undo.
void PutPlaces(QLineEdit* cell, int from, QString places) {
    places.truncate(std::max(0, static_cast<int>(cell->text().size()) - from));
    if (places.isEmpty()) return;
    cell->setSelection(from, static_cast<int>(places.size()));
    cell->insert(places);
}

void ClearPlaces(QLineEdit* cell, int from, int count) {
    PutPlaces(cell, from, QString(std::max(0, count), kUnfilled));
    cell->setCursorPosition(from);
}

// Digits and spaces as they go into places; nothing when anything else is among them.
std::optional<QString> AsPlaces(const QString& text) {
    QString places = text;
    for (QChar& c : places) {
        if (c == QLatin1Char(' ')) c = kUnfilled;
        if (!IsDigit(c) && c != kUnfilled) return std::nullopt;
    }
    return places;
}

// A masked cell types over its places rather than pushing them along: a digit fills
// the place at the cursor and moves on, a space unfills it, Backspace and Delete
// unfill the place before or after the cursor (or every selected place), a paste
// types its digits over the places from the cursor, a cut unfills what it takes.
// Anything else printable is refused. Returns whether the key was taken.
bool TypeIntoPlaces(QLineEdit* cell, QKeyEvent* key) {
    const bool selected = cell->hasSelectedText();
    const int from = selected ? cell->selectionStart() : cell->cursorPosition();
    const int count = selected ? static_cast<int>(cell->selectedText().size()) : 1;
    if (key->matches(QKeySequence::Cut)) {
        if (selected) {
            cell->copy();
            ClearPlaces(cell, from, count);
        }
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        const auto places = AsPlaces(QGuiApplication::clipboard()->text());
        if (!places || places->isEmpty()) return true;
        QString put = *places;
        // A selection longer than the paste is unfilled to its end.
        if (selected && count > put.size()) put.append(QString(count - put.size(), kUnfilled));
        PutPlaces(cell, from, put);
        cell->setCursorPosition(std::min(kWidth, from + static_cast<int>(places->size())));
        return true;
    }
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (key->key()) {
        case Qt::Key_Backspace:
            if (selected)
                ClearPlaces(cell, from, count);
            else if (from > 0)
                ClearPlaces(cell, from - 1, 1);
            return true;
        case Qt::Key_Delete:
            ClearPlaces(cell, from, count);
            return true;
        default:
            break;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;
    const auto place = AsPlaces(text);
    if (!place) return true;
    if (selected) ClearPlaces(cell, from, count);
    PutPlaces(cell, from, *place);
    return true;
}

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

    QFont cellFont = font();
    cellFont.setPixelSize(12);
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
                QLineEdit* cell = MakeCell(grid, CellNumber(set, i), kWidth, name,
                                           [this, set, i](const QString& text) { Edited(set, i, text); });
                cell->setValidator(new PlacesValidator(cell));
                cell->setAlignment(Qt::AlignCenter);
                cell->setFont(cellFont);
                cell->setTextMargins(0, 0, 0, 0);
                cell->installEventFilter(this);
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
    QStyle* s = style();
    const int top = 32, width = 150, height = 32;
    AddButton(control, "BitBtn1", QStringLiteral("Сохранить"), QRect(20, top, width, height), [this] {
        BitBtn1Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    AddButton(control, "BitBtn2", QStringLiteral("Загрузить"), QRect(190, top, width, height), [this] {
        BitBtn2Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    AddButton(control, "BitBtn3", QStringLiteral("Выйти"), QRect(360, top, width, height), [this] {
        BitBtn3Click();
    })->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));

    Refresh();
}

void TKniga::Edited(int set, int position, const QString& text) {
    std::string& raw = ws_.kniga[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(position - 1)];
    raw = Raw(text);
    // A cut or an undo can leave fewer than three places; the cell always shows three.
    QLineEdit* cell = Cell(set, position);
    const QString shown = Places(raw);
    if (cell->text() != shown) {
        const int cursor = cell->cursorPosition();
        cell->setText(shown);
        cell->setCursorPosition(cursor);
    }
}

void TKniga::ShowCells() {
    for (std::size_t k = 0; k < kKnSetCount; ++k)
        for (std::size_t i = 0; i < kAlphabetSize; ++i) {
            const QString shown = Places(ws_.kniga[k][i]);
            if (cells_[k][i]->text() != shown) ShowPlaces(cells_[k][i], shown);
        }
}

bool TKniga::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        if (auto* cell = qobject_cast<QLineEdit*>(watched))
            return TypeIntoPlaces(cell, static_cast<QKeyEvent*>(event));
    return SettingsWindow::eventFilter(watched, event);
}

void TKniga::BitBtn1Click() { SaveClick(); }

void TKniga::BitBtn2Click() { LoadClick(); }

void TKniga::BitBtn3Click() { close(); }

}  // namespace zolvar::ui
