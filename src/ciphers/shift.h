// The shift cipher: a one-for-one substitution of the plain alphabet, whose row of
// substitutes the user can turn one place to the left or to the right.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/cipher_tables.h"

namespace zolvar {

inline constexpr std::size_t kSdvigCellCount = 103;

// The settings window's cells: index i-1 holds cell i, the substitute of alphabet
// entry i. A cell normally holds one character of any case, or nothing.
using SdvigCells = std::array<std::string, kSdvigCellCount>;

// The table the window starts with: the alphabet turned left by one place, with
// cells 88 and 89 exchanged so that entry 89 stands for itself.
SdvigCells DefaultSdvigCells();

// Applies the cells: SdvigAlphabet becomes their texts joined in cell order, folded
// to lower case. An empty cell shortens it by one.
void SdvigSet(CipherTables& tables, const SdvigCells& cells);

// Writes SdvigBuffer into the cells, one character each; cells past its end get
// nothing.
void SdvigRavno(const CipherTables& tables, SdvigCells& cells);

// Turn the applied alphabet (not the cells: pending edits are dropped) one place
// left or right, write it into the cells and apply them.
void SdvigLeft(CipherTables& tables, SdvigCells& cells);
void SdvigRight(CipherTables& tables, SdvigCells& cells);

// Spreads a table-file line over the cells, one character each; characters past
// the 103rd are ignored, cells past the line's end are emptied. The store is not
// touched: the caller runs SdvigSet next.
void SdvigLoad(std::string_view line, SdvigCells& cells);

// The lines of a shift table file: the applied alphabet, alone on its line.
std::vector<std::string> SdvigTableFile(const CipherTables& tables);
// What a load does with a table file's lines before its SdvigSet.
void SdvigLoadFile(const std::vector<std::string>& lines, SdvigCells& cells);

// The translate loop's form, the substitution engine's (ciphers/substitution.h)
// over the store as it is now. Enciphered lines are returned as they stand, so a
// substitute that is a blank survives at the edges; deciphered lines are trimmed.
LineRoutine SdvigRoutine(const CipherTables& tables, Direction direction);

// The companion tool's form: a whole chunk substituted in one pass, then only the
// line rules applied line by line.
LinesRoutine SdvigLinesRoutine(const CipherTables& tables, Direction direction);

std::string KodSdvig(const CipherTables& tables, std::string_view line);
std::string DeKodSdvig(const CipherTables& tables, std::string_view line);

}  // namespace zolvar
