// zolvar-cli: the companion command-line tool over the windowless core.
#include <clocale>
#include <csignal>
#include <cstdio>

#include "cli/cli.h"
#include "cli/language.h"

int main(int argc, char** argv) {
    zolvar::cli::HoldClosedStandardStreams();
    // The system's conventions, its decimal separator in failure texts among them.
    std::setlocale(LC_ALL, "");
    // Its own texts (help, usage, usage errors) in the language of that locale.
    zolvar::cli::UseCataloguesBesideProgram();
    zolvar::cli::RemoveTemporariesOnSignals();
    // Past a file-size limit a write fails with its reason ("File too large"),
    // which is reported, instead of the signal ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = zolvar::cli::Run(argc, argv, stdin, stdout, stderr);
    return zolvar::cli::CloseOutput(stdout, stderr, status);
}
