// The workspace as "Вход" leaves it, for the windowless file tests.
#pragma once

#include <string>

#include "model/workspace.h"

namespace zolvar::testing {

inline Workspace EnteredWorkspace(const std::string& dateKey = "15122026") {
    Workspace ws;
    Enter(ws, dateKey);
    return ws;
}

}  // namespace zolvar::testing
