#include "cli/usage_errors.h"

#include "cli/language.h"
#include "core/codec.h"

namespace zolvar::cli {
namespace usage {

UsageError NoCommand() { return {Tr("no command")}; }
UsageError UnknownCommand(std::string_view command) { return {Tr("unknown command '%s'", {command})}; }
UsageError UnknownOption(std::string_view option) { return {Tr("unknown option %s", {option})}; }
UsageError UnknownMethod(std::string_view method) { return {Tr("unknown method '%s'", {method})}; }

UsageError NoTable(const MethodInfo& method) {
    return {Tr("the method %s (%s) has no table", {method.code, Utf8FromCp1251(method.entry)})};
}

UsageError NeedsValue(std::string_view option) { return {Tr("%s needs a value", {option})}; }
UsageError GivenTwice(std::string_view option) { return {Tr("%s given twice", {option})}; }

UsageError KeyNotDigits() { return {Tr("--key takes decimal digits only, a date as DDMMYYYY such as 16122026")}; }

UsageError SecondsNotANumber() { return {Tr("--seconds takes a positive number of seconds, such as 10 or 0.5")}; }

UsageError NeedsFile(std::string_view command) { return {Tr("'%s' needs FILE", {command})}; }
UsageError NeedsMethod(std::string_view command) { return {Tr("'%s' needs METHOD", {command})}; }
UsageError TooManyArguments() { return {Tr("too many arguments")}; }

UsageError TakesNo(std::string_view command, const char* option) {
    return {Tr("'%s' takes no %s", {command, Tr(option)})};
}

UsageError Needs(std::string_view command, const char* option) { return {Tr("'%s' needs %s", {command, Tr(option)})}; }

}  // namespace usage

const char* NotARegularFile() { return Tr("Not a regular file"); }

}  // namespace zolvar::cli
