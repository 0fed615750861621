// The date-shift (Vigenère) cipher: each character moves along the plain alphabet by
// one digit of an eight-digit key, normally a date written DDMMYYYY.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/cipher_tables.h"

namespace zolvar {

inline constexpr std::size_t kVigKeyPlaces = 8;

// Fills VigRows 0..31: row k is BaseAlphabet turned left by k places. Only rows
// 0..9 are ever read (a row is chosen by one digit); the rest are kept filled.
void VigSet(CipherTables& tables);

// Reads one key character as a row number. Only "0" to "9" are numbers; anything
// else, the empty text of a key that ran out included, fails with
// "'<text>' is not a valid integer value".
int VigDigit(std::string_view text);

// The key for a date: day, month and four-digit year, DDMMYYYY.
std::string VigKey(std::chrono::year_month_day date);
// The key for today's local date, as the start window sets it.
std::string VigKeyToday();

// The settings window's date cell: eight places, each a digit or unfilled. text is
// what the cell holds (an unfilled place is a space or lies past the end of text).
struct VigDateCell {
    std::string text;
    // The cell as it reads back: exactly eight characters, a space for every
    // unfilled place.
    std::string Value() const;
    bool operator==(const VigDateCell&) const = default;
};
// The cell before the start window puts today's date in it: every place unfilled.
VigDateCell DefaultVigDateCell();

// The texts the settings window shows: the plain alphabet and, for each of the
// eight key places, the row that its digit selects.
struct VigLabels {
    std::string alphabet;
    std::array<std::string, kVigKeyPlaces> rows;
    bool operator==(const VigLabels&) const = default;
};

// Refreshes the labels from VigKey, place by place. A place that holds no digit
// (or lies past the key's end) fails as VigDigit does; the labels before it already
// show their new rows and the later ones keep their old text.
void VigDisplay(const CipherTables& tables, VigLabels& labels);

// A key that a table file can hold and a later open put back in force: eight
// decimal digits. Anything else throws the failure its first bad place gives
// ("'x' is not a valid integer value", "''" past a short key's end; the whole key
// when it is longer).
void CheckVigKey(std::string_view key);

// The lines of a date-shift table file: the key in force, alone on its line.
std::vector<std::string> VigTableFile(const CipherTables& tables);
// What a load does with a table file's lines: the whole first line (empty when
// missing) becomes VigKey. The date cell is left as it was; the caller runs the
// display step and VigSet next.
void VigLoadFile(const std::vector<std::string>& lines, CipherTables& tables);

// The translate loop's form, its row maps built once from the store and the key.
// Every line starts again at the first key place: line position i takes key place
// ((i - 1) mod 8) + 1, and a key of fewer than eight characters serves only lines
// no longer than itself. A line that reaches a bad or missing key place fails and
// appends nothing. Enciphered lines are returned as they stand, deciphered lines
// are trimmed.
LineRoutine VigRoutine(const CipherTables& tables, Direction direction, std::string key);

// The companion tool's form: the lines of a chunk substituted in place, each from
// the first key place, then only the line rules applied.
LinesRoutine VigLinesRoutine(const CipherTables& tables, Direction direction, std::string key);

std::string KodSdvigDate(const CipherTables& tables, std::string_view line, std::string_view key);
std::string DeKodSdvigDate(const CipherTables& tables, std::string_view line, std::string_view key);

}  // namespace zolvar
