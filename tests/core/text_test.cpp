#include <gtest/gtest.h>
#include "core/text.h"
TEST(Text, Placeholder) { EXPECT_EQ(zolvar::Copy("abc", 2, 5), "bc"); }
