// The book cipher: three code sets of one three-character code per alphabet position,
// one set drawn at random for every character enciphered; the book table file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/base_alphabet.h"
#include "core/cipher_tables.h"

namespace zolvar {

inline constexpr std::size_t kKnSetCount = 3;
// Every cell is a masked edit of three optional digit places.
inline constexpr std::size_t kKnCellWidth = 3;

// The book window's grid, by set and alphabet position: cells[k-1][i-1] is the cell
// of set k (top, middle, bottom row) under the label of alphabet position i. A cell
// keeps its raw text, exactly as typed or loaded; KnCellText says how it reads back.
using KnRow = std::array<std::string, kAlphabetSize>;
using KnCells = std::array<KnRow, kKnSetCount>;

// The cells a fresh start shows: 309 codes of three digits, no two alike, so that
// every code names exactly one character.
KnCells DefaultKnCells();

// A cell as the program reads it: always exactly three characters, a space for every
// unfilled place and for the "_" that marks one.
std::string KnCellText(std::string_view cell);

// Rebuilds Kn1Codes..Kn3Codes (309 characters each) and their slices Kn1Code..Kn3Code
// from the cells.
void KnSet(CipherTables& tables, const KnCells& cells);

// Spread one line of a book table file over the top (Kn1Load), middle (Kn2Load) or
// bottom (Kn3Load) row: cell i receives characters 3i-2..3i of the line, fewer or
// none where the line ends first. The store is not touched; KnSet follows.
void Kn1Load(std::string_view line, KnCells& cells);
void Kn2Load(std::string_view line, KnCells& cells);
void Kn3Load(std::string_view line, KnCells& cells);

// The lines of a book table file: Kn1Codes, Kn2Codes, Kn3Codes as the store holds them.
std::vector<std::string> KnTableFile(const CipherTables& tables);
// What a load does with a book table file's lines before KnSet: lines 1..3 into
// rows 1..3; a missing line reads as empty, lines after the third are ignored.
void KnLoadFile(const std::vector<std::string>& lines, KnCells& cells);

// One draw of the set choice: advances the run's generator state and gives the set,
// 1 to 3. The state is never seeded from anything that varies, so a fresh start
// reproduces the same ciphertexts.
inline int KnDraw(std::uint32_t& state) {
    state = state * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(state) * 3u) >> 32) + 1;
}

// The book cipher in one direction, its lookups built from the store now. Enciphering
// draws from and advances tables.KnRandom, so the store must outlive the routine.
// Enciphered lines are returned untrimmed, deciphered lines trimmed; deciphering
// fails on a line whose length is not a multiple of three, and a group that matches
// no code gives nothing.
LineRoutine KnRoutine(CipherTables& tables, Direction direction);

// The companion tool's form, a chunk of lines at once (see chunk_routine.h), without
// the typography step, which its caller takes for the whole chunk.
LinesRoutine KnLinesRoutine(CipherTables& tables, Direction direction);

std::string KodKn(CipherTables& tables, std::string_view line);
std::string DeKodKn(const CipherTables& tables, std::string_view line);

}  // namespace zolvar
