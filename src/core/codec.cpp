#include "core/codec.h"

#include "core/codec_detail.h"
#include "core/codec_wide.h"
#include "core/lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zolvar {
namespace {

// Unicode of the bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

struct Reverse {
    // Cyrillic block U+0400..U+045F and the other scattered characters of the upper half.
    std::array<unsigned char, 0x60> cyrillic{};
    std::array<unsigned char, 0x100> latin1{};  // U+0080..U+00FF
    struct Entry {
        char16_t code;
        unsigned char byte;
    };
    std::array<Entry, 128> rest{};
    std::size_t restCount = 0;
};

const Reverse& ReverseTable() {
    static const Reverse table = [] {
        Reverse r;
        for (int i = 0; i < 128; ++i) {
            const char16_t u = kHigh[i];
            const auto b = static_cast<unsigned char>(0x80 + i);
            if (u >= 0x400 && u < 0x460)
                r.cyrillic[u - 0x400] = b;
            else if (u >= 0x80 && u < 0x100)
                r.latin1[u] = b;
            else
                r.rest[r.restCount++] = {u, b};
        }
        return r;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

char32_t UnicodeOfCp1251(unsigned char byte) { return byte < 0x80 ? byte : kHigh[byte - 0x80]; }

char Cp1251OfUnicode(char32_t u) {
    if (u < 0x80) return static_cast<char>(u);
    const Reverse& r = ReverseTable();
    unsigned char b = 0;
    if (u >= 0x400 && u < 0x460)
        b = r.cyrillic[u - 0x400];
    else if (u < 0x100)
        b = r.latin1[u];
    else
        for (std::size_t i = 0; i < r.restCount; ++i)
            if (r.rest[i].code == u) {
                b = r.rest[i].byte;
                break;
            }
    return b ? static_cast<char>(b) : '?';
}

std::size_t CountUpperHalf(std::string_view text) {
    if (detail::WideConversionsAllowed()) return detail::CountUpperHalfWide(text.data(), text.size());
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, text.data() + i, sizeof v);
        // Each byte's top bit moved to its bottom, and the eight summed by one multiply
        // (std::popcount is a library call on a processor not known to have it).
        count += static_cast<std::size_t>((((v >> 7) & 0x0101010101010101ULL) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < text.size(); ++i) count += static_cast<unsigned char>(text[i]) >> 7;
    return count;
}

bool IsAscii(std::string_view text) {
    // A few kilobytes at a time: text that is not ASCII mostly shows it early.
    constexpr std::size_t kPart = 4096;
    for (std::size_t i = 0; i < text.size(); i += kPart)
        if (CountUpperHalf(text.substr(i, kPart)) != 0) return false;
    return true;
}

std::string Utf8OfCharacter(char32_t code) {
    std::string out;
    AppendUtf8(out, code);
    return out;
}

std::string Utf8FromCp1251(std::string_view in) {
    std::string out;
    AppendAsUtf8(out, in);
    return out;
}

namespace {

// The UTF-8 of every byte of the upper half: at most three bytes, since every
// character of code page 1251 lies below U+10000.
struct Utf8OfByte {
    std::array<std::array<char, 4>, 128> bytes{};
    std::array<unsigned char, 128> length{};
    // The same for the wide loop.
    detail::Utf8Planes planes;
};

const Utf8OfByte& Utf8Table() {
    static const Utf8OfByte table = [] {
        Utf8OfByte t;
        for (std::size_t i = 0; i < 128; ++i) {
            const std::string s = Utf8OfCharacter(kHigh[i]);
            std::copy(s.begin(), s.end(), t.bytes[i].begin());
            t.length[i] = static_cast<unsigned char>(s.size());
            t.planes.lead[i] = s.size() == 2 ? static_cast<unsigned char>(s[0]) : 0;
            t.planes.second[i] = static_cast<unsigned char>(s[1]);
            t.planes.leadOfThree[i] = static_cast<unsigned char>(s[0]);
            t.planes.third[i] = s.size() == 3 ? static_cast<unsigned char>(s[2]) : 0;
        }
        return t;
    }();
    return table;
}

}  // namespace

namespace {

// Whether the eight bytes at p hold a CR.
inline bool HoldsCr(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return detail::BytesEqual(v, '\r') != 0;
}

// The room Utf8Of needs for in: the upper half's bytes take up to three each, and
// the wide loop stores past what it writes.
std::size_t Utf8Room(std::string_view in) { return in.size() + 2 * CountUpperHalf(in) + detail::kWideSpare; }

// Written through a pointer into Utf8Room(in): runs of characters of at most two
// bytes 64 at a time where the processor can, else ASCII eight bytes at a time, the
// upper half from a table, four bytes copied for each. With crLf, a CR before an LF
// is left out. Returns the bytes written.
template <bool CrLf>
std::size_t Utf8Of(std::string_view in, char* const out) {
    const Utf8OfByte& table = Utf8Table();
    char* to = out;
    const char* p = in.data();
    const char* const end = p + in.size();
    const bool wide = detail::WideConversionsAllowed();
    const char* tryWide = p;  // after a wide run stops, the next try waits a block
    while (p < end) {
        if (wide && p >= tryWide && end - p >= 65) {
            const detail::Converted c =
                detail::Utf8RunsWide(p, static_cast<std::size_t>(end - p), to, table.planes, CrLf);
            p += c.read;
            to += c.written;
            tryWide = p + 64;
            continue;
        }
        if (end - p >= 8 && detail::EightAscii(p) && (!CrLf || !HoldsCr(p))) {
            std::memcpy(to, p, 8);
            to += 8;
            p += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(*p++);
        if (b < 0x80) {
            *to = static_cast<char>(b);
            to += !CrLf || b != '\r' || p == end || *p != '\n';
        } else {
            std::memcpy(to, table.bytes[b - 0x80].data(), 4);
            to += table.length[b - 0x80];
        }
    }
    return static_cast<std::size_t>(to - out);
}

template <bool CrLf>
void AppendUtf8Of(std::string& out, std::string_view in) {
    const std::size_t from = out.size();
    // Sized by the upper half's bytes, so mostly ASCII text (a triplet ciphertext)
    // does not make room, and zero it, for three times its size.
    const std::size_t room = Utf8Room(in);
    detail::ReserveFor(out, room);
    out.resize(from + room);
    out.resize(from + Utf8Of<CrLf>(in, out.data() + from));
}

}  // namespace

void AppendAsUtf8(std::string& out, std::string_view in) { AppendUtf8Of<false>(out, in); }

void AppendLinesAsUtf8(std::string& out, std::string_view in) { AppendUtf8Of<true>(out, in); }

std::string_view LinesAsUtf8(std::string_view cp1251, std::string& scratch) {
    // Every byte of 1251 is at most three in UTF-8.
    const std::size_t room = 3 * cp1251.size() + detail::kWideSpare;
    if (scratch.size() < room) scratch.resize(room);
    return std::string_view(scratch.data(), Utf8Of<true>(cp1251, scratch.data()));
}

std::optional<char32_t> NextCharacter(std::string_view in, std::size_t& i) {
    const std::size_t n = in.size();
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Length and payload of the sequence.
    std::size_t len = 0;
    char32_t u = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        u = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        u = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        u = b & 0x07;
    }
    bool ok = len != 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
        const auto cb = static_cast<unsigned char>(in[i + k]);
        if ((cb & 0xC0) != 0x80)
            ok = false;
        else
            u = (u << 6) | (cb & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((len == 3 && u < 0x800) || (len == 4 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF)))
        ok = false;
    if (!ok) {
        ++i;
        while (i < n && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80) ++i;
        return std::nullopt;
    }
    i += len;
    return u;
}

std::string Cp1251FromUtf8(std::string_view in) {
    std::string out;
    AppendAsCp1251(out, in);
    return out;
}

void AppendAsCp1251(std::string& out, std::string_view in) {
    detail::ReserveFor(out, in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        // Anything malformed is one '?'.
        const std::optional<char32_t> u = NextCharacter(in, i);
        out += u ? Cp1251OfUnicode(*u) : '?';
    }
}

std::size_t CutCharacterAt(std::string_view text) {
    std::size_t inside = 0;  // continuation bytes at the end
    while (inside < 3 && inside < text.size() &&
           (static_cast<unsigned char>(text[text.size() - 1 - inside]) & 0xC0) == 0x80)
        ++inside;
    if (inside == text.size()) return text.size();
    const auto lead = static_cast<unsigned char>(text[text.size() - 1 - inside]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > inside + 1 ? text.size() - 1 - inside : text.size();
}

std::optional<char32_t> FirstWithoutCp1251(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<char32_t> u = NextCharacter(utf8, i);
        if (!u) return U'\xFFFD';
        if (*u != U'?' && Cp1251OfUnicode(*u) == '?') return *u;
    }
    return std::nullopt;
}

}  // namespace zolvar
