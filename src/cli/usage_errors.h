// The companion tool's own messages, which its catalogue translates: the usage
// errors, reported with the usage lines and exit status 2, and the one reason it
// words itself. Every other message is in core/messages.h.
#pragma once

#include <string>
#include <string_view>

#include "model/methods.h"

namespace zolvar::cli {

// A command line the tool cannot run. Reported with the usage lines, exit status 2.
struct UsageError {
    std::string text;
};

namespace usage {

UsageError NoCommand();
UsageError UnknownCommand(std::string_view command);
UsageError UnknownOption(std::string_view option);
UsageError UnknownMethod(std::string_view method);
UsageError NoTable(const MethodInfo& method);  // a table file for a method without a table
UsageError NeedsValue(std::string_view option);
UsageError GivenTwice(std::string_view option);
UsageError KeyNotDigits();
UsageError SecondsNotANumber();
UsageError SeedNotANumber();
UsageError NeedsFile(std::string_view command);
UsageError NeedsMethod(std::string_view command);
UsageError TooManyArguments();
// An option the command's usage line lacks, or one it cannot run without; the
// option as the usage lines spell it, translated here.
UsageError TakesNo(std::string_view command, const char* option);
UsageError Needs(std::string_view command, const char* option);

}  // namespace usage

// Why a table file given with --table is not read when it is no regular file.
const char* NotARegularFile();

}  // namespace zolvar::cli
