#include "util/user_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/clock.h"
#include "util/random_stream.h"

namespace {

// The same arithmetic for a chosen r, to pin the single-precision edge.
int limitFor(int a, int b, int r) {
    float v = (static_cast<float>(b) - static_cast<float>(a)) * static_cast<float>(r);
    v = v * 4.656612873077392578125e-10f;
    return static_cast<int>(v + static_cast<float>(a));
}

}  // namespace

// Seeds are the game's replay names: these are the numbers glibc's rand() gives after srand,
// so saved seeds, transcripts and recorded hashes mean the same game as before.
TEST(RandomStream, GivesTheCLibrarySequenceForASeed) {
    struct Case {
        uint32_t seed;
        std::vector<int32_t> first;
        int32_t hundredThousandthAfter;  // the 100000th draw after the first five
    };
    const Case cases[] = {
        {0, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}, 1560208263},
        {1, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}, 1560208263},
        {7, {1045618677, 1863967299, 1272579899, 461085871, 21961325}, 985474889},
        {12345, {383100999, 858300821, 357768173, 455528251, 133005921}, 848737772},
        {2147483647u, {1065668062, 2142264300, 1066566375, 1064012770, 2141034222}, 1932872405},
        {2147483648u, {1336741213, 1210407648, 1447044896, 337392383, 82502902}, 1027533152},
        {3000000000u, {2058147116, 854483408, 922419988, 286396165, 2068523933}, 508522726},
        {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476}, 812921909},
    };
    for (const Case& c : cases) {
        RandomStream s(c.seed);
        for (int32_t want : c.first) EXPECT_EQ(s.next(), want) << "seed " << c.seed;
        int32_t last = 0;
        for (int i = 0; i < 100000; ++i) last = s.next();
        EXPECT_EQ(last, c.hundredThousandthAfter) << "seed " << c.seed;
    }
}

TEST(RandomStream, IsAValueThatReplaysFromACopy) {
    RandomStream a(99);
    for (int i = 0; i < 40; ++i) a.next();
    RandomStream b = a;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
    EXPECT_EQ(a, b);
    b.next();
    EXPECT_NE(a, b);
    a.seed(99);
    EXPECT_EQ(a, RandomStream(99));
}

TEST(UserMath, DrawsOnlyFromTheSessionStream) {
    UserMath::stream().seed(12345);
    RandomStream mine(12345);
    mine.next();  // a stream of one's own moves on its own
    EXPECT_EQ(UserMath::randomLimit(0, 2147483647), limitFor(0, 2147483647, 383100999));
    EXPECT_EQ(UserMath::stream().next(), 858300821);
    EXPECT_EQ(mine.next(), 858300821);
}

TEST(UserMath, RandomLimitRangeAndTopValues) {
    UserMath::stream().seed(1234);
    for (int i = 0; i < 10000; ++i) {
        const int v = UserMath::randomLimit(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
    }
    UserMath::stream().seed(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(UserMath::randomLimit(5, 5), 5);
    // The float of the largest draws rounds up to 2^31, so b itself comes out.
    const int top = RandomStream::kMax;
    EXPECT_EQ(limitFor(0, 1, top), 1);
    EXPECT_EQ(limitFor(0, 1, top - 63), 1);
    EXPECT_EQ(limitFor(0, 1, top - 64), 0);
    EXPECT_EQ(limitFor(0, 10, 0), 0);
    EXPECT_EQ(limitFor(0, 100, top), 100);
}

TEST(UserMath, RandomIndexNeverReachesN) {
    UserMath::stream().seed(7);
    for (int i = 0; i < 20000; ++i) {
        const int v = UserMath::randomIndex(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}

TEST(UserMath, SeedFollowsTheInjectedClockOrTheFixedSeed) {
    eng::Clock::set([] { return int64_t{1700000000}; });
    UserMath::srnd();
    EXPECT_EQ(UserMath::stream(), RandomStream(1700000000u));
    UserMath::fixSeed(7);
    UserMath::stream().next();
    UserMath::srnd();
    EXPECT_EQ(UserMath::stream(), RandomStream(7));
    UserMath::unfixSeed();
    UserMath::srnd();
    EXPECT_EQ(UserMath::stream(), RandomStream(1700000000u));
    eng::Clock::set(nullptr);
}

// A model with a stream of its own draws the same numbers as the session would from that seed,
// and the session's stream does not move.
TEST(UserMath, DrawFromLendsAStreamAndGivesTheSessionBack) {
    UserMath::stream().seed(7);
    const RandomStream sessionBefore = UserMath::stream();
    RandomStream own(12345), inner(1);
    {
        UserMath::DrawFrom scope(own);
        EXPECT_EQ(&UserMath::stream(), &own);
        EXPECT_EQ(UserMath::randomLimit(0, 2147483647), limitFor(0, 2147483647, 383100999));
        {
            UserMath::DrawFrom nested(inner);
            EXPECT_EQ(UserMath::stream().next(), 1804289383);
        }
        EXPECT_EQ(UserMath::stream().next(), 858300821);
    }
    EXPECT_EQ(UserMath::stream(), sessionBefore);
    {
        UserMath::DrawFrom scope(own);
        UserMath::fixSeed(3);  // seeding names the session's stream, never the lent one
        EXPECT_EQ(&UserMath::stream(), &own);
        UserMath::unfixSeed();
    }
    EXPECT_EQ(UserMath::stream(), RandomStream(3));
}
