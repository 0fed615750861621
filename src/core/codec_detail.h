// What the codec's two files share (codec.cpp, and codec_text.cpp for text that is
// to go through a cipher): how much room their loops make, and the ASCII test
// their portable loops take eight bytes at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zolvar::detail {

// Room the wide loops may store into past what they write.
inline constexpr std::size_t kWideSpare = 64;

// Room for `more` bytes, growing out as appending would: by at least half again, so
// that appending line after line costs no more than once per byte.
inline void ReserveFor(std::string& out, std::size_t more) {
    const std::size_t need = out.size() + more;
    if (need > out.capacity()) out.reserve(std::max(need, out.capacity() + out.capacity() / 2));
}

// Whether the eight bytes at p are all ASCII.
inline bool EightAscii(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return (v & 0x8080808080808080ULL) == 0;
}

}  // namespace zolvar::detail
