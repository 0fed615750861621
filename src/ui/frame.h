// The look every Zolvar window shares: a fixed size, a black background, only a
// close box, centred on the screen; and the colours of captions and text.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <optional>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace zolvar::ui {

inline const QColor kNavy(0, 0, 128);

// The application's title: the caption of every message box and error box.
QString AppTitle();

// Makes w a fixed window with the given client area, black, close box only, centred.
void MakeFixedWindow(QWidget* w, QSize client);
void CentreOnScreen(QWidget* w);

// Colour of a widget's caption (a label, a button, a group box's title).
void SetTextColour(QWidget* w, const QColor& colour);

// The desktop's ordinary colours for a widget inside a black window (a menu bar).
void UsePlainPalette(QWidget* w);

// White paper and text of the given colour, for a field or pane on a black window.
void UseWhitePaper(QWidget* w, const QColor& text);

// A push button as every window makes them: its control name, caption (its
// accessible name too, blanks trimmed), place, caption colour (none: the
// palette's) and picture. Return in a field never presses it: no button of ours
// is a default one (see PressFocusedButton).
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                        const QColor& colour = QColor(), std::optional<QStyle::StandardPixmap> picture = std::nullopt);

// Return and Enter on a window: the push button that has the focus is pressed, as
// Space presses it; anywhere else they press nothing (no button of ours is a
// default one). Returns whether the key was Return or Enter and so is taken.
bool PressFocusedButton(const QWidget* window, QKeyEvent* e);

// The application font: the face and pixel size the windows' places were drawn
// for, so every caption and cell fits its control.
QFont DesignFont();

// A child at a place given as left, top, width and height within its parent.
void Place(QWidget* w, int left, int top, int width, int height);

}  // namespace zolvar::ui
