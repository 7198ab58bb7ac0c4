/*
 * Plays the match's quit dialog through a launched game: start a match, press the back key, tap a
 * button found by its tag, then check money, flags, sound and scene. The forfeit hangs on a random
 * draw, so the shared stream is seeded to force either outcome. One test leaves the match, the
 * other cancels.
 */
#include <gtest/gtest.h>

#include "match/game_run.h"
#include "scenes/main_scene.h"
#include "test_support/game_fixture.h"
#include "ui/change_scene.h"
#include "util/user_math.h"

using eng::Director;

namespace {

// A seed whose first draw of randomLimit(0, 10) is (or is not) 7.
unsigned seedDrawing(bool seven) {
    // Tries seeds upwards from 1 and leaves the stream already advanced, so the caller must seed
    // again with the result.
    for (unsigned s = 1;; ++s) {
        UserMath::stream().seed(s);
        if ((UserMath::randomLimit(0, 10) == 7) == seven) return s;
    }
}

gameRun* enterMatch(GameFixture& f) {
    f.launch();
    Director::shared().replaceScene(ChangeScene<gameRun>::scene());
    // The new scene needs some frames before its layer can be looked up.
    f.d().frames(3);
    return runningLayer<gameRun>();
}

}  // namespace

TEST(ExitLayer, LeavingAMatchForfeitsThirtyPercentOnADrawOfSeven) {
    struct Case {
        bool seven;
        // For 12345, 0.3 of the purse is 3703.5; the integer part 3703 is taken, leaving 8642.
        int64_t before, after;
    } cases[] = {
        {true, 10000, 7000},
        {true, 1, 1},  // the forfeited integer part of 0.3 is 0
        {true, 12345, 12345 - 3703},
        {false, 10000, 10000},
    };
    for (const Case& c : cases) {
        GameFixture f;
        gameRun* g = enterMatch(f);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(isINGAME);
        GUM_MY = c.before;
        f.d().key(6);
        ASSERT_TRUE(isExit);
        eng::Node* leave = g->exitLayer->dialogPanel->getChildByTag(11);
        ASSERT_NE(leave, nullptr);
        // Drops earlier sounds, so music found below must come from leaving.
        f.d().clearAudio();
        // Seeded right before the tap, so the forfeit takes the first draw.
        UserMath::stream().seed(seedDrawing(c.seven));
        EXPECT_TRUE(f.d().tap(leave));
        EXPECT_EQ(GUM_MY, c.after) << c.before;
        // GUM_MY was set in memory only. Without a 7 nothing is saved on leaving, so the store
        // still holds its earlier 50000.
        EXPECT_EQ(f.d().store().getDouble("MYGUM", -1),
                  c.seven ? static_cast<double>(c.after) : 50000.0);
        EXPECT_FALSE(isExit);
        EXPECT_FALSE(isINGAME);
        // The menu music starts: the match state was left before asking for it.
        bool music = false;
        for (const auto& e : f.d().audio())
            if (e.op == "playMusic" && e.file == "bgm/bgm_main.mp3" && e.loop) music = true;
        EXPECT_TRUE(music);
        ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    }
}

TEST(ExitLayer, CancelClosesTheMatchFormAndTheTextKeepsItsLineBreaks) {
    GameFixture f;
    gameRun* g = enterMatch(f);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->exitLayer->localZOrder(), 29000);  // above the table and its dialogs
    f.d().key(6);
    // Tag 5 is the body label's, given in buildFrame.
    auto* body = dynamic_cast<eng::Label*>(g->exitLayer->dialogPanel->getChildByTag(5));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->string().find("|n"), std::string::npos);
    EXPECT_EQ(body->style().hAlign, eng::HAlign::Center);  // its lines centred, not ragged
    // The dialog's panel swallows touches behind it.
    EXPECT_EQ(Director::shared().widgetAt({20, 20}), g->exitLayer->dialogPanel);
    eng::Node* cancel = g->exitLayer->dialogPanel->getChildByTag(10);
    EXPECT_TRUE(f.d().tap(cancel));
    EXPECT_FALSE(isExit);
    EXPECT_FALSE(g->exitLayer->isOpen());
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
    // Cancelling must leave the match running, unlike the confirm button.
    EXPECT_TRUE(isINGAME);
}
