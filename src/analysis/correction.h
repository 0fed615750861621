// Correcting a found text by hand: the user says which character one place of it
// should be, and the table in force changes so that it is, everywhere the same
// code stands.
#pragma once

#include <cstddef>
#include <optional>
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

}  // namespace zolvar
