#include "ui/cell_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/qt_text.h"

namespace zolvar::ui {
namespace {

// The line edit's own room between its frame and its text, on either side.
constexpr int kLineEditMargin = 2;

}  // namespace

CellEdit::CellEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Cp1251Validator(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { setAccessibleDescription(SpokenBlanks(text)); });
}

QString CellEdit::SpokenBlanks(const QString& text) {
    if (!text.contains(QLatin1Char(' '))) return {};
    QStringList spoken;
    for (const QChar c : text) spoken << (c == QLatin1Char(' ') ? QStringLiteral("пробел") : QString(c));
    return spoken.join(QStringLiteral(", "));
}

// The mark goes over where the line edit draws each blank: the cells are made wide
// enough for what they hold, so their text never scrolls and starts where the
// alignment puts it.
void CellEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const QString shown = displayText();
    if (!shown.contains(QLatin1Char(' '))) return;

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    room.adjust(kLineEditMargin, 0, -kLineEditMargin, 0);
    const QFontMetrics fm = fontMetrics();
    const int used = fm.horizontalAdvance(shown) + 1;
    int x = room.left() + std::max(0, -fm.minLeftBearing());
    if (alignment() & Qt::AlignHCenter)
        x = room.left() + (room.width() - used) / 2;
    else if (alignment() & Qt::AlignRight)
        x = room.right() - used;
    const int baseline = room.top() + (room.height() - fm.height() + 1) / 2 + fm.ascent();

    QPainter painter(this);
    painter.setPen(QColor(150, 150, 150));
    for (int i = 0; i < shown.size(); ++i) {
        const int advance = fm.horizontalAdvance(shown.at(i));
        if (shown.at(i) == QLatin1Char(' ')) {
            // An open box under the blank, as typesetters mark a space, at least
            // a few pixels wide however narrow the blank is.
            const int width = std::max(advance, 5);
            const int left = x + (advance - width) / 2, right = left + width - 1;
            painter.drawLine(left, baseline, right, baseline);
            painter.drawLine(left, baseline, left, baseline - 2);
            painter.drawLine(right, baseline, right, baseline - 2);
        }
        x += advance;
    }
}

}  // namespace zolvar::ui
