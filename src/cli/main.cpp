// zolvar-cli: the companion command-line tool over the windowless core.
#include <clocale>
#include <csignal>
#include <cstdio>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // The system's conventions, its decimal separator in failure texts among them.
    std::setlocale(LC_ALL, "");
    zolvar::cli::RemoveTemporariesOnSignals();
    // Past a file-size limit a write fails with its reason ("File too large"),
    // which is reported, instead of the signal ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = zolvar::cli::Run(argc, argv, stdin, stdout, stderr);
    return zolvar::cli::CloseOutput(stdout, stderr, status);
}
