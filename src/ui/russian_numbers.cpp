#include "ui/russian_numbers.h"

namespace zolvar::ui {

QString RussianDecimal(double value, int places) {
    // QString::number never groups thousands and always writes a point, whatever
    // the locale: the point is the only thing to change.
    return QString::number(value, 'f', places).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString RussianPercent(double share, int places) {
    return RussianDecimal(100 * share, places) + QStringLiteral("\u00A0%");
}

}  // namespace zolvar::ui
