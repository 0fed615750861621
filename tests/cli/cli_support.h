// Runs the companion tool in-process on a given standard input and collects
// what it writes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace zolvar::testing {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Drain(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

// A text as one word of a shell command, whatever it holds (a space, a quote):
// in single quotes, each quote of its own closed, escaped and opened again.
inline std::string ShellWord(std::string_view text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

#ifdef ZOLVAR_CLI_PATH
// The built tool as a shell command runs it, wherever the build folder is.
inline const std::string kCli = ShellWord(ZOLVAR_CLI_PATH);
#endif

inline CliResult RunCli(std::vector<std::string> args, const std::string& input = "") {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    args.insert(args.begin(), "zolvar-cli");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    CliResult r;
    r.status = cli::Run(static_cast<int>(args.size()), argv.data(), in, out, err);
    std::fclose(in);
    r.out = Drain(out);
    r.err = Drain(err);
    return r;
}

}  // namespace zolvar::testing
