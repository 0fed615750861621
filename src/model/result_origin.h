// What made the result pane's text, so that "Сохранить в" can tell a result that
// would reopen to itself from one that would not: a deciphered text, or one made
// with another method or table than those now in force.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar {

struct ResultOrigin {
    Method method;
    Direction direction;
    std::vector<std::string> table;  // the method's table as its file holds it, as it was in force
    std::size_t textHash = 0;        // the result, to tell it from any edit of it
};

// The origin of text, just made by translating with method and direction.
ResultOrigin OriginOf(const Workspace& ws, Method method, Direction direction, std::string_view text);

// Whether text, saved as a ciphertext of method with the tables now in force,
// would reopen to something else: it is still exactly the result origin made, and
// that was made by deciphering, or with another method or table. A text the user
// typed or changed is the user's to save.
bool WouldNotReopen(const Workspace& ws, const ResultOrigin& origin, Method method, std::string_view text);

}  // namespace zolvar
