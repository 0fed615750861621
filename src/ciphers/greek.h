// The Greek square: a square of 10 rows and 11 columns whose coordinates replace
// every character. Its cells, default square, Set and Load, table-file content and
// cipher routines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/cipher_tables.h"

namespace zolvar {

// The square window's cells, numbered row by row: index k-1 holds cell k, which
// stands in row (k-1)/11 + 1 and column (k-1)%11 + 1. Row 10 has cells 100 to 103
// only. A cell holds one character, or none after an edit.
using GrekCells = std::array<std::string, 103>;

inline constexpr int kGrekRowCount = 10;
inline constexpr int kGrekColumnCount = 11;
// Cells up to this one hold the letters of the default square; Set folds them.
inline constexpr int kGrekFoldedCells = 59;

// The coordinate symbols: 1 to 9, then "A" for 10 and "B" for 11 ("B" only names
// columns). They are also the labels the window shows over the columns and rows.
inline constexpr std::string_view kGrekSymbols = "123456789AB";

constexpr int GrekCellRow(int k) { return (k - 1) / kGrekColumnCount + 1; }
constexpr int GrekCellColumn(int k) { return (k - 1) % kGrekColumnCount + 1; }

// Initial cells: BaseAlphabet row by row, its letters shown in capitals.
GrekCells DefaultGrekCells();

// Each row := its cells joined in column order, cells 1 to 59 folded to lower case.
// An empty cell shortens its row and moves the rest of the row one column left.
void GrekSet(CipherTables& tables, const GrekCells& cells);

// Spreads one table-file line over the cells: cell k gets character k.
void GrekLoad(std::string_view line, GrekCells& cells);

// The lines a save writes: one line, the rows joined. A row shorter than its
// width that is followed by more of the square is padded to the width with the
// square's first character, so that a load, which places character k into cell k,
// gives every character back its coordinates (a full square is written exactly as
// its rows joined).
std::vector<std::string> GrekTableFile(const CipherTables& tables);
// What a load does with a file's lines before its Set: line 1 into the cells.
void GrekLoadFile(const std::vector<std::string>& lines, GrekCells& cells);

// The translate loop's form, lookups built from the store once. Enciphering leaves
// out a character that stands in no row; deciphering trims its result, throws
// Failure on an odd length or on a symbol that is no coordinate (the row symbol is
// checked first), and appends nothing for row "0" or a column past its row's end.
// Only the first 11 characters of a row are addressable, so only they count.
LineRoutine GrekRoutine(const CipherTables& tables, Direction direction);

// The companion tool's form, a chunk of lines at once (see chunk_routine.h), without
// the typography step, which its caller takes for the whole chunk.
LinesRoutine GrekLinesRoutine(const CipherTables& tables, Direction direction);

// The characters the square holds, row after row, each row cut at its last column:
// what enciphering can find.
std::string GrekSquareCharacters(const CipherTables& tables);

// One line at a time. Each call builds the lookups anew; a loop over many lines
// takes GrekRoutine once instead.
std::string KodGrek(const CipherTables& tables, std::string_view line);
std::string DeKodGrek(const CipherTables& tables, std::string_view line);

}  // namespace zolvar
