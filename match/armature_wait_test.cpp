#include "match/armature_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/armature.h"
#include "engine/director.h"
#include "engine/testing/driver.h"
#include "engine/widgets.h"

using namespace eng;

namespace {

class ArmatureWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ArmatureCache::shared().loadFrom("waittest",
                                         "armature waittest\n"
                                         "movement short 0.5 once\n"
                                         "movement spin 1 loop\n"
                                         "movement long 60 once\n");
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        d.frames(1);
    }
    void TearDown() override { ArmatureCache::shared().clear(); }

    // An armature in the scene whose waited-for end is logged with the frame time.
    Armature* start(const std::string& movement) {
        Armature* a = Armature::create("waittest");
        scene->addChild(a);
        armatureWait::onEnd(a, [this](Armature*, MovementEvent ev, const std::string& m) {
            if (ev != MovementEvent::Start) ends.push_back({m, d.time() - t0});
        });
        a->play(movement);
        t0 = d.time();
        return a;
    }

    struct End {
        std::string movement;
        double after;
    };
    eng::testing::Driver d;
    Scene* scene = nullptr;
    std::vector<End> ends;
    double t0 = 0;
};

TEST_F(ArmatureWaitTest, AnEndedMovementCallsOnceAndTheDeadlineStaysQuiet) {
    start("short");
    d.advance(8);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].movement, "short");
    EXPECT_NEAR(ends[0].after, 0.5, 0.05);
}

TEST_F(ArmatureWaitTest, ALoopReportsItsFirstLoopOnly) {
    start("spin");
    d.advance(8);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].after, 1.0, 0.05);
}

// A movement that would outlast the deadline (a broken animation) ends the wait at 5 s, once;
// its real end later is dropped.
TEST_F(ArmatureWaitTest, TheDeadlineEndsAHangingWaitOnce) {
    start("long");
    d.advance(4.9);
    EXPECT_TRUE(ends.empty());
    d.advance(70);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].movement, "long");
    EXPECT_NEAR(ends[0].after, armatureWait::kDeadline, 0.05);
}

TEST_F(ArmatureWaitTest, RemovingTheArmatureCancelsTheDeadline) {
    Armature* a = start("long");
    d.advance(1);
    a->removeFromParent();
    d.advance(6);
    EXPECT_TRUE(ends.empty());
}

// An unknown movement completes on the next frame: the wait ends at once.
TEST_F(ArmatureWaitTest, AMissingMovementEndsAtOnce) {
    start("nope");
    d.advance(6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(ends[0].after, 0.1);
}

}  // namespace
