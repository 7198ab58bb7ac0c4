/*
 * Plays through the shop as a player would, tapping widgets found by tag and posting video
 * outcomes by hand, then checks the global counters, the saved values, the toast and the music.
 * The fake clock moves the cooldowns while the driver moves frame time, so a test that waits for
 * an unlock may need both. Restarting the game checks that purchases and stamps come back from the
 * store.
 */
#include "scenes/shop_lay.h"

#include <gtest/gtest.h>

#include "bridge/rez_native.h"
#include "scenes/main_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

// The shop pointer belongs to the scene now open, so after a restart a test must call reopen
// before it uses s, page or dialog again.
struct ShopFixture : ::testing::Test {
    GameFixture f;
    scenetest::FakeClock clock;
    shopLay* s = nullptr;
    void SetUp() override {
        f.launch();
        s = scenetest::open<shopLay>(f);
    }
    // Tags come from buildPage: 11 is the money video, 333 the item video, 12 the way back and 60
    // to 62 the packages.
    Widget* page(int tag) { return static_cast<Widget*>(s->mainPanel->getChildByTag(tag)); }
    // Looked up afresh on each call, because every new dialog replaces the panel's children. Tag
    // 20 is the watch or OK button, 21 is No and 2 is the X.
    Widget* dialog(int tag) { return static_cast<Widget*>(s->dialogPanel->getChildByTag(tag)); }
    void reopen() { s = scenetest::open<shopLay>(f); }
    // Taps only when a toast is showing, since the same tap without one would land on the shop
    // page.
    void dismissToast() {
        if (!scenetest::toastText(f.d(), s->toast).empty()) f.d().tapAt({10, 630});
    }
};

TEST_F(ShopFixture, EachPackageGrantsItsItemsWhenConfirmed) {
    struct Case {
        int bar;
        int question;
        int back, other;  // added to GBACKVIEW, GOTHVIEW
    };
    for (const Case& c : {Case{60, 1504, 20, 0}, Case{61, 1505, 0, 20}, Case{62, 1004, 99, 99}}) {
        // Taken inside the loop because the grants add up: the third package starts from what the
        // first two left.
        const int back = GBACKVIEW, other = GOTHVIEW;
        ASSERT_TRUE(f.d().tap(page(c.bar))) << c.bar;
        ASSERT_NE(f.d().findByText(kit::lines(c.question)), nullptr);
        EXPECT_EQ(f.d().findByText(kit::lines(c.question))->style().hAlign, HAlign::Center);
        // No changes nothing.
        ASSERT_TRUE(f.d().tap(dialog(21)));
        EXPECT_FALSE(s->dialogPanel->isVisible());
        EXPECT_EQ(s->selectedPackage, -1);
        EXPECT_EQ(GBACKVIEW, back);

        ASSERT_TRUE(f.d().tap(page(c.bar)));
        // The Yes tag follows the package: bar 62 gives 999 + 62 - 60 = 1001.
        ASSERT_TRUE(f.d().tap(dialog(999 + c.bar - 60)));
        EXPECT_EQ(s->selectedPackage, c.bar - 60);
        EXPECT_EQ(GBACKVIEW, back + c.back);
        EXPECT_EQ(GOTHVIEW, other + c.other);
        // The default of -1 tells a value that was not saved from a counter saved as 0.
        EXPECT_EQ(f.d().store().getInt("BVIEW", -1), back + c.back);
        EXPECT_EQ(f.d().store().getInt("OVIEW", -1), other + c.other);
        EXPECT_NE(f.d().findByText(scenetest::text(1009)), nullptr);
        ASSERT_TRUE(f.d().tap(dialog(20)));
        EXPECT_FALSE(s->dialogPanel->isVisible());
    }
    // The counters are kept across a restart.
    const int back = GBACKVIEW, other = GOTHVIEW;
    f.d().restart();
    resetProcessGlobals();
    f.launch();
    EXPECT_EQ(GBACKVIEW, back);
    EXPECT_EQ(GOTHVIEW, other);
}

TEST_F(ShopFixture, MoneyVideoPaysAndCoolsDownAcrossARestart) {
    // Five percent of nothing is 0, so this checks the 5,000 minimum.
    GUM_MY = 0;
    ASSERT_TRUE(f.d().tap(page(11)));
    EXPECT_NE(f.d().findByText("5000원을 드립니다!"), nullptr);
    ASSERT_TRUE(f.d().tap(dialog(20)));
    EXPECT_FALSE(scenetest::musicPlaying());
    RezNative::postOutcome(1, 200, "");
    // Longer than the 0.1 s that answerVideo waits before it pays.
    f.d().advance(0.15);
    EXPECT_EQ(GUM_MY, 5000);
    EXPECT_EQ(f.d().store().getDouble("MYGUM", 0), 5000.0);
    EXPECT_EQ(scenetest::toastText(f.d(), s->toast), "5000원을 받았습니다!");
    EXPECT_FALSE(scenetest::musicPlaying());  // a reward does not restart the music
    EXPECT_FALSE(f.d().isTouchable(page(11)));
    EXPECT_TRUE(f.d().isTouchable(page(333)) || !scenetest::toastText(f.d(), s->toast).empty());

    f.d().restart();
    resetProcessGlobals();
    f.launch();
    // One second short of the cooldown, so the newly opened shop must still start locked.
    scenetest::FakeClock::now += TIME_24 - 1;
    reopen();
    EXPECT_TRUE(s->moneyVideoLocked);
    EXPECT_EQ(page(11)->opacity(), 100);
    EXPECT_FALSE(s->itemVideoLocked);
    scenetest::FakeClock::now += 1;
    // The clock has just supplied the missing second, but the open shop notices only at its next
    // poll, and that needs 20 s of frames.
    f.d().advance(20.05);
    EXPECT_FALSE(s->moneyVideoLocked);
    EXPECT_TRUE(f.d().isTouchable(page(11)));
}

