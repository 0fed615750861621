// The translate command behind "Перевод ": every source line through the chosen
// cipher, one result line per source line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/methods.h"
#include "core/cipher_tables.h"
#include "core/failure.h"

namespace zolvar {

struct TranslateResult {
    std::vector<std::string> lines;  // the result pane's lines, in source order
    std::optional<Failure> failure;  // set when a line failed; lines holds those before it
};

// methodText is the drop-down list's text as shown; it selects a method only
// when, trimmed, it equals an entry. No selection gives an empty result and no
// failure.
TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          const std::vector<std::string>& sourceLines);

}  // namespace zolvar
