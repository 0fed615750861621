#include "core/numbers.h"

#include <charconv>
#include <clocale>

#include "core/codec.h"
#include "core/messages.h"

namespace zolvar {

std::string DecimalSeparator() {
    const std::lconv* lc = std::localeconv();
    const std::string separator = (lc && lc->decimal_point && *lc->decimal_point) ? lc->decimal_point : ".";
    // A separator of more than one byte is a UTF-8 locale's (U+066B, say); the
    // core's texts are code page 1251, which holds it or shows '?'.
    return separator.size() > 1 ? Cp1251FromUtf8(separator) : separator;
}

std::string FormatQuotient(long long n, long long d) { return FormatQuotient(n, d, DecimalSeparator()); }

std::string FormatQuotient(long long n, long long d, std::string_view sep) {
    const double q = static_cast<double>(n) / static_cast<double>(d);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, q, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    // Shown the way the system writes numbers: with its own decimal separator.
    if (sep != ".") {
        if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, sep);
    }
    return text;
}

void FailGroupCount(long long n, long long d) { throw messages::NotAnInteger(FormatQuotient(n, d)); }

}  // namespace zolvar
