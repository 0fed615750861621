#include "core/picket.h"

#include "core/text.h"

namespace zolvar {

void KodirINTo(std::string_view s, std::string& out) {
    const std::size_t n = s.size();
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n; i += 2) out += s[i];
    for (std::size_t i = 1; i < n; i += 2) out += s[i];
}

void KodirOutTo(std::string_view s, std::string& out) {
    const std::size_t n = s.size();
    const std::size_t h = (n + 1) / 2;
    const std::size_t from = out.size();
    out.reserve(from + n);
    for (std::size_t i = 0; i < h; ++i) {
        out += s[i];
        if (h + i < n) out += s[h + i];
    }
    TrimTail(out, from);
}

std::string KodirIN(std::string_view line) {
    std::string out;
    KodirINTo(line, out);
    return out;
}

std::string KodirOut(std::string_view line) {
    std::string out;
    KodirOutTo(line, out);
    return out;
}

}  // namespace zolvar
