// What the translate command calls once per line: one cipher in one direction,
// with its lookups built once for all the lines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zolvar {

enum class Direction {
    Into,   // "в": encipher
    OutOf,  // "из": decipher
};

// Appends the result of one line to out (out may already hold earlier lines; a
// routine trims only what it appended). May throw Failure.
using LineRoutine = std::function<void(std::string_view line, std::string& out)>;

// A routine over lookups built once: every copy of the routine shares them, and
// apply(lookups, line, out) does one line.
template <typename Lookups, typename Apply>
LineRoutine SharedRoutine(Lookups lookups, Apply apply) {
    auto shared = std::make_shared<const Lookups>(std::move(lookups));
    return [shared, apply](std::string_view line, std::string& out) { apply(*shared, line, out); };
}

// What a routine makes of one line alone: the one-line forms of the ciphers
// (KodTriplet, DeKodGrek, ...), which build their lookups for that line only.
inline std::string OneLine(const LineRoutine& routine, std::string_view line) {
    std::string out;
    routine(line, out);
    return out;
}

}  // namespace zolvar
