#include "core/failure.h"

namespace zolvar {

std::string FailureText(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '.') out += '.';
    return out;
}

}  // namespace zolvar
