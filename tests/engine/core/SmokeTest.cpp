/*
 * Calls one core function, declared by hand, to prove linking works.
 */
#include <gtest/gtest.h>

namespace engine {
int placeholderCore();
}

TEST(EngineCore, LinksAndRuns)
{
    EXPECT_EQ(engine::placeholderCore(), 0);
}
