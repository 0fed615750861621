// The companion tool's analysis: analyze, the frequencies of a text, and crack,
// a ciphertext broken without its table.
#pragma once

#include <cstdio>

#include "cli/loss_watch.h"
#include "cli/options.h"

namespace zolvar::cli {

// How often each character stands in INPUT beside its share in Russian, most
// frequent first, and the index of coincidence of characters, pairs and triples.
void Analyze(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);

// INPUT broken for METHOD: the deciphered lines on out, the table written to
// --out, and on standard error the key (date-shift) and how sure the result is.
void CrackInput(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);

}  // namespace zolvar::cli
