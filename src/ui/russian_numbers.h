// Numbers as the windows' Russian texts write them: a decimal comma («0,0553»,
// «14,2 %»), and a no-break space before the per cent sign so a line never
// parts the figure from it.
#pragma once

#include <QString>

namespace zolvar::ui {

// value with the given number of places after the decimal comma.
QString RussianDecimal(double value, int places);

// share (0 to 1) as a percentage with the given places: 0.1423 and 1 give «14,2 %».
QString RussianPercent(double share, int places);

}  // namespace zolvar::ui
