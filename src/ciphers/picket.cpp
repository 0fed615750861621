#include "ciphers/picket.h"

#include "ciphers/line_routine.h"
#include "core/text.h"

namespace zolvar {

// Both rails are written through plain indexed loops into space sized once: the
// compiler turns them into vector shuffles.
void KodirINTo(std::string_view s, std::string& out) {
    const std::size_t n = s.size();
    const std::size_t h = (n + 1) / 2;  // the odd rail; the even one has n - h
    const std::size_t from = out.size();
    out.resize(from + n);
    char* const odd = out.data() + from;
    char* const even = odd + h;
    const char* const src = s.data();
    for (std::size_t j = 0; j < n / 2; ++j) {
        odd[j] = src[2 * j];
        even[j] = src[2 * j + 1];
    }
    if (n % 2) odd[h - 1] = src[n - 1];
}

void KodirOutTo(std::string_view s, std::string& out) {
    const std::size_t n = s.size();
    const std::size_t h = (n + 1) / 2;
    const std::size_t from = out.size();
    out.resize(from + n);
    char* const dst = out.data() + from;
    const char* const upper = s.data();
    const char* const lower = upper + h;
    for (std::size_t j = 0; j < n / 2; ++j) {
        dst[2 * j] = upper[j];
        dst[2 * j + 1] = lower[j];
    }
    // An odd length leaves the upper rail's last character without a partner.
    if (n % 2) dst[n - 1] = upper[h - 1];
    TrimTail(out, from);
}

std::string KodirIN(std::string_view line) { return OneLine(KodirINTo, line); }

std::string KodirOut(std::string_view line) { return OneLine(KodirOutTo, line); }

}  // namespace zolvar
