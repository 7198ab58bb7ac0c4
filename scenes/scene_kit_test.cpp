/*
 * Checks the cooldown rule at its boundaries and the single report of a movement's end, using real
 * scene frames stepped by the test driver.
 */
#include "scenes/scene_kit.h"

#include <gtest/gtest.h>

#include "engine/testing/driver.h"

using namespace eng;

namespace {

TEST(SceneKit, CooldownCountsAStampInTheFutureAsOver) {
    struct Case {
        int64_t now, stamp;
        bool over;
    };
    // 400 and 401 sit on either side of the 600 s limit; 1001 and the stamp ten years ahead take
    // the branch for future stamps.
    for (const Case& c :
         {Case{1000, 400, true}, Case{1000, 401, false}, Case{1000, 1000, false},
          Case{1000, 1001, true}, Case{1000, 1000 + 86400 * 3650, true}, Case{1000, 0, true}})
        EXPECT_EQ(kit::cooledDown(c.now, c.stamp, 600), c.over) << c.now << " " << c.stamp;
}

// A movement that ends calls back once (the 5 s timer then does nothing); one that never ends
// (a loop) calls back once at 5 s.
TEST(SceneKit, MovementEndIsReportedOnceEitherWay) {
    eng::testing::Driver d;
    Director::shared().setDesignSize(1136, 640);
    Scene* s = Scene::create();
    Director::shared().runWithScene(s);
    for (bool loop : {false, true}) {
        Armature* a = Armature::create("shop");
        s->addChild(a);
        a->play("ani_shop2", 0.5, loop ? 1 : 0);
        int calls = 0;
        double at = -1;
        kit::onMovementEnd(a, s, loop ? "looping" : "once", [&] {
            ++calls;
            at = d.time();
        });
        const double start = d.time();
        // Six seconds outlast the 5 s timeout, so a second call from the timer would show up in
        // the count of the movement that ended by itself.
        d.advance(6);
        EXPECT_EQ(calls, 1) << loop;
        if (loop)
            EXPECT_NEAR(at - start, 5.0, 0.05);
        else
            EXPECT_LT(at - start, 1.0);
    }
}

}  // namespace
