// Numbers written as the user's system writes them, and the whole-number check of
// the group ciphers' counts.
#pragma once

#include <string>
#include <string_view>

namespace zolvar {

// The quotient n / d in general format with at most 15 significant digits and the
// system's decimal separator: 10 / 3 gives "3.33333333333333", 5 / 2 gives "2.5".
std::string FormatQuotient(long long n, long long d);
std::string FormatQuotient(long long n, long long d, std::string_view separator);

// The decimal separator of the process's numeric locale.
std::string DecimalSeparator();

// Converts a whole number the way the routines that count groups do: writes n / d as
// a decimal and reads it back, failing with messages::NotAnInteger when it has a
// fraction.
[[noreturn]] void FailGroupCount(long long n, long long d);
inline long long GroupCount(long long n, long long d) {
    if (n % d != 0) [[unlikely]]
        FailGroupCount(n, d);
    return n / d;
}

}  // namespace zolvar
