// The translate command behind "Перевод ": every source line through the chosen
// cipher, one result line per source line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/cipher_tables.h"
#include "core/failure.h"
#include "core/losses.h"
#include "core/progress.h"
#include "model/methods.h"

namespace zolvar {

struct TranslateResult {
    std::string text;                // the result pane's text: the lines, '\n' between them
    std::size_t lines = 0;           // how many lines text holds, in source order
    std::optional<Failure> failure;  // set when a line failed; text holds those before it
    // The source characters the cipher could not carry, in the lines it did.
    Losses lost;
    bool leftOut = false;    // they were left out rather than replaced
    bool cancelled = false;  // the progress said stop: text holds the lines done before
};

// The characters of text (lines counted from firstLine) that the routine of
// method and direction cannot carry, added to lost.
void FindLosses(std::string_view text, const ByteSet& uncarried, std::size_t firstLine, Losses& lost);

// methodText is the drop-down list's text as shown; it selects a method only
// when, trimmed, it equals an entry. sourceText is the source pane's text, cut into
// lines as ForEachPaneLine cuts it. No selection gives an empty result and no
// failure. The lines are read in place and written into one text: nothing is kept
// per line.
// progress, when given, hears the source bytes done every few tens of kilobytes.
TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          std::string_view sourceText, const Progress& progress = {});

}  // namespace zolvar
