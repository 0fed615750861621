// The one codec between code page 1251 (what the core and the files hold) and
// UTF-8 (what the terminal and the windows speak). Every byte of 1251 has its own
// character (0x98, unassigned in 1251, is U+0098), so any file survives a round trip.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/losses.h"

namespace zolvar {

std::string Utf8FromCp1251(std::string_view cp1251);

// A character with no form in code page 1251, and a malformed UTF-8 sequence,
// become '?'.
std::string Cp1251FromUtf8(std::string_view utf8);

// The same, appended to out: a loop over many lines reuses one string.
void AppendAsUtf8(std::string& out, std::string_view cp1251);
void AppendAsCp1251(std::string& out, std::string_view utf8);

// Lines each ended by CR LF, as the ciphers give them, appended as UTF-8 lines each
// ended by LF: every CR that comes before an LF is left out.
void AppendLinesAsUtf8(std::string& out, std::string_view cp1251);
// The same into scratch, which is only ever grown, so that a loop over chunks
// neither zeroes nor frees it; the result lies at its start. scratch grows to three
// times cp1251's size and 64 bytes, the longest result there can be: give it
// slices of a long text.
std::string_view LinesAsUtf8(std::string_view cp1251, std::string& scratch);

// Text that is to go through a cipher, from UTF-8: as AppendAsCp1251, but a
// character code page 1251 lacks becomes its plain form where it has one (the
// figure dash is '-'), and every character that still becomes '?', and every
// malformed sequence, is counted in lost as met on line `line`. Names and cells
// never come this way: two names must not become one file.
void AppendTextAsCp1251(std::string& out, std::string_view utf8, Losses& lost, std::size_t line);
// The same into scratch, as LinesAsUtf8 writes; the result may be changed in place.
std::span<char> TextAsCp1251(std::string_view utf8, std::string& scratch, Losses& lost, std::size_t line);

// Whether such text carries the character only as its plain form, code page 1251
// lacking it (‟ ‒ ― − ‛ ′, the thin spaces): where text is to come back as it
// stands (the picket fence, deciphering), that is a change.
bool TurnsPlain(char32_t code);

// Counts in lost, as met on line `line`, every character of the UTF-8 text that
// turns plain. Returns whether there was any.
bool CountPlainForms(std::string_view utf8, Losses& lost, std::size_t line);

// The byte that stands for one character of such text: its own in code page 1251,
// else its plain form's; nullopt when there is neither.
std::optional<char> Cp1251OfTextCharacter(char32_t code);

// The character of UTF-8 text that starts at in[i], moving i past it; nullopt for
// a malformed sequence, whose continuation bytes i then skips too.
std::optional<char32_t> NextCharacter(std::string_view in, std::size_t& i);

// Where the UTF-8 character that the end of text cuts through starts: text's size
// when none is cut. Bytes that cannot start a character are left as they are, for
// the conversion to count.
std::size_t CutCharacterAt(std::string_view utf8);

// The first character of the UTF-8 text that code page 1251 cannot hold (U+FFFD
// for a malformed sequence); nullopt when it can hold them all.
std::optional<char32_t> FirstWithoutCp1251(std::string_view utf8);

// The bytes of text of the upper half, 128 and above: in code page 1251 each is
// a character of two or three bytes in UTF-8.
std::size_t CountUpperHalf(std::string_view text);

// Whether text is ASCII alone: then it is the same in UTF-8 and code page 1251.
bool IsAscii(std::string_view text);

// One character in UTF-8, any code point.
std::string Utf8OfCharacter(char32_t code);

// The same conversions by code point, for toolkits that hand out UTF-16.
char32_t UnicodeOfCp1251(unsigned char byte);
char Cp1251OfUnicode(char32_t code);  // '?' when there is none

}  // namespace zolvar
