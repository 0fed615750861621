// The picket fence: a two-rail transposition. The characters at odd positions come
// first, those at even positions after them. No table, no key, no case folding.
#pragma once

#include <string>
#include <string_view>

#include "ciphers/chunk_routine.h"

namespace zolvar {

// The fence is sized from the whole line, edge blanks included, so that no inner
// character falls outside it; the enciphered line is returned as it stands, so a
// blank at the edge of a rail survives and the fence always reverses.
std::string KodirIN(std::string_view line);
// The deciphered line is trimmed.
std::string KodirOut(std::string_view line);

// The same routines appending their result to out (the translate loop's form).
void KodirINTo(std::string_view line, std::string& out);
void KodirOutTo(std::string_view line, std::string& out);

// The companion tool's form, a chunk of lines at once (see chunk_routine.h).
LinesRoutine PicketLinesRoutine(Direction direction);

}  // namespace zolvar
