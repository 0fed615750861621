#include "cli/usage_errors.h"

#include "cli/language.h"
#include "core/codec.h"
#include "core/messages.h"

namespace zolvar::cli {
namespace usage {

namespace {

// A word of the user's echoed in an error: shown as a terminal can show it, and
// said to be no UTF-8 where it is not, as the warnings name such input.
UsageError Echoing(const char* text, std::string_view word) {
    std::string said = Tr(text, {messages::Showable(word)});
    std::size_t i = 0;
    while (i < word.size())
        if (!NextCharacter(word, i)) return {said + " (" + Tr("invalid UTF-8") + ")"};
    return {said};
}

}  // namespace

UsageError NoCommand() { return {Tr("no command")}; }
UsageError UnknownCommand(std::string_view command) { return Echoing(Translatable("unknown command '%s'"), command); }
UsageError UnknownOption(std::string_view option) { return Echoing(Translatable("unknown option %s"), option); }
UsageError UnknownMethod(std::string_view method) { return Echoing(Translatable("unknown method '%s'"), method); }

UsageError NoTable(const MethodInfo& method) {
    return {Tr("the method %s (%s) has no table", {method.code, Utf8FromCp1251(method.entry)})};
}

UsageError NeedsValue(std::string_view option) { return {Tr("%s needs a value", {option})}; }
UsageError GivenTwice(std::string_view option) { return {Tr("%s given twice", {option})}; }

UsageError KeyNotDigits() { return {Tr("--key takes decimal digits only, a date as DDMMYYYY such as 16122026")}; }

UsageError SecondsNotANumber() { return {Tr("--seconds takes a positive number of seconds, such as 10 or 0.5")}; }
UsageError SeedNotANumber() { return {Tr("--seed takes a whole number from 0 to 4294967295")}; }

UsageError NeedsFile(std::string_view command) { return {Tr("'%s' needs FILE", {command})}; }
UsageError NeedsMethod(std::string_view command) { return {Tr("'%s' needs METHOD", {command})}; }
UsageError TooManyArguments() { return {Tr("too many arguments")}; }

UsageError TakesNo(std::string_view command, const char* option) {
    return {Tr("'%s' takes no %s", {command, Tr(option)})};
}

UsageError Needs(std::string_view command, const char* option) { return {Tr("'%s' needs %s", {command, Tr(option)})}; }

}  // namespace usage

// The reason in the English message it goes into, as the system's reasons there are.
const char* NotARegularFile() { return "Not a regular file"; }

}  // namespace zolvar::cli
