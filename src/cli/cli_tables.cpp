#include "cli/cli_tables.h"

namespace zolvar::cli {

void PrepareTables(CipherTables&, Method, const std::optional<std::string>&, const std::optional<std::string>&) {}

std::vector<std::string> DefaultTableFile(Method, const std::optional<std::string>&) { return {}; }

}  // namespace zolvar::cli
