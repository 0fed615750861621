// zolvar-cli: encipher, decipher, print default tables, save and open ciphertext
// files from the command line, over the same windowless core as the windows.
#pragma once

#include <cstdio>

namespace zolvar::cli {

// Reads the command line, runs the command it names (see commands.h) and turns
// what stopped it into the exit status: 0 success, 1 a failure or a message (text
// on err), 2 a usage error (text and the usage lines on err).
int Run(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err);

// Gives each standard stream the caller closed a stand-in that refuses its
// direction (reads of input fail, writes of output fail, with "Bad file
// descriptor"). Without it the next file the tool opens would take the stream's
// number, to be read as the input or written with the output. Call it first.
void HoldClosedStandardStreams();

// Makes SIGINT and SIGTERM remove the temporary of a save under way before they
// end the tool as they would.
void RemoveTemporariesOnSignals();

// Closes the output after Run: a close that fails turns a success into a failure
// (status 1, reported on err). Returns the tool's exit status.
int CloseOutput(std::FILE* out, std::FILE* err, int status);

}  // namespace zolvar::cli
