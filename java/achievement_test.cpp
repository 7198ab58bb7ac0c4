// The match's achievements as the game service sees them: a fixed deal played through real
// touches, and the Java half's stand-in (a real JVM) asked what it was told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge/java_half.h"
#include "bridge/service_ids.h"
#include "dialogs/button_tags.h"
#include "test_support/flow_table.h"
#include "test_support/match_fixture.h"

namespace {

// The steps an incremental achievement has received so far ("id = N" lines of the stand-in).
int steps(const char* id) {
    const std::string all =
        javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "steps.");
    const std::string key = std::string(id) + " = ";
    const auto at = all.find(key);
    return at == std::string::npos ? 0 : std::stoi(all.substr(at + key.size()));
}

bool unlocked(const char* id) {
    const std::string all =
        javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "ach.");
    return all.find(std::string(id) + " = unlocked") != std::string::npos;
}

void signIn(const std::string& dataDir, bool on) {
    std::string why;
    ASSERT_TRUE(javahalf::start(GOSTOP_JAVA_JAR, dataDir, &why)) << why;
    javahalf::useClassPath(GOSTOP_JAVA_JAR);
    javahalf::setProperty("kelvra.signedIn", on ? "true" : "false");
}

eng::Button* dialogButton(gameRun* g, int tag) {
    if (!g || !g->popup->dialogPanel) return nullptr;
    return dynamic_cast<eng::Button*>(g->popup->dialogPanel->getChildByTag(tag));
}

// Each case: a deal, the user's first card (0: none, the event comes by itself), and the one
// achievement that must have moved by one step (every other by none).
//   bomb:      12 of March on the floor, 9 10 11 in hand: playing 9 bombs.
//   ppuk:      1 of January on the floor, 2 played, 3 turned up: three of a month stuck.
//   kiss:      no March on the floor, 9 played on an empty place, 10 turned up onto it.
//   chongtong: all four of March dealt to the user: counted when the match finds it.
//   opponent's bomb: the opponent leads and bombs: nothing counts for the user.
TEST(MatchAchievements, EachEventOfTheUsersCountsOnceAndTheOpponentsNone) {
    struct Case {
        const char* name;
        std::vector<int> floor, mine, theirs, deckTop;
        int leader, play;
        const char* counted;  // null: nothing
    };
    const std::vector<int> quietFloor = {2, 6, 14, 18, 22, 26, 34, 38};
    const std::vector<int> theirHand = {3, 7, 15, 19, 23, 27, 35, 39, 41, 45};
    const Case cases[] = {
        {"bomb",
         {12, 2, 14, 18, 22, 26, 34, 38},
         {9, 10, 11, 1, 5, 13, 17, 21, 25, 29},
         theirHand,
         {30, 31},
         0,
         9,
         ServiceIds::kBombs},
        {"ppuk",
         {1, 6, 14, 18, 22, 26, 34, 38},
         {2, 9, 13, 17, 21, 25, 29, 33, 37, 41},
         {5, 7, 11, 15, 19, 23, 27, 30, 35, 39},
         {3},
         0,
         2,
         ServiceIds::kPpuks},
        {"kiss",
         quietFloor,
         {9, 1, 5, 13, 17, 21, 25, 29, 33, 37},
         theirHand,
         {10},
         0,
         9,
         ServiceIds::kKisses},
        {"chongtong",
         quietFloor,
         {9, 10, 11, 12, 1, 5, 13, 17, 21, 25},
         theirHand,
         {30},
         0,
         0,
         ServiceIds::kChongtongs},
        {"opponent's bomb",
         {12, 2, 14, 18, 22, 26, 34, 38},
         {1, 5, 13, 17, 21, 25, 3, 7, 15, 19},
         {9, 10, 11, 29, 33, 37, 41, 45, 31, 35},
         {47},
         1,
         0,
         nullptr},
    };
    const char* ids[] = {ServiceIds::kBombs, ServiceIds::kPpuks, ServiceIds::kKisses,
                         ServiceIds::kChongtongs, ServiceIds::kGoCalls};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        signIn(m.d().dataDir(), true);
        std::map<std::string, int> before;
        for (const char* id : ids) before[id] = steps(id);
        FixedDealScope deal(c.floor, c.mine, c.theirs, c.deckTop, c.leader);
        if (c.counted == ServiceIds::kChongtongs) {
            ASSERT_TRUE(m.enter(1));
            ASSERT_TRUE(
                m.waitUntil([&] { return m.d().isTouchable(dialogButton(m.game(), 100)); }, 30));
        } else {
            ASSERT_TRUE(m.start(1));
            ASSERT_TRUE(m.waitUserTurn(30));
            if (c.play) {
                ASSERT_TRUE(m.tapHandCard(c.play));
                // Until the user's turn comes back, or a dialog asks (a first ppuk is paid).
                ASSERT_TRUE(m.waitUntil(
                    [&] { return m.isUserTurn() || m.game()->popup->isDialogOpen(); }, 30));
            }
        }
        for (const char* id : ids)
            EXPECT_EQ(steps(id) - before[id], c.counted && std::string(id) == c.counted ? 1 : 0)
                << id;
        signIn(m.d().dataDir(), false);
    }
}

