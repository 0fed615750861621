// The triplet cipher: every character of BaseAlphabet has a code of three characters.
// Its cells, default table, Set and Load, table-file content and cipher routines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/cipher_tables.h"

namespace zolvar {

// The triplet window's cells: index k-1 holds the code of BaseAlphabet position k.
// A cell may hold any bytes, three of them normally, fewer or none after an edit.
using TripletCells = std::array<std::string, 103>;

// Initial cells: 103 distinct codes of three capital Latin letters.
TripletCells DefaultTripletCells();

// Sets BaseAlphabet, then TripletCodes (the cells joined as typed) and TripletCode
// (always the three-character slices of TripletCodes, not the cells one by one).
void TripletSet(CipherTables& tables, const TripletCells& cells);

// Spreads one table-file line over the cells: cell k gets characters 3k-2 to 3k.
void TripletLoad(std::string_view line, TripletCells& cells);

// The lines a save writes: TripletCodes alone.
std::vector<std::string> TripletTableFile(const CipherTables& tables);
// What a load does with a file's lines before its Set: line 1 into the cells.
void TripletLoadFile(const std::vector<std::string>& lines, TripletCells& cells);

// The translate loop's form. The lookups are built from the store once, here; the
// routine appends one line's result to out per call. Enciphering returns its
// codes untrimmed (no code is lost at the edges); deciphering trims, throws
// Failure on a length that is not a multiple of three, and appends nothing for a
// group that matches no code.
LineRoutine TripletRoutine(const CipherTables& tables, Direction direction);

// The companion tool's form, a chunk of lines at once (see chunk_routine.h), without
// the typography step, which its caller takes for the whole chunk.
LinesRoutine TripletLinesRoutine(const CipherTables& tables, Direction direction);

// One line at a time. Each call builds the lookups anew; a loop over many lines
// takes TripletRoutine once instead.
std::string KodTriplet(const CipherTables& tables, std::string_view line);
std::string DeKodTriplet(const CipherTables& tables, std::string_view line);

}  // namespace zolvar
