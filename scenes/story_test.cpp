/*
 * Plays the prologue and the epilogue with simulated taps and frame time, and checks the box
 * texts, the number of taps, the saved mark and the scene that follows. Each test launches its own
 * GameFixture and then alternates between waiting for tapReady and tapping, because a tap during a
 * running step is dropped. The longer walks tap from inside the runUntil condition, which is
 * evaluated again as time advances.
 */
#include <gtest/gtest.h>

#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"

using namespace eng;

namespace {

// Reads the label buildStage put into box n; without one the result is an empty string, so a
// comparison fails instead of crashing.
std::string boxText(storyStage* s, int n) {
    auto* l = dynamic_cast<Label*>(s->box(n)->getChildByTag(1));
    return l ? l->string() : "";
}

TEST(Prologue, RunsItsTenStepsIgnoringTapsWhileBoxesMove) {
    GameFixture f;
    f.launch();
    prologScene* p = scenetest::open<prologScene>(f);
    EXPECT_EQ(boxText(p, 1), "아, 심심해...\n어디 화투 칠 사람 없나?");
    EXPECT_EQ(p->god, nullptr);
    f.d().tapAt({568, 320});
    EXPECT_FALSE(p->tapReady);
    f.d().tapAt({568, 320});  // ignored: the step is still running
    f.d().advance(0.3);
    f.d().tapAt({568, 320});
    // Only the first tap counted. talkStep stays 0 until the running step ends in ready(1), so the
    // two taps after it must leave no trace.
    EXPECT_EQ(p->talkStep, 0);
    ASSERT_TRUE(f.d().runUntil([&] { return p->tapReady; }, 2.0));
    EXPECT_EQ(p->talkStep, 1);
    EXPECT_EQ(boxText(p, 1), scenetest::text(901));

    // Walk to the god's departure and past it.
    ASSERT_TRUE(f.d().runUntil(
        [&] {
            // Stops tapping at step 9, so the state before the last tap can be checked below.
            if (p->tapReady && p->talkStep < 9) f.d().tapAt({568, 320});
            return p->talkStep == 9 && p->tapReady;
        },
        20.0));
    ASSERT_NE(p->god, nullptr);
    EXPECT_FALSE(p->god->isVisible());
    EXPECT_FALSE(p->me->isVisible());
    EXPECT_EQ(boxText(p, 1), scenetest::text(909));
    EXPECT_EQ(gProlog, 0);  // only the last tap marks it seen
    f.d().tapAt({568, 320});
    // A second tap right behind the last one must not upset the change to the main scene.
    f.d().tapAt({568, 320});
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}

TEST(Prologue, SeenOnceThenTheTitleGoesStraightToTheMenuAfterARestart) {
    GameFixture f;
    f.launch();
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<prologScene>() != nullptr; }, 1.0));
    // Ten taps, one for each of the steps 0 to 9.
    EXPECT_EQ(scenetest::tapThrough<prologScene>(f, 30), 10);

    f.d().restart();
    // With the globals reset as in a new process, only the saved mark can make the title skip the
    // prologue.
    resetProcessGlobals();
    f.launch();
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    f.d().frames(3);
    EXPECT_NE(runningLayer<mainScene>(), nullptr);
}

TEST(Epilogue, BothVariants) {
    struct Case {
        int psn9;
        bool medal;
        int first, last;
        int taps;
    };
    // The variant changes between 2 and 3 bankruptcies of opponent 9. Each line takes one tap:
    // 1600 to 1605 makes 6, 1610 to 1613 makes 4.
    for (const Case& c : {Case{1, true, 1600, 1605, 6}, Case{2, true, 1600, 1605, 6},
                          Case{3, false, 1610, 1613, 4}, Case{7, false, 1610, 1613, 4}}) {
        GameFixture f;
        f.launch();
        CH9_PSN = c.psn9;
        epilogScene* e = scenetest::open<epilogScene>(f);
        EXPECT_EQ(e->shortVariant, !c.medal);
        EXPECT_EQ(boxText(e, 3), kit::lines(c.first));
        f.d().clearAudio();
        bool sawMedal = false;
        std::string lastText;
        int taps = 0;
        ASSERT_TRUE(f.d().runUntil(
            [&] {
                if (auto* s = runningLayer<epilogScene>()) {
                    // Remembered here because the scene, and its medal with it, is no longer
                    // running when the checks come.
                    sawMedal = sawMedal || s->medal != nullptr;
                    if (s->tapReady) {
                        // The text is read before the tap moves the scene on; if several boxes are
                        // visible, the highest number wins.
                        for (int b = 1; b <= 3; ++b)
                            if (s->box(b)->isVisible()) lastText = boxText(s, b);
                        f.d().tapAt({568, 320});
                        ++taps;
                    }
                }
                return runningLayer<mainScene>() != nullptr;
            },
            30.0))
            << c.psn9;
        EXPECT_EQ(taps, c.taps) << c.psn9;
        EXPECT_EQ(sawMedal, c.medal) << c.psn9;
        EXPECT_EQ(f.d().heard("fx/fx_medal.mp3"), c.medal) << c.psn9;
        EXPECT_EQ(lastText, kit::lines(c.last)) << c.psn9;
        EXPECT_TRUE(scenetest::musicPlaying());
    }
}

}  // namespace
