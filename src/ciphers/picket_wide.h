// The picket fence's 64-byte form (AVX-512 VBMI) for a chunk of short lines:
// every line that fits in a block from its start is rearranged with one permute,
// its place found from the line's start and end, which the block's line breaks
// give every byte at once.
#pragma once

#include <cstddef>

namespace zolvar::detail {

// Whether the processor has the instructions and the wide lookups are allowed.
bool PicketWideAllowed();

// Rearranges in place the lines at p (n bytes, each ended by LF; with crLf each LF
// has a CR just before it and there is no other CR, else there is no CR at all):
// each line's text has its rails apart (`apart`) or together, its line break stays.
// Goes on while the next line, break included, fits in 64 bytes, and returns the
// bytes of the lines done, which end with an LF; 0 when the first line is longer.
std::size_t PicketLinesWide(char* p, std::size_t n, bool apart, bool crLf);

}  // namespace zolvar::detail
