// A scene replaced while everything in it is busy: actions, updates, timed calls and armature
// movements. Nothing of the old scene may call back afterwards, and all of it is freed (ASan).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/action.h"
#include "engine/armature.h"
#include "engine/director.h"
#include "engine/files.h"

using namespace eng;

namespace {

// Live Busy and CountedArmature objects: constructors add, destructors subtract, so 0 means all of
// them were freed.
int alive = 0;

// Asks for updates from its constructor. The counter belongs to the test, so it can still be read
// once the node is gone.
struct Busy : Node {
    int* updates;
    explicit Busy(int* u) : updates(u) {
        ++alive;
        scheduleUpdate();
    }
    ~Busy() override { --alive; }
    void update(float) override { ++*updates; }
};

struct CountedArmature : Armature {
    explicit CountedArmature(const std::string& n) : Armature(n) { ++alive; }
    ~CountedArmature() override { --alive; }
};

class LifetimeTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/gostop-life-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir / "anim");
        // The test refers to this armature as "life" and to its movement as "spin", so the names
        // must match.
        std::ofstream(dir / "anim" / "life.arm") << "armature life\n"
                                                    "movement spin 2.0 loop\n"
                                                    "layer anim/life/x.png\n"
                                                    "key 0 0 0 1 0 255\n"
                                                    "key 2 10 0 1 90 255\n";
        Files::shared().clearSearchPaths();
        Files::shared().addSearchPath(dir.string());
        // The cache is process-wide; clearing it keeps an entry from an earlier test from standing
        // in for the file just written.
        ArmatureCache::shared().clear();
        Director::shared().reset();
    }
    void TearDown() override {
        Director::shared().reset();
        // Follows the reset so that nodes whose release was deferred to the pool are freed too.
        drainPool();
        ArmatureCache::shared().clear();
        Files::shared().clearSearchPaths();
        std::filesystem::remove_all(dir);
    }
    static void frame() { Director::shared().frame(1.0 / 60); }
};

TEST_F(LifetimeTest, ReplacedBusySceneNeverCallsBackAndIsFreed) {
    int updates = 0, calls = 0, timed = 0, movementEvents = 0;
    auto* old = Scene::create();
    // Twenty nodes with one armature each give the 40 live objects asserted below.
    for (int i = 0; i < 20; ++i) {
        auto* n = make<Busy>(&updates);
        old->addChild(n);
        // A move of 0.05 s lasts about three frames, so the 30 frames below leave room for several
        // calls.
        n->runAction(
            act::forever(act::sequence({act::moveBy(0.05, {1, 0}), act::call([&] { ++calls; })})));
        n->schedule(
            "tick", [&](float) { ++timed; }, 0.02f);
        auto* arm = make<CountedArmature>("life");
        arm->setMovementCallback(
            [&](Armature*, MovementEvent, const std::string&) { ++movementEvents; });
        arm->play("spin");
        n->addChild(arm);
    }
    Director::shared().runWithScene(old);
    for (int i = 0; i < 30; ++i) frame();
    // Each kind of call-back must have run before the replacement, or the unchanged counters at
    // the end would prove nothing.
    ASSERT_GT(updates, 0);
    ASSERT_GT(calls, 0);
    ASSERT_GT(timed, 0);
    ASSERT_GT(movementEvents, 0);  // the Start events
    ASSERT_EQ(alive, 40);

    Director::shared().replaceScene(Scene::create());
    frame();  // the old scene still runs its phases, then leaves and is freed at the drain
    EXPECT_EQ(alive, 0);
    // Snapshots taken once the old scene is gone; 200 more frames, over three seconds, must leave
    // them as they are.
    const int u = updates, c = calls, t = timed, m = movementEvents;
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(updates, u);
    EXPECT_EQ(calls, c);
    EXPECT_EQ(timed, t);
    EXPECT_EQ(movementEvents, m);
    EXPECT_EQ(Director::shared().actions().size(), 0u);
}

TEST_F(LifetimeTest, CallBackReplacingTheSceneItRunsIn) {
    // Counts updates and also serves as a trap: the last call-back would set it to -1000, far
    // below what 60 frames of updates could make up.
    int after = 0;
    auto* old = Scene::create();
    auto* n = make<Busy>(&after);
    old->addChild(n);
    // The replacement falls at 0.1 s, about frame 6, and the last call would be due at 0.2 s,
    // about frame 12, well within the 60 frames run.
    n->runAction(act::sequence({act::delay(0.1),
                                act::call([] { Director::shared().replaceScene(Scene::create()); }),
                                act::delay(0.1), act::call([&] { after = -1000; })}));
    Director::shared().runWithScene(old);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(alive, 0);
    EXPECT_GT(after, 0);  // updates ran until the replacement; the later call-back never did
}

}  // namespace
