// Small helpers the tests share: what a command threw, alphabet entries, upper case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "core/text.h"

namespace zolvar::testing {

// The text of the failure f throws, or "(no failure)".
inline std::string FailureText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.text();
    }
    return "(no failure)";
}

// The text of the Notice f throws, or "(no notice)".
inline std::string NoticeText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Notice& e) {
        return e.text();
    }
    return "(no notice)";
}

// Alphabet entry i (1-based) as a one-character text.
inline std::string E(int i) { return std::string(1, kBaseAlphabet[static_cast<std::size_t>(i - 1)]); }

// The text with every letter raised, as UpperChar raises one.
inline std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperChar(c);
    return out;
}

}  // namespace zolvar::testing
