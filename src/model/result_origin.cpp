#include "model/result_origin.h"

#include <functional>

namespace zolvar {

ResultOrigin OriginOf(const Workspace& ws, Method method, Direction direction, std::string_view text) {
    return {method, direction, TableFileLines(ws, method), std::hash<std::string_view>{}(text)};
}

bool WouldNotReopen(const Workspace& ws, const ResultOrigin& origin, Method method, std::string_view text) {
    if (std::hash<std::string_view>{}(text) != origin.textHash) return false;
    return origin.direction == Direction::OutOf || origin.method != method ||
           origin.table != TableFileLines(ws, method);
}

}  // namespace zolvar
