// The substitution engine: the routines of a cipher that puts one byte of a target
// text in place of each byte of a line, by where the byte (folded to lower case)
// stands in a lookup text. The byte map is built once per routine; where the
// processor can, a line or a whole chunk goes through it 64 bytes at a time.
//
// A new cipher of this kind builds its lookup and target for each direction from its
// table (to encipher, the plain alphabet onto its substitutes; to decipher, the
// substitutes back onto the plain alphabet) and calls SubstitutionRoutine for its
// LineRoutine and SubstitutionLinesRoutine for its LinesRoutine, nothing more: the
// typography step (CarryingPlainForms over the lookup) is taken inside both when
// enciphering, and deciphered lines are trimmed inside both. What its routines
// cannot carry is UncarriedByLookup(lookup, direction == Direction::Into).
#pragma once

#include <string_view>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"

namespace zolvar {

// The translate loop's form. Each byte becomes target's character at the byte's
// first place in lookup (see BuildByteMap): a byte missing from lookup counts as its
// first place, a place past target's end gives nothing. Enciphered lines are
// returned as they stand, so a substitute that is a blank survives at the edges;
// deciphered lines are trimmed. lookup and target are read only while the routine
// is built.
LineRoutine SubstitutionRoutine(std::string_view lookup, std::string_view target, Direction direction);

// The companion tool's form, giving what the line form gives line by line. When
// every byte yields one character and no byte but CR and LF yields either, the
// chunk is substituted whole where it lies and then only the line rules are applied;
// both directions stream. Otherwise it goes line by line.
LinesRoutine SubstitutionLinesRoutine(std::string_view lookup, std::string_view target, Direction direction);

}  // namespace zolvar
