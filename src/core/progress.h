// How far a long command has got, told as it goes, and the answer whether to go
// on: false stops the command where it is, as a failing line would.
#pragma once

#include <cstddef>
#include <functional>

namespace zolvar {

// Called now and then with the units done and the units in all (bytes, say); an
// empty Progress is never asked.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// What a command throws when its Progress said stop before it changed anything:
// no failure, nothing to report.
struct Cancelled {};

}  // namespace zolvar
