// Failure: the one exception type of the core. It carries the text the user sees;
// the application's error handler shows it in the error box, the companion tool
// prints it. Notice: the same for a plain message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zolvar {

class Failure : public std::runtime_error {
public:
    // text is in code page 1251, like every core text; it is converted where it is
    // shown (the error box, the companion tool's standard error).
    explicit Failure(std::string text) : std::runtime_error(text), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Notice: a message that stops a command without being an error. The windows show
// it in a plain message box (no icon, the text as it stands); the companion tool
// prints it and exits with status 1. Commands throw it; the general error handler
// and the companion tool catch it, each in one place.
class Notice : public std::runtime_error {
public:
    // text is in code page 1251, like a Failure's.
    explicit Notice(std::string text) : std::runtime_error(text), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// "'%s' is not a valid integer value": a text that was to be read as a whole number
// and is not one.
Failure NotAnInteger(std::string_view value);

// "Cannot create file "%s". %s": the path and the system's reason, both in code page 1251.
Failure CannotCreateFile(std::string_view path, std::string_view reason);

// The quotient n / d in general format with at most 15 significant digits and the
// system's decimal separator: 10 / 3 gives "3.33333333333333", 5 / 2 gives "2.5".
std::string FormatQuotient(long long n, long long d);
std::string FormatQuotient(long long n, long long d, std::string_view separator);

// The decimal separator of the process's numeric locale.
std::string DecimalSeparator();

// Converts a whole number the way the routines that count groups do: writes n / d as
// a decimal and reads it back, failing with NotAnInteger when it has a fraction.
long long GroupCount(long long n, long long d);

// What the error box shows: the text with a full stop appended unless it ends with one.
std::string ErrorBoxText(std::string_view text);

}  // namespace zolvar
