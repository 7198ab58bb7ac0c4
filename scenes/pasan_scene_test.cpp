/*
 * Checks the bankruptcy scene from its animation to the menu that follows. The fixture saves a
 * distinctive game state, so that starting over can be seen to wipe it and continuing to keep it.
 * Tests wait for the choices to become touchable, answer the question, then compare the stored
 * values and what the menu shows.
 */
#include "scenes/pasan_scene.h"

#include <gtest/gtest.h>

#include "scenes/main_scene.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

// Every value is saved as well as set, so the globals and the store agree before the scene opens.
struct PasanFixture : ::testing::Test {
    GameFixture f;
    pasanScene* p = nullptr;
    void SetUp() override {
        f.launch();
        GUM_MY = 0;
        UtilImage::saveMYGUM();
        // Gives the opponents 1, 2, 0, 1, 2, 0 and so on. Opponent 9 would get 0, so it is set to
        // 2 afterwards, which is worth two medals.
        for (int n = 1; n <= 9; ++n) *charPasanSlot(n) = n % 3;
        CH9_PSN = 2;
        UtilImage::savePASAN();
        UtilImage::setCharGumek(4, 777);
        UtilImage::saveCHARGUM();
        JUM_GUMEK = 400;
        UtilImage::saveJUM_GUM();
        // Must come before the scene opens, or the game-over sound would be erased too.
        f.d().clearAudio();
        p = scenetest::open<pasanScene>(f);
    }
    Widget* choice(int tag) { return static_cast<Widget*>(p->mainPanel->getChildByTag(tag)); }
    Widget* overlay(int tag) { return static_cast<Widget*>(p->overlayPanel->getChildByTag(tag)); }
    // Six seconds outlast the 5 s fallback, so this succeeds however the animation ends.
    void waitForChoices() {
        ASSERT_TRUE(f.d().runUntil([&] { return f.d().isTouchable(choice(10)); }, 6.0));
    }
};

TEST_F(PasanFixture, ChoicesStayInertUntilTheAnimationEnds) {
    EXPECT_TRUE(f.d().heard("fx/fx_gameover.mp3"));
    EXPECT_FALSE(scenetest::musicPlaying());
    EXPECT_FALSE(f.d().isShown(choice(10)));
    // Raw touches at the buttons' places show that a real finger there opens no question.
    f.d().tapAt(choice(10)->worldBoundingBox().center());
    f.d().tapAt(choice(11)->worldBoundingBox().center());
    EXPECT_FALSE(p->overlayPanel->isVisible());
    waitForChoices();
    EXPECT_TRUE(f.d().isTouchable(choice(11)));
}

TEST_F(PasanFixture, StartOverResetsTheLadder) {
    waitForChoices();
    ASSERT_TRUE(f.d().tap(choice(10)));
    ASSERT_NE(f.d().findByText("처음부터 다시 시작하시겠습니까?\n"), nullptr);  // "|n" broken
    ASSERT_TRUE(f.d().tap(overlay(100)));                                       // No
    EXPECT_FALSE(p->overlayPanel->isVisible());
    // No must leave the ladder as it was.
    EXPECT_EQ(CH9_PSN, 2);

    ASSERT_TRUE(f.d().tap(choice(10)));
    ASSERT_TRUE(f.d().tap(overlay(101)));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    EXPECT_TRUE(scenetest::musicPlaying());
    auto& st = f.d().store();
    EXPECT_EQ(st.getDouble("MYGUM", 0), 50000.0);
    EXPECT_EQ(st.getInt("JUMGUM", 0), 100);
    for (int n = 1; n <= 9; ++n) {
        // The default of -1 makes a missing key fail, rather than pass as 0.
        EXPECT_EQ(st.getInt("CHPSN" + std::to_string(n), -1), 0) << n;
        EXPECT_EQ(st.getInt64("CHGUM" + std::to_string(n), -1), UtilImage::getCharStartGum(n));
    }
    // The menu shows the fresh start: no medals, ladder score 0, only opponent 1 open.
    EXPECT_EQ(mainScene::ladderScore(), 0);
    EXPECT_TRUE(f.d().findAllByPicture("medal.png").empty());
    // The starting 50,000 is below the 100,000 that opponent 2 needs, so eight locks remain.
    EXPECT_EQ(f.d().findAllByPicture("lock.png").size(), 8u);
}

TEST_F(PasanFixture, ContinueGivesOneHundredThousandAndKeepsTheRest) {
    waitForChoices();
    ASSERT_TRUE(f.d().tap(choice(11)));
    EXPECT_NE(f.d().findByText(scenetest::text(829)), nullptr);
    ASSERT_TRUE(f.d().tap(overlay(101)));
    // Checked before the notice is confirmed: Yes alone grants and saves the money.
    EXPECT_EQ(GUM_MY, 100000);
    EXPECT_EQ(f.d().store().getDouble("MYGUM", 0), 100000.0);
    ASSERT_NE(f.d().findByText(scenetest::text(1009)), nullptr);
    ASSERT_TRUE(f.d().tap(overlay(20)));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    auto& st = f.d().store();
    EXPECT_EQ(st.getInt("CHPSN9", -1), 2);
    EXPECT_EQ(st.getInt("CHPSN1", -1), 1);
    EXPECT_EQ(st.getInt64("CHGUM4", -1), 777);
    EXPECT_EQ(st.getInt("JUMGUM", 0), 400);
    EXPECT_EQ(f.d().findAllByPicture("medal.png").size(), 2u);
}

// Time is checked on both sides of the limit: closed after 4.8 s, open by 5.1 s.
TEST(Pasan, AnAnimationThatNeverEndsStillOpensTheChoicesAfterFiveSeconds) {
    GameFixture f;
    f.launch();
    pasanScene* p = scenetest::open<pasanScene>(f);
    p->loser->play("ani_loser", -1, 1);  // looping: its end never comes
    auto* ini = static_cast<Widget*>(p->mainPanel->getChildByTag(10));
    f.d().advance(4.8);
    EXPECT_FALSE(f.d().isTouchable(ini));
    f.d().advance(0.3);
    EXPECT_TRUE(f.d().isTouchable(ini));
}

}  // namespace
