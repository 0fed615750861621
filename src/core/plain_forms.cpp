#include "core/plain_forms.h"

#include "core/codec.h"

namespace zolvar {

std::string_view PlainFormOf(char32_t character) {
    for (const PlainForm& f : kPlainForms)
        if (f.character == character) return f.plain;
    return {};
}

std::string_view PlainFormOfByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    // The lower half is ASCII, which holds none of them.
    if (b < 0x80) return {};
    static const std::array<std::string_view, 128> high = [] {
        std::array<std::string_view, 128> t{};
        for (int i = 0; i < 128; ++i)
            t[static_cast<std::size_t>(i)] = PlainFormOf(UnicodeOfCp1251(static_cast<unsigned char>(0x80 + i)));
        return t;
    }();
    return high[b - 0x80];
}

}  // namespace zolvar
