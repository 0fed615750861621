// The start window's scrolling slogan: which rows a tick draws, and where.
#pragma once

#include <QString>
#include <vector>

namespace zolvar::ui {

inline constexpr int kSloganCycle = 370;      // ticks in one cycle of the counter
inline constexpr int kSecondBlockAfter = 50;  // the second block shows when the counter is over this
inline constexpr int kSloganLeft = 10;

struct SloganRow {
    int base;      // drawn at y = base - counter
    int blanks;    // the blank run drawn first, wiping the previous tick's pixel row
    QString text;  // empty for rows that only wipe
};

// The rows a tick draws with the counter at c, in drawing order.
std::vector<SloganRow> SloganRows(int c);

// The counter after a tick: one more, wrapping to 0 at the end of the cycle.
inline int NextScrollCount(int c) { return c + 1 >= kSloganCycle ? 0 : c + 1; }

}  // namespace zolvar::ui
