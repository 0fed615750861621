#include "core/codec.h"

#include "core/codec_detail.h"
#include "core/codec_wide.h"
#include "core/plain_forms.h"

#include <array>
#include <cstring>
#include <optional>

namespace zolvar {

std::optional<char> Cp1251OfTextCharacter(char32_t code) {
    const char b = Cp1251OfUnicode(code);
    if (b != '?' || code == U'?') return b;
    const std::string_view plain = PlainFormOf(code);
    // Every plain form of a character 1251 lacks is one character.
    if (plain.size() == 1) return plain[0];
    return std::nullopt;
}

namespace {

// The byte of each character the wide loop into code page 1251 takes, by the rule
// of Cp1251OfTextCharacter.
const detail::Cp1251Tables& TextTables() {
    static const detail::Cp1251Tables tables = [] {
        detail::Cp1251Tables t;
        const auto byteOf = [](char32_t u) -> unsigned char {
            const std::optional<char> c = Cp1251OfTextCharacter(u);
            return c ? static_cast<unsigned char>(*c) : 0;
        };
        for (char32_t i = 0; i < 128; ++i) t.cyrillic[i] = byteOf(0x400 + i);
        for (char32_t i = 0; i < 64; ++i) t.latin1[i] = byteOf(0x80 + i);
        // Bits 6 and 7 of the index are the second byte's bits 1 and 2.
        for (char32_t i = 0; i < 256; ++i) t.punctuation[i] = byteOf(0x2000 + ((i >> 6) << 7) + (i & 0x3F));
        return t;
    }();
    return tables;
}

// AppendTextAsCp1251's conversion, written at out, which has room for
// in.size() + kWideSpare bytes; returns the bytes written.
std::size_t TextCp1251Of(std::string_view in, char* const out, Losses& lost, std::size_t line) {
    // Every character, and every malformed sequence, gives one byte, so the result
    // is never longer than the input: written through a pointer, then cut back.
    // Runs of ASCII, letters and punctuation go 64 bytes at a time where the
    // processor can; else ASCII goes eight bytes at a time, and the Cyrillic letters
    // (two bytes, led by 0xD0 or 0xD1) through a table; the rest character by
    // character.
    const detail::Cp1251Tables& tables = TextTables();
    const std::array<unsigned char, 128>& cyrillic = tables.cyrillic;
    char* to = out;
    std::size_t i = 0;
    const std::size_t n = in.size();
    const bool wide = detail::WideConversionsAllowed();
    std::size_t tryWide = 0;  // after a wide run stops, the next try waits a block
    while (i < n) {
        if (wide && i >= tryWide && n - i >= 66) {
            const detail::Converted c = detail::Cp1251RunsWide(in.data() + i, n - i, to, tables);
            i += c.read;
            to += c.written;
            tryWide = i + 64;
            continue;
        }
        if (n - i >= 8 && detail::EightAscii(in.data() + i)) {
            std::memcpy(to, in.data() + i, 8);
            to += 8;
            i += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            ++i;
            continue;
        }
        if ((b == 0xD0 || b == 0xD1) && i + 1 < n) {
            const auto c = static_cast<unsigned char>(in[i + 1]);
            if ((c & 0xC0) == 0x80) {
                if (const unsigned char byte = cyrillic[((b & 1u) << 6) | (c & 0x3Fu)]) {
                    *to++ = static_cast<char>(byte);
                    i += 2;
                    continue;
                }
            }
        }
        const std::optional<char32_t> u = NextCharacter(in, i);
        const std::optional<char> c = u ? Cp1251OfTextCharacter(*u) : std::nullopt;
        if (!c) lost.Add(u ? *u : Losses::kMalformed, line);
        *to++ = c ? *c : '?';
    }
    return static_cast<std::size_t>(to - out);
}

}  // namespace

void AppendTextAsCp1251(std::string& out, std::string_view in, Losses& lost, std::size_t line) {
    const std::size_t from = out.size();
    detail::ReserveFor(out, in.size() + detail::kWideSpare);
    out.resize(from + in.size() + detail::kWideSpare);
    out.resize(from + TextCp1251Of(in, out.data() + from, lost, line));
}

std::span<char> TextAsCp1251(std::string_view utf8, std::string& scratch, Losses& lost, std::size_t line) {
    if (scratch.size() < utf8.size() + detail::kWideSpare) scratch.resize(utf8.size() + detail::kWideSpare);
    return std::span<char>(scratch.data(), TextCp1251Of(utf8, scratch.data(), lost, line));
}

bool TurnsPlain(char32_t code) { return Cp1251OfUnicode(code) == '?' && !PlainFormOf(code).empty(); }

bool CountPlainForms(std::string_view utf8, Losses& lost, std::size_t line) {
    // Every such character is three bytes led by 0xE2, which Cyrillic text holds
    // only in its punctuation.
    bool any = false;
    for (std::size_t at = utf8.find('\xE2'); at != std::string_view::npos; at = utf8.find('\xE2', at)) {
        std::size_t next = at;
        const std::optional<char32_t> u = NextCharacter(utf8, next);
        if (u && TurnsPlain(*u)) {
            lost.Add(*u, line);
            any = true;
        }
        at = next;
    }
    return any;
}

}  // namespace zolvar
