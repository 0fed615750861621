// Texts the tests put together: a table's cells or rows as one string.
#pragma once

#include <string>

namespace zolvar::testing {

// Every text of texts, one after the other.
template <typename Texts>
std::string Joined(const Texts& texts) {
    std::string all;
    for (const auto& text : texts) all += text;
    return all;
}

}  // namespace zolvar::testing
