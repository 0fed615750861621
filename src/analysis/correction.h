// Correcting a found text by hand: the user says which character one place of it
// should be, and the table in force changes so that it is, everywhere the same
// code stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/attacks.h"

namespace zolvar {

struct Correction {
    Recovery recovery;                 // the table changed, the text deciphered again
    std::vector<std::size_t> changed;  // the places of the text that read otherwise now
};

// place is an index into r.text, right the character (code page 1251) it should
// read as; ciphertext is all of what r.text was deciphered from. A table of
// substitutes, codes or the square's cells exchanges the codes of the character
// found there and of the right one; the book exchanges all three of each; a date
// key changes the digit of that place's key place. nullopt when the table cannot
// make it so: a method without a table, a character outside the alphabet, a date
// key digit that would leave 0 to 9, or a place that is no character.
std::optional<Correction> Correct(const Recovery& r, std::string_view ciphertext, std::size_t place, char right);

// The key place (0 to 7 for an eight-digit key) that reads a place of a date-shift
// text: every line starts again at the first.
std::size_t DateKeyPlaceAt(std::string_view text, std::size_t place, std::size_t keySize);

// A row of the table in force as the analyst reads it beside the text found: a
// plain character (code page 1251) and what the table writes for it, or for a
// date key a key place ("1" to "8") and its digit.
struct TableRow {
    std::string plain;
    std::vector<std::string> codes;  // the book's three, one for any other table
};

// The table of a recovery, for the characters its text holds, in the alphabet's
// order (the date key: its eight places). Substitutes and codes as the table
// lines hold them; the Greek square's as column symbol, then row symbol. Empty
// for a method without a table.
std::vector<TableRow> FoundTableRows(const Recovery& r);

// The plain of the row of FoundTableRows that a place of r.text is read by: the
// character there, in lower case, or for a date key its key place ("1" to "8").
// Empty for a place that is no character, or a method without a table.
std::string TableRowAt(const Recovery& r, std::size_t place);

}  // namespace zolvar
