// What the translate command calls once per line: one cipher in one direction,
// with its lookups built once for all the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zolvar {

enum class Direction {
    Into,   // "в": encipher
    OutOf,  // "из": decipher
};

// Appends the result of one line to out (out may already hold earlier lines; a
// routine trims only what it appended). May throw Failure.
using LineRoutine = std::function<void(std::string_view line, std::string& out)>;

// What a routine makes of one line alone: the one-line forms of the ciphers
// (KodTriplet, DeKodGrek, ...), which build their lookups for that line only.
inline std::string OneLine(const LineRoutine& routine, std::string_view line) {
    std::string out;
    routine(line, out);
    return out;
}

}  // namespace zolvar
