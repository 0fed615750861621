#include "cli/cli.h"
namespace zolvar::cli {
int Run(int, char**, std::FILE*, std::FILE*, std::FILE*) { return 2; }
}
