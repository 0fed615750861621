// Small helpers the cipher tests share.
#pragma once

#include <functional>
#include <string>

#include "core/base_alphabet.h"
#include "core/failure.h"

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

// Alphabet entry i (1-based) as a one-character text.
inline std::string E(int i) { return std::string(1, kBaseAlphabet[static_cast<std::size_t>(i - 1)]); }

}  // namespace zolvar::testing
