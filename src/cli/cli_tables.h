// The tables the companion tool works with: the store as "Вход" leaves it, with
// the table of --table loaded the way the method's settings window loads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cipher_tables.h"
#include "core/translate.h"

namespace zolvar::cli {

// tableFile is a path as given on the command line; key is in code page 1251.
// Throws UsageError-like Failure for a table given to the picket fence.
void PrepareTables(CipherTables& tables, Method method, const std::optional<std::string>& tableFile,
                   const std::optional<std::string>& key);

// The lines of the table file the method's settings window saves right after start.
std::vector<std::string> DefaultTableFile(Method method, const std::optional<std::string>& key);

}  // namespace zolvar::cli
