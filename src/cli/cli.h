// zolvar-cli: encipher, decipher, print default tables, save and open ciphertext
// files from the command line, over the same windowless core as the windows.
#pragma once

#include <cstdio>

namespace zolvar::cli {

// Exit status: 0 success, 1 a failure or a message (text on err), 2 a usage error.
int Run(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace zolvar::cli
