// The translate command: every source line through the chosen cipher, one result
// line per source line. The method list and its codes live here too.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cipher_tables.h"
#include "core/failure.h"
#include "core/line_routine.h"

namespace zolvar {

enum class Method { Shkt, Trpl, Grkv, Shsd, Shvg, Knsh };

struct MethodInfo {
    Method method;
    std::string_view entry;  // the drop-down list's text, code page 1251
    std::string_view code;   // the code that names ciphertext and table files
};

// In the order of the drop-down list.
extern const std::array<MethodInfo, 6> kMethods;

const MethodInfo& InfoOf(Method method);
// The entry that equals text exactly (case significant); the caller trims.
const MethodInfo* MethodByEntry(std::string_view text);
const MethodInfo* MethodByCode(std::string_view code);

// The routine of one method and direction, its lookups built from the store now.
// The date-shift routines get the store's VigKey.
LineRoutine RoutineFor(CipherTables& tables, Method method, Direction direction);

struct TranslateResult {
    std::vector<std::string> lines;  // the result pane's lines, in source order
    std::optional<Failure> failure;  // set when a line failed; lines holds those before it
};

// The command behind "Перевод ": methodText is the drop-down list's text as shown;
// it selects a method only when, trimmed, it equals an entry. No selection gives
// an empty result and no failure.
TranslateResult Translate(CipherTables& tables, std::string_view methodText, Direction checked,
                          const std::vector<std::string>& sourceLines);

}  // namespace zolvar
