#include "core/failure.h"

#include "core/codec.h"

#include <charconv>
#include <clocale>
#include <cmath>

namespace zolvar {

Failure NotAnInteger(std::string_view value) {
    std::string text = "'";
    text += value;
    text += "' is not a valid integer value";
    return Failure(std::move(text));
}

Failure CannotCreateFile(std::string_view path, std::string_view reason) {
    std::string text = "Cannot create file \"";
    text += path;
    text += "\". ";
    text += reason;
    return Failure(std::move(text));
}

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

long long GroupCount(long long n, long long d) {
    if (n % d != 0) throw NotAnInteger(FormatQuotient(n, d));
    return n / d;
}

std::string ErrorBoxText(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '.') out += '.';
    return out;
}

}  // namespace zolvar
