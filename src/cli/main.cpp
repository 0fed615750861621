// zolvar-cli: the companion command-line tool over the windowless core.
#include <cstdio>

#include "cli/cli.h"

int main(int argc, char** argv) {
    return zolvar::cli::Run(argc, argv, stdin, stdout, stderr);
}
