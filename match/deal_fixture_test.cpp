/*
 * Checks the layout composeDeal produces for both leaders, the input that is refused, and how the
 * leader and arrangement getters follow the fixed deal. The deal is global state shared by the
 * tests, so each one must leave it cleared for those that expect none.
 */
#include "match/deal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

TEST(DealFixture, ComposedDealPutsEachPartAtItsDeckIndices) {
    // Steps of four from 1, 2 and 3 keep the three parts disjoint, and 49 and 50 lie above them
    // all.
    const std::vector<int> floor = {1, 5, 9, 13, 17, 21, 25, 29};
    const std::vector<int> mine = {2, 6, 10, 14, 18, 22, 26, 30, 34, 38};
    const std::vector<int> theirs = {3, 7, 11, 15, 19, 23, 27, 31, 35, 39};
    for (int leader : {0, 1}) {
        const std::vector<int> d = composeDeal(floor, mine, theirs, {49, 50}, leader);
        const std::vector<int>& first = leader == 0 ? theirs : mine;  // dealt first
        const std::vector<int>& second = leader == 0 ? mine : theirs;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d[k], floor[k]);
            EXPECT_EQ(d[14 + k], floor[4 + k]);
        }
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(d[4 + k], first[k]);
            EXPECT_EQ(d[9 + k], second[k]);
            EXPECT_EQ(d[18 + k], first[5 + k]);
            EXPECT_EQ(d[23 + k], second[5 + k]);
        }
        EXPECT_EQ(d[28], 49);
        EXPECT_EQ(d[29], 50);
        // The rest of the deck: the unused cards in ascending order.
        EXPECT_TRUE(std::is_sorted(d.begin() + 30, d.end()));
        // Sorting a copy and comparing it with 1 to 50 proves that no card is lost or doubled.
        std::vector<int> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(50);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all);
        EXPECT_NO_THROW(setFixedDeal(d));
        clearFixedDeal();
    }
}

TEST(DealFixture, RefusesAnythingButEachCardOnce) {
    EXPECT_THROW(composeDeal({1, 1}, {}, {}, {}), std::invalid_argument);
    EXPECT_THROW(composeDeal({51}, {}, {}, {}), std::invalid_argument);
    EXPECT_THROW(composeDeal({1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}, {}), std::invalid_argument);
    std::vector<int> d = composeDeal({}, {}, {}, {});
    // With no parts given the deal is 1 to 50 in order, so this doubles 12 and drops 11. The size
    // stays 50, which leaves the duplicate check to refuse it.
    d[10] = d[11];
    EXPECT_THROW(setFixedDeal(d), std::invalid_argument);
    EXPECT_THROW(setFixedDeal({1, 2, 3}), std::invalid_argument);
    // Neither refused deal may have been stored.
    EXPECT_FALSE(hasFixedDeal());
}

TEST(DealFixture, ArrangementsAndLeaderFollowTheFixedDeal) {
    EXPECT_TRUE(levelArrangementsEnabled());
    EXPECT_EQ(fixedLeader(), -1);
    {
        FixedDealScope scope(composeDeal({}, {}, {}, {}), 1);
        EXPECT_TRUE(hasFixedDeal());
        EXPECT_FALSE(levelArrangementsEnabled());
        EXPECT_EQ(fixedLeader(), 1);
        // Turned on inside the scope so that the checks after it also show the destructor
        // resetting this switch.
        setFixedDealArrangements(true);
        EXPECT_TRUE(levelArrangementsEnabled());
    }
    EXPECT_FALSE(hasFixedDeal());
    EXPECT_TRUE(levelArrangementsEnabled());
    EXPECT_EQ(fixedLeader(), -1);
}
