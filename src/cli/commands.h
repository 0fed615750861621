// The companion tool's commands, in one table: each command's name, what the word
// after it names, the options it takes, and the routine that runs it.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/loss_watch.h"
#include "cli/options.h"
#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar::cli {

struct Command {
    std::string_view name;
    Operand operand;
    OptionSet accepts;  // the options its usage line shows
    OptionSet needs;    // the options it cannot run without
    // Writes the command's output to out and what its lines lost to report;
    // throws UsageError, Failure, Notice or LossStop.
    void (*run)(const Options& options, std::FILE* in, std::FILE* out, RunReport& report);
};

// In the order of the usage lines.
extern const std::array<Command, 8> kCommands;

// A method given by code or list entry, trimmed as the window trims its method
// list's text; an unknown one is a usage error.
const MethodInfo& MethodOf(const std::string& given);

// What encipher and decipher run, with the tables of ws in force: INPUT through
// the method's routine, written as it goes (crack deciphers through it too).
void TranslateStream(const Options& options, Workspace& ws, Direction direction, std::FILE* in, std::FILE* out,
                     RunReport& report);

// The command of that name; one the tool does not know is a usage error.
const Command& CommandNamed(std::string_view name);

// What the word after the command names; nullopt for a command the tool does not know.
std::optional<Operand> OperandOf(std::string_view name);

}  // namespace zolvar::cli
