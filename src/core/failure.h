// The two ways a command stops with a text for the user, the core's only
// exceptions. Both carry the text, in code page 1251 like every core text, converted
// where it is shown; what differs is how it is shown. The texts themselves are in
// core/messages.h.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zolvar {

// What both carry.
class Stop : public std::runtime_error {
public:
    explicit Stop(std::string text) : std::runtime_error(text), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// An error: the windows show it in the error box and the companion tool prints it
// after its name, both as FailureText has it; the tool exits with status 1.
class Failure : public Stop {
public:
    using Stop::Stop;
};

// A message that stops a command without being an error: the windows show it in a
// plain message box (no icon, the text as it stands); the companion tool prints it
// and exits with status 1. Commands throw it; the general error handler and the
// companion tool catch it, each in one place.
class Notice : public Stop {
public:
    using Stop::Stop;
};

// How a failure is said, in the error box and by the companion tool: the text with
// a full stop appended unless it ends with one.
std::string FailureText(std::string_view text);

}  // namespace zolvar
