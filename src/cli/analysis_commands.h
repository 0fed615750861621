// The companion tool's analysis: analyze, the frequencies of a text; identify,
// which method made a ciphertext; and crack, a ciphertext broken without its table.
#pragma once

#include <cstdio>
#include <string_view>

#include "cli/loss_watch.h"
#include "cli/options.h"

namespace zolvar::cli {

// How often each character stands in INPUT beside its share in Russian, most
// frequent first, and the index of coincidence of characters, pairs and triples.
void Analyze(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);

// What crack takes for METHOD to have identify name it.
inline constexpr std::string_view kAutomatic = "auto";

// INPUT broken for METHOD (or the method identify names, for "auto"): the deciphered lines on out, the table written to
// --out, and on standard error the key (date-shift) and how sure the result is.
void CrackInput(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);

// Which method could have made INPUT: every method, the likeliest first, each
// with how well it fits and why; standard error names the first, or says why none
// is named (exit status 1 then).
void IdentifyInput(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);

}  // namespace zolvar::cli