TEST_F(ShopFixture, ItemVideoGivesOnePeekAndCoolsDownOnItsOwn) {
    // The sum is compared because the single item may land in either counter, as the two accepted
    // toasts below show.
    const int before = GBACKVIEW + GOTHVIEW;
    ASSERT_TRUE(f.d().tap(page(333)));
    EXPECT_NE(f.d().findByText(scenetest::text(1624)), nullptr);
    ASSERT_TRUE(f.d().tap(dialog(20)));
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.15);
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, before + 1);
    const std::string said = scenetest::toastText(f.d(), s->toast);
    EXPECT_TRUE(said == scenetest::text(1625) || said == scenetest::text(1626)) << said;
    EXPECT_EQ(f.d().store().getInt64("DTIME", 0), scenetest::FakeClock::now);
    EXPECT_TRUE(s->itemVideoLocked);
    EXPECT_FALSE(s->moneyVideoLocked);  // the money video is still on offer
    dismissToast();
    EXPECT_TRUE(f.d().isTouchable(page(11)));
    EXPECT_FALSE(f.d().isTouchable(page(333)));

    // Kept across a restart, and over once TIME_D has passed.
    const int kept = GBACKVIEW + GOTHVIEW;
    f.d().restart();
    resetProcessGlobals();
    f.launch();
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, kept);
    scenetest::FakeClock::now += TIME_D - 1;
    reopen();
    EXPECT_TRUE(s->itemVideoLocked);
    EXPECT_FALSE(f.d().isTouchable(page(333)));
    scenetest::FakeClock::now += 1;
    // Opening the shop again takes the check in init, so no poll has to be waited for here.
    reopen();
    EXPECT_FALSE(s->itemVideoLocked);
    EXPECT_TRUE(f.d().isTouchable(page(333)));
}

// While one video plays neither offer asks for another, so the video watched pays its own reward.
TEST_F(ShopFixture, OneVideoAtATimeAndItPaysWhatItWasFor) {
    // Large enough for the five percent to beat the minimum: the expected 50,000 could not be
    // mistaken for the flat 5,000.
    GUM_MY = 1'000'000;
    const int items = GBACKVIEW + GOTHVIEW;
    f.d().clearAudio();
    ASSERT_TRUE(f.d().tap(page(11)));
    EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3"));  // the offers open silently
    ASSERT_TRUE(f.d().tap(dialog(20)));            // the money video
    // Closing the offer leaves the request open, which is what makes the next request a refused
    // one.
    ASSERT_TRUE(f.d().tap(dialog(2)));             // its offer closed while it plays
    ASSERT_TRUE(f.d().tap(page(333)));
    f.d().clearAudio();
    ASSERT_TRUE(f.d().tap(dialog(20)));  // the item video: not asked for now
    // The silence shows that startVideo returned before its sound, and so before it could change
    // videoKind.
    EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3"));
    EXPECT_EQ(s->videoKind, 0);
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.15);
    EXPECT_EQ(GUM_MY, 1'050'000);
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, items);
    EXPECT_TRUE(s->moneyVideoLocked);
    EXPECT_FALSE(s->itemVideoLocked);
}

TEST_F(ShopFixture, OutcomesOtherThanCompletedPayNothing) {
    struct Case {
        int type;
        const char* message;
        bool music;
        std::string toast;
    };
    // Type 0 toasts text 1001 and leaves the music off, 2 only brings the music back, and 5 stands
    // for the default branch, which also toasts the message it was sent.
    for (const Case& c : {Case{0, "", false, scenetest::text(1001)}, Case{2, "", true, ""},
                          Case{5, "no network", true, "no network"}}) {
        dismissToast();
        // Starts each case in silence, so music heard at the end must have been started by the
        // outcome.
        Sound::stopBGM();
        const int64_t money = GUM_MY;
        ASSERT_TRUE(f.d().tap(page(11)));
        ASSERT_TRUE(f.d().tap(dialog(20)));
        RezNative::postOutcome(c.type, 0, c.message);
        f.d().advance(0.15);
        EXPECT_EQ(GUM_MY, money) << c.type;
        EXPECT_EQ(scenetest::musicPlaying(), c.music) << c.type;
        EXPECT_EQ(scenetest::toastText(f.d(), s->toast), c.toast) << c.type;
        EXPECT_FALSE(s->moneyVideoLocked);
    }
    // Nothing asked for: nothing happens.
    dismissToast();
    // The last request has been answered by now, so even a completed video must be ignored.
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.2);
    EXPECT_FALSE(s->moneyVideoLocked);
}

TEST_F(ShopFixture, BackLeadsToTheMenu) {
    ASSERT_TRUE(f.d().tap(page(12)));
    EXPECT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
}

// On the desktop Escape is the only way back: it closes the open offer first, then leaves.
TEST_F(ShopFixture, BackKeyClosesTheOpenOfferThenLeadsToTheMenu) {
    ASSERT_TRUE(f.d().tap(page(11)));  // the money video's offer
    ASSERT_TRUE(s->dialogPanel->isVisible());
    f.d().key(6);
    f.d().frames(1);
    EXPECT_FALSE(s->dialogPanel->isVisible());
    // Still the same layer, so the first key press closed the offer without leaving the shop.
    EXPECT_EQ(runningLayer<shopLay>(), s);
    f.d().key(6);
    EXPECT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
}

}  // namespace
