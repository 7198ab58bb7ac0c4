#include "util/user_math.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/clock.h"

namespace {

// The same arithmetic for a chosen r, to pin the single-precision edge.
int limitFor(int a, int b, int r) {
    float v = (static_cast<float>(b) - static_cast<float>(a)) * static_cast<float>(r);
    v = v * 4.656612873077392578125e-10f;
    return static_cast<int>(v + static_cast<float>(a));
}

}  // namespace

TEST(UserMath, RandomLimitRangeAndTopValues) {
    std::srand(1234);
    for (int i = 0; i < 10000; ++i) {
        const int v = UserMath::randomLimit(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
    }
    std::srand(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(UserMath::randomLimit(5, 5), 5);
    // The float of the largest rand() values rounds up to 2^31, so b itself comes out.
    EXPECT_EQ(limitFor(0, 1, RAND_MAX), 1);
    EXPECT_EQ(limitFor(0, 1, RAND_MAX - 63), 1);
    EXPECT_EQ(limitFor(0, 1, RAND_MAX - 64), 0);
    EXPECT_EQ(limitFor(0, 10, 0), 0);
    EXPECT_EQ(limitFor(0, 100, RAND_MAX), 100);
}

TEST(UserMath, RandomIndexNeverReachesN) {
    std::srand(7);
    for (int i = 0; i < 20000; ++i) {
        const int v = UserMath::randomIndex(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}

TEST(UserMath, SeedFollowsTheInjectedClock) {
    eng::Clock::set([] { return int64_t{1700000000}; });
    UserMath::srnd();
    const int first = std::rand();
    UserMath::srnd();
    EXPECT_EQ(std::rand(), first);
    eng::Clock::set(nullptr);
}
