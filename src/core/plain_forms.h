// Typography with a plain form in the alphabet: quotation marks, dashes, the
// ellipsis, apostrophes and the no-break and thin spaces. Ordinary Russian text is
// full of them and BaseAlphabet holds none, so a cipher enciphers each as its plain
// form rather than as the first character of its table. The one table of them.
#pragma once

#include <array>
#include <string_view>

namespace zolvar {

struct PlainForm {
    char32_t character;
    std::string_view plain;  // ASCII, so the same in code page 1251 and UTF-8
};

// « » „ “ ” ‟ ‹ › are '"'; — – ‒ ― − are '-'; … is "..."; ’ ‘ ‚ ‛ ′ are '\''; the
// no-break, figure, thin and narrow no-break spaces are ' '.
inline constexpr std::array<PlainForm, 23> kPlainForms = {{
    {U'\u00AB', "\""}, {U'\u00BB', "\""},  {U'\u201E', "\""}, {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u201F', "\""},
    {U'\u2039', "\""}, {U'\u203A', "\""},  {U'\u2014', "-"},  {U'\u2013', "-"},  {U'\u2012', "-"},  {U'\u2015', "-"},
    {U'\u2212', "-"},  {U'\u2026', "..."}, {U'\u2019', "'"},  {U'\u2018', "'"},  {U'\u201A', "'"},  {U'\u201B', "'"},
    {U'\u2032', "'"},  {U'\u00A0', " "},   {U'\u2007', " "},  {U'\u2009', " "},  {U'\u202F', " "},
}};

// The plain form of a character; empty when it has none.
std::string_view PlainFormOf(char32_t character);

// The plain form of a byte of code page 1251 (of the character it stands for);
// empty when it has none.
std::string_view PlainFormOfByte(char byte);

}  // namespace zolvar
