#include "core/byte_map.h"

#include <cstddef>

#include "core/text.h"

namespace zolvar {

ByteMap BuildByteMap(std::string_view lookup, std::string_view target) {
    std::array<std::size_t, 256> first{};  // 1-based first place in lookup, 0 when absent
    for (std::size_t i = lookup.size(); i > 0; --i) first[static_cast<unsigned char>(lookup[i - 1])] = i;
    ByteMap m;
    for (int b = 0; b < 256; ++b) {
        std::size_t p = first[static_cast<unsigned char>(LowerChar(static_cast<char>(b)))];
        if (p < 1) p = 1;
        if (p <= target.size()) {
            m.to[static_cast<std::size_t>(b)] = target[p - 1];
            m.count[static_cast<std::size_t>(b)] = 1;
        } else {
            m.total = false;
        }
    }
    return m;
}

}  // namespace zolvar
