// DigitPlacesEdit: a one-line edit of a fixed number of optional digit places, as
// the book window's cells are. Typing goes over the places rather than pushing them
// along, and "_" marks a place left unfilled.
#pragma once

#include <QLineEdit>
#include <QString>

class QKeyEvent;

namespace zolvar::ui {

class DigitPlacesEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitPlacesEdit(int places, QWidget* parent = nullptr);

    // Shows what a cell holds: a space, or a place past the end of held, is shown
    // unfilled. Whatever else a load put into it, digits or not, may stay while the
    // user edits around it; nothing new of that kind gets in. A cell that already
    // shows held is left alone.
    void ShowHeld(const QString& held);

    // What a cell holds for what it shows: its places, a space for each unfilled
    // one, which is how the cipher reads an unfilled place anyway.
    static QString Held(const QString& shown);

protected:
    // A digit fills the place at the cursor and moves on, a space unfills it,
    // Backspace and Delete unfill the place before or after the cursor (or every
    // selected place), a paste types its digits over the places from the cursor, a
    // cut unfills what it takes. Anything else printable is refused; every other key
    // is the line edit's own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PlacesValidator;

    QString Shown(const QString& held) const;
    bool TypeIntoPlaces(QKeyEvent* key);
    void PutPlaces(int from, QString places);
    void ClearPlaces(int from, int count);
    void KeepEveryPlace(const QString& edited);

    int places_;
    PlacesValidator* validator_;
};

}  // namespace zolvar::ui
