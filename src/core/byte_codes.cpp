#include "core/byte_codes.h"

namespace zolvar {

void AppendByteCodes(const ByteCodeTable& table, std::string_view line, std::string& out) {
    const std::size_t from = out.size();
    const std::size_t n = line.size();
    // One spare byte: every code is stored as four bytes, its count included, and
    // the pointer moves on by the count, so the next code overwrites what lies past
    // the characters. Four characters a step keep the loop's own work small.
    out.resize(from + 3 * n + 1);
    char* p = out.data() + from;
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    // One four-byte store, the code's bytes in memory order.
    const auto put = [&p](std::uint32_t v) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::memcpy(p, bytes, 4);
        p += v >> 24;
    };
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t a = table[s[i]], b = table[s[i + 1]];
        const std::uint32_t c = table[s[i + 2]], d = table[s[i + 3]];
        put(a);
        put(b);
        put(c);
        put(d);
    }
    for (; i < n; ++i) put(table[s[i]]);
    out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace zolvar