// Signed out, the same bomb tells the service nothing.
TEST(MatchAchievements, NothingIsToldWhenSignedOut) {
    MatchFixture m;
    signIn(m.d().dataDir(), false);
    const int before = steps(ServiceIds::kBombs);
    FixedDealScope deal({12, 2, 14, 18, 22, 26, 34, 38}, {9, 10, 11, 1, 5, 13, 17, 21, 25, 29},
                        {3, 7, 15, 19, 23, 27, 35, 39, 41, 45}, {30, 31}, 0);
    ASSERT_TRUE(m.start(1));
    ASSERT_TRUE(m.waitUserTurn(30));
    ASSERT_TRUE(m.tapHandCard(9));
    ASSERT_TRUE(m.waitUserTurn(30));
    EXPECT_EQ(HUN_My, 1);  // the bomb was played
    EXPECT_EQ(steps(ServiceIds::kBombs), before);
}

// A Go is one step of the Go achievement; the ninth Go of a round also unlocks the nine-Go
// one. The table holds three brights and the godori (8 points) before the user's fifth play
// ends, so the Go/Stop question comes; it is answered by touch.
TEST(MatchAchievements, EveryGoCountsAndTheNinthUnlocks) {
    for (int goesBefore : {0, 7, 8}) {
        SCOPED_TRACE(goesBefore);
        FlowTable t;
        ASSERT_TRUE(t.setUp());
        signIn(t.d().dataDir(), true);
        const int stepsBefore = steps(ServiceIds::kGoCalls);
        const bool wasUnlocked = unlocked(ServiceIds::kNineGo);
        gameRun* g = t.g;
        for (int n : {1, 9, 29}) t.toPile(g->myGwangPile, g->myGwangCount, n);
        for (int n : {5, 13, 30}) t.toPile(g->myTenPile, g->myTenCount, n);
        GO_My = goesBefore;
        g->myPlayCount = 4;
        g->aiPlayCount = 4;
        g->aiLayer->popupBusy = false;
        g->armQueue.clear();
        g->createAni_ArrageAndTurn();
        g->aiLayer->popupBusy = false;
        ASSERT_TRUE(
            t.waitUntil([&] { return t.d().isTouchable(dialogButton(g, buttonTag::Go)); }, 10));
        ASSERT_TRUE(t.d().tap(dialogButton(g, buttonTag::Go)));
        EXPECT_EQ(GO_My, goesBefore + 1);
        EXPECT_EQ(steps(ServiceIds::kGoCalls), stepsBefore + 1);
        // Unlocking is for good: once the ninth Go came, later rounds find it unlocked.
        EXPECT_EQ(unlocked(ServiceIds::kNineGo), wasUnlocked || goesBefore + 1 >= 9);
        if (goesBefore == 7) {
            EXPECT_FALSE(unlocked(ServiceIds::kNineGo));
        }
        signIn(t.d().dataDir(), false);
    }
}

}  // namespace
