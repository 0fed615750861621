// Tests that run twice: on the 64-byte lookups (where the processor has them) and
// on the portable loops they are held to.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/wide_lookups.h"

namespace zolvar::testing {

class BothLookups : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { detail::AllowWideLookups(GetParam()); }
    void TearDown() override { detail::AllowWideLookups(true); }
};

// The two runs' names, for INSTANTIATE_TEST_SUITE_P(..., ::testing::Bool(), LookupsName).
inline std::string LookupsName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Portable"; }

}  // namespace zolvar::testing
