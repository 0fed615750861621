#include "ui/digit_places_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <optional>

namespace zolvar::ui {
namespace {

constexpr QChar kUnfilled = QLatin1Char('_');

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits and spaces as they go into places; nothing when anything else is among them.
std::optional<QString> AsPlaces(const QString& text) {
    QString places = text;
    for (QChar& c : places) {
        if (c == QLatin1Char(' ')) c = kUnfilled;
        if (!IsDigit(c) && c != kUnfilled) return std::nullopt;
    }
    return places;
}

}  // namespace

// Typing puts digits into the places. Whatever else the cell was last shown with
// may stay while the user edits around it, but nothing new of that kind gets in,
// whether pasted or dropped.
class DigitPlacesEdit::PlacesValidator : public QValidator {
public:
    PlacesValidator(int places, QObject* parent) : QValidator(parent), places_(places) {}
    void Shown(const QString& text) { shown_ = text; }
    State validate(QString& input, int&) const override {
        if (input.size() > places_) return Invalid;
        for (const QChar c : input)
            if (!IsDigit(c) && c != kUnfilled && c != QLatin1Char(' ') && !shown_.contains(c)) return Invalid;
        return Acceptable;
    }

private:
    int places_;
    QString shown_;
};

DigitPlacesEdit::DigitPlacesEdit(int places, QWidget* parent)
    : QLineEdit(parent), places_(places), validator_(new PlacesValidator(places, this)) {
    setMaxLength(places);
    setValidator(validator_);
    // Made before any other use of the signal, so whoever reads the edit next finds
    // every place shown.
    connect(this, &QLineEdit::textEdited, this, &DigitPlacesEdit::KeepEveryPlace);
}

QString DigitPlacesEdit::Shown(const QString& held) const {
    QString shown = held;
    shown.replace(QLatin1Char(' '), kUnfilled);
    if (shown.size() < places_) shown.append(QString(places_ - shown.size(), kUnfilled));
    return shown;
}

QString DigitPlacesEdit::Held(const QString& shown) {
    QString held = shown;
    held.replace(kUnfilled, QLatin1Char(' '));
    return held;
}

void DigitPlacesEdit::ShowHeld(const QString& held) {
    const QString shown = Shown(held);
    if (text() == shown) return;
    validator_->Shown(shown);
    setText(shown);
}

// A cut or an undo can leave fewer places than the cell has; it always shows them all.
void DigitPlacesEdit::KeepEveryPlace(const QString& edited) {
    const QString shown = Shown(edited);
    if (text() == shown) return;
    const int cursor = cursorPosition();
    setText(shown);
    setCursorPosition(cursor);
}

// Puts `places` over the places from `from` on, as one step the user can undo.
void DigitPlacesEdit::PutPlaces(int from, QString places) {
    places.truncate(std::max(0, static_cast<int>(text().size()) - from));
    if (places.isEmpty()) return;
    setSelection(from, static_cast<int>(places.size()));
    insert(places);
}

void DigitPlacesEdit::ClearPlaces(int from, int count) {
    PutPlaces(from, QString(std::max(0, count), kUnfilled));
    setCursorPosition(from);
}

void DigitPlacesEdit::keyPressEvent(QKeyEvent* event) {
    if (TypeIntoPlaces(event))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

// Returns whether the key was taken.
bool DigitPlacesEdit::TypeIntoPlaces(QKeyEvent* key) {
    const bool selected = hasSelectedText();
    const int from = selected ? selectionStart() : cursorPosition();
    const int count = selected ? static_cast<int>(selectedText().size()) : 1;
    if (key->matches(QKeySequence::Cut)) {
        if (selected) {
            copy();
            ClearPlaces(from, count);
        }
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        const auto places = AsPlaces(QGuiApplication::clipboard()->text());
        if (!places || places->isEmpty()) return true;
        QString put = *places;
        // A selection longer than the paste is unfilled to its end.
        if (selected && count > put.size()) put.append(QString(count - put.size(), kUnfilled));
        PutPlaces(from, put);
        setCursorPosition(std::min(places_, from + static_cast<int>(places->size())));
        return true;
    }
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (key->key()) {
        case Qt::Key_Backspace:
            if (selected)
                ClearPlaces(from, count);
            else if (from > 0)
                ClearPlaces(from - 1, 1);
            return true;
        case Qt::Key_Delete: ClearPlaces(from, count); return true;
        default: break;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;
    const auto place = AsPlaces(text);
    if (!place) return true;
    if (selected) ClearPlaces(from, count);
    PutPlaces(from, *place);
    return true;
}

}  // namespace zolvar::ui
