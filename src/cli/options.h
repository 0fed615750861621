// The companion tool's command line: the usage and help texts, what a command line
// gives (Options), and the usage errors found in it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/usage_errors.h"

namespace zolvar::cli {

// What a command line gives, each as given (UTF-8).
struct Options {
    std::string command;
    std::string method;                  // METHOD: a method code or list entry (every command but open)
    std::string file;                    // FILE: the ciphertext file (open)
    std::optional<std::string> table;    // --table FILE
    std::optional<std::string> key;      // --key DIGITS
    std::optional<std::string> base;     // --base NAME
    std::optional<std::string> out;      // --out FILE
    std::optional<std::string> seconds;  // --seconds N
    std::optional<std::string> seed;     // --seed N
    std::optional<std::string> crib;     // --crib TEXT
    std::optional<std::string> input;    // INPUT
    bool utf8 = false;                   // --utf8
    bool strict = false;                 // --strict
};

// What the word after the command names: a method, a file, or nothing (the
// command's only word is INPUT).
enum class Operand { Method, File, None };

// The options a command may or must be given.
enum class Option { Table, Key, Base, Out, Seconds, Seed, Crib, Utf8, Strict, Input };

class OptionSet {
public:
    constexpr OptionSet() = default;
    constexpr OptionSet(std::initializer_list<Option> options) {
        for (Option option : options) bits_ |= Bit(option);
    }
    constexpr bool Has(Option option) const { return (bits_ & Bit(option)) != 0; }

private:
    static constexpr unsigned Bit(Option option) { return 1u << static_cast<unsigned>(option); }
    unsigned bits_ = 0;
};

// --help or -h anywhere on the command line where an option may stand (not after
// "--", not as an option's value) asks for the help, whatever else is there.
bool AsksForHelp(const std::vector<std::string>& args);

// --version, where an option may stand, asks for the version, unless the help
// is asked for too.
bool AsksForVersion(const std::vector<std::string>& args);

// --list-methods, where an option may stand, asks for the method list, unless
// the help or the version is asked for too.
bool AsksForMethodList(const std::vector<std::string>& args);

// What --list-methods prints: a line for each method, in the drop-down list's
// order, its code and its list entry with a tab between. The completion reads it.
std::string MethodListText();

// --seconds's value: a positive number of seconds, digits with at most one
// decimal point; nullopt for anything else.
std::optional<double> SecondsIn(std::string_view text);

// --seed's value: a whole number from 0 to 4294967295, in decimal digits; nullopt
// for anything else.
std::optional<std::uint32_t> SeedIn(std::string_view text);

// What --version prints: the tool's name and version, one line.
std::string VersionText();

// What --help prints: the usage lines, then the help.
std::string HelpText();

// What a usage error prints on standard error: its text, then the usage lines.
std::string UsageErrorText(const UsageError& error);

// Reads the arguments after the program's name. operandOf tells what the word
// after a command names, nullopt for a command the tool does not know, which is
// reported before anything else about the command line's shape.
Options Parse(const std::vector<std::string>& args, std::optional<Operand> (*operandOf)(std::string_view command));

// A command takes only the options its usage line shows (accepted) and must be
// given the ones it cannot run without (needed). Refusals are reported first, in
// the order of the usage lines.
void CheckOptions(const Options& options, OptionSet accepted, OptionSet needed);

}  // namespace zolvar::cli
