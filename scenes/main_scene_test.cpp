/*
 * Drives the main menu through a game fixture that taps, advances time and records sounds, and
 * checks what the player sees, hears and is paid. Tests that need certain money or bankruptcy
 * counts set the globals after launch and before the menu is opened, then read the result from its
 * panels by child tag. The video tests share a fixture with a fake clock and play the provider
 * themselves by posting outcomes. One overlay panel serves both the opponent question and the
 * video offer, so its button tags mean different things in the two. The read-only save test runs
 * in a forked child, because it may have to give up root.
 */
#include "scenes/main_scene.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/app_delegate.h"
#include "bridge/rez_native.h"
#include "data/level_data.h"
#include "engine/store.h"
#include "match/game_run.h"
#include "scenes/conf_layer.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;
using scenetest::text;

namespace {

// Opponents count from 1 but their tags from 30, so opponent 1 is tag 30 and opponent 9 is tag 38.
// The cast is unchecked; a missing tag comes back as null.
Widget* box(mainScene* m, int k) {
    return static_cast<Widget*>(m->mainPanel->getChildByTag(30 + k - 1));
}

// Null when the tag is absent and also when the child is not a Button. Tag 20 is No in the
// opponent question but the accepting button in the video offer; tag 21 is the question's Yes.
Button* overlayButton(mainScene* m, int tag) {
    return dynamic_cast<Button*>(m->overlayPanel->getChildByTag(tag));
}

// The amounts sit on both sides of a threshold: 99,999 opens one opponent and 100,000 opens two,
// 2,999,999 opens five and 3,000,000 six, 49,999,999 eight and 50,000,000 nine.
TEST(MainMenu, OpponentsOpenByTheMoneyTheyNeed) {
    struct Case {
        int64_t money;
        int open;  // opponents 1..open are open
    };
    for (const Case& c :
         {Case{0, 1}, Case{50000, 1}, Case{99999, 1}, Case{100000, 2}, Case{2999999, 5},
          Case{3000000, 6}, Case{49999999, 8}, Case{50000000, 9}}) {
        GameFixture f;
        f.launch();
        GUM_MY = c.money;
        mainScene* m = scenetest::open<mainScene>(f);
        ASSERT_NE(m, nullptr);
        for (int k = 1; k <= 9; ++k) {
            const bool open = k <= c.open;
            Widget* b = box(m, k);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(f.d().isTouchable(b), open) << c.money << " opponent " << k;
            // A closed box differs in three ways that must agree: it refuses touches, carries a
            // lock picture as child 3, and shows child 1 dimmed to 100 of 255.
            EXPECT_EQ(b->getChildByTag(3) != nullptr, !open) << "lock picture " << k;
            EXPECT_EQ(static_cast<Node*>(b->getChildByTag(1))->opacity(), open ? 255 : 100);
        }
    }
}

TEST(MainMenu, GridPlacesNineBoxesInTwoRows) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    for (int k = 1; k <= 9; ++k) {
        // Five boxes in the upper row, four in the lower, with the column starting again at 0.
        // Opponent 6 gives j = 0, so x = 175.5 and y = 225; opponent 9 gives j = 3, so x = 766.5.
        const int j = k <= 5 ? k - 1 : k - 6;
        EXPECT_FLOAT_EQ(box(m, k)->position().x, 175.5f + 197 * j);
        EXPECT_FLOAT_EQ(box(m, k)->position().y, k <= 5 ? 425 : 225);
        EXPECT_EQ(box(m, k)->localZOrder(), 30 + k - 1);
    }
    EXPECT_NE(f.d().findByText(text(801)), nullptr);
    EXPECT_NE(f.d().findByText(text(819)), nullptr);  // opponent 9's condition, locked
}

// The level globals are written when the question opens, not when it is answered, so No leaves
// opponent 3 chosen. Code that reads PC_LEVEL or the PER_ values must not take them as proof that
// a match was agreed to.
TEST(MainMenu, QuestionSetsTheLevelEvenWhenAnsweredNo) {
    GameFixture f;
    f.launch();
    GUM_MY = 1'000'000;
    mainScene* m = scenetest::open<mainScene>(f);
    EXPECT_FALSE(m->overlayPanel->isVisible());
    ASSERT_TRUE(f.d().tap(box(m, 3)));
    EXPECT_TRUE(f.d().isShown(m->overlayPanel));
    EXPECT_NE(f.d().findByText(text(225)), nullptr);
    EXPECT_NE(f.d().findByText(kit::money(UtilImage::getCharGum(3))), nullptr);
    ASSERT_TRUE(f.d().tap(overlayButton(m, 20)));  // No
    // Closing means hidden, deaf to touches and emptied. With no children left, overlayButton
    // finds nothing until the overlay is filled again.
    EXPECT_FALSE(m->overlayPanel->isVisible());
    EXPECT_FALSE(m->overlayPanel->isTouchEnabled());
    EXPECT_EQ(m->overlayPanel->childCount(), 0u);

    LevelData* lv = LevelData::getInstance();
    EXPECT_EQ(PC_LEVEL, 3);
    EXPECT_EQ(CHAR_LEVEL, 3);
    EXPECT_EQ(PC_KIND, lv->getLevelType(3));
    EXPECT_EQ(PC_CHANGE, lv->getLevelChange(3));
    // The order here is the index order of getLevelValue, from 0 for PER_Gwang to 7 for PER_Zzok;
    // moving an entry breaks the pairing.
    const int per[8] = {PER_Gwang, PER_DblPee, PER_Miss, PER_Pee,
                        PER_Five,  PER_Ten,    PER_Not,  PER_Zzok};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(per[i], lv->getLevelValue(3, i)) << i;
    EXPECT_TRUE(f.d().isTouchable(box(m, 1)));  // the grid takes touches again
}

TEST(MainMenu, YesStartsTheMatchAgainstThatOpponent) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    ASSERT_TRUE(f.d().tap(box(m, 1)));
    // The tap on the box came before this, so the single touch sound counted below belongs to the
    // first Yes.
    f.d().clearAudio();
    ASSERT_TRUE(f.d().tap(overlayButton(m, 21)));
    // The results of these two taps are not asserted, because being refused is fine. The sound
    // count is what shows that neither ran a handler.
    f.d().tap(overlayButton(m, 21));  // a second Yes before the scene changes does nothing
    f.d().tap(box(m, 1));
    EXPECT_EQ(f.d().countHeard("fx/fx_touch.mp3"), 1);
    EXPECT_EQ(GUM_AI, UtilImage::getCharGum(1));
    EXPECT_TRUE(f.d().runUntil([] { return runningLayer<gameRun>() != nullptr; }, 1.0));
}

// The score is a sum multiplied by one more than the medals, and medals stop at three. With two
// bankruptcies of opponent 9 it is (200 + 10,000) * 3 = 30,600; with five it is (200 + 25,000) * 4
// = 100,800. The 200 comes from the two bankruptcies of opponent 1.
TEST(MainMenu, LadderScoreAndMedalsFollowTheLastOpponentsBankruptcies) {
    struct Case {
        int psn9;
        int medals;
        const char* face;
    };
    for (const Case& c : {Case{0, 0, "profile_me1.png"}, Case{1, 1, "profile_me2.png"},
                          Case{2, 2, "profile_me3.png"}, Case{3, 3, "profile_me4.png"},
                          Case{5, 3, "profile_me4.png"}}) {
        GameFixture f;
        f.launch();
        CH1_PSN = 2;
        CH9_PSN = c.psn9;
        mainScene* m = scenetest::open<mainScene>(f);
        EXPECT_EQ(static_cast<int>(f.d().findAllByPicture("medal.png").size()), c.medals) << c.psn9;
        EXPECT_NE(f.d().findByPicture(c.face), nullptr) << c.psn9;
        EXPECT_EQ(mainScene::ladderScore(), (200 + 5000 * c.psn9) * (1 + c.medals)) << c.psn9;
        // "나" sits higher when there are medals to show under it.
        const Node* me = f.d().findByText(text(1407));
        ASSERT_NE(me, nullptr);
        EXPECT_FLOAT_EQ(me->position().y,
                        m->infoPanel->contentSize().height / 2 + (c.medals ? 30 : 0));
    }
}

TEST(MainMenu, InfoPanelSlidesInWithMoneyAndStake) {
    GameFixture f;
    f.launch();
    GUM_MY = 123456789;
    mainScene* m = scenetest::open<mainScene>(f);
    // The panel is built below the screen edge and has reached its resting height of 60 by 0.7 s.
    // A test that reads its position earlier sees it on the way.
    EXPECT_FLOAT_EQ(m->infoPanel->position().y, -120);
    f.d().advance(0.7);
    EXPECT_FLOAT_EQ(m->infoPanel->position().y, 60);
    auto* money = dynamic_cast<Label*>(m->infoPanel->getChildByTag(2));
    ASSERT_NE(money, nullptr);
    // The digits are grouped by ten thousands, not thousands: 123456789 splits into 1, 2345 and
    // 6789.
    EXPECT_EQ(money->string(), "1억2345만6789원");
    auto* stake = dynamic_cast<Label*>(m->infoPanel->getChildByTag(3));
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->string(), "점당 100원");
}

// Five percent of 100,000 is exactly the 5,000 floor, and 100,020 is the first case above it with
// 5,001. Forty billion gives two billion, which still fits 32 bits, while a hundred billion gives
// five billion, which does not. Negative money gets the floor too.
TEST(MainMenu, RewardIsFivePercentAtLeastFiveThousandWithoutOverflow) {
    struct Case {
        int64_t money, reward;
    };
    for (const Case& c : {Case{0, 5000}, Case{40000, 5000}, Case{100000, 5000}, Case{100020, 5001},
                          Case{1000000, 50000}, Case{40'000'000'000LL, 2'000'000'000LL},
                          Case{100'000'000'000LL, 5'000'000'000LL}, Case{-5, 5000}})
        EXPECT_EQ(kit::videoReward(c.money), c.reward) << c.money;
}

// Starts each video test with no cooldown and 1,000,000 money, so the reward is 50,000 throughout.
struct VideoFixture : ::testing::Test {
    GameFixture f;
    scenetest::FakeClock clock;
    mainScene* m = nullptr;
    void SetUp() override {
        f.launch();
        // The stamp is cleared in the global and in the store, so neither copy can lock the button
        // when the menu opens.
        CTIME = 0;
        f.d().store().setInt64("CTIME", 0);
        GUM_MY = 1'000'000;
        m = scenetest::open<mainScene>(f);
    }
    // Opens the offer and accepts it, leaving a request pending; the caller has to post the
    // outcome. A failed ASSERT leaves this helper alone, and the calling test goes on.
    void watch() {
        // A touch takes a toast away, so one left from an earlier outcome is dismissed first and
        // the next tap is free for the button.
        if (!scenetest::toastText(f.d(), m->toast).empty()) f.d().tapAt({10, 630});  // dismiss
        ASSERT_TRUE(f.d().tap(m->feeButton));
        ASSERT_TRUE(f.d().tap(overlayButton(m, 20)));
    }
};

TEST_F(VideoFixture, CompletedVideoPaysOnceAndLocksTheButton) {
    EXPECT_FALSE(m->videoLocked);
    EXPECT_TRUE(f.d().isTouchable(m->feeButton));
    f.d().clearAudio();
    ASSERT_TRUE(f.d().tap(m->feeButton));
    EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3"));                   // the offer opens silently
    EXPECT_NE(f.d().findByText("5만0000원을 드립니다!"), nullptr);  // the offer shows the reward
    ASSERT_TRUE(f.d().tap(overlayButton(m, 20)));
    f.d().tap(overlayButton(m, 20));  // while the video plays, no second one is asked for
    EXPECT_EQ(f.d().countHeard("fx/fx_touch.mp3"), 1);
    EXPECT_FALSE(scenetest::musicPlaying());
    EXPECT_TRUE(m->overlayPanel->isVisible());  // the offer stays while the video runs

    RezNative::postOutcome(1, 200, "");
    EXPECT_FALSE(m->overlayPanel->isVisible());
    EXPECT_EQ(GUM_MY, 1'000'000);  // granted 0.1 s later
    f.d().advance(0.15);
    EXPECT_EQ(GUM_MY, 1'050'000);
    // The payment has to reach the store as well as GUM_MY, and the stamp saved beside it is the
    // moment the cooldown is counted from.
    EXPECT_EQ(f.d().store().getDouble("MYGUM", 0), 1'050'000.0);
    EXPECT_EQ(f.d().store().getInt64("CTIME", 0), scenetest::FakeClock::now);
    EXPECT_EQ(scenetest::toastText(f.d(), m->toast), "50000원을 받았습니다!");
    EXPECT_TRUE(m->videoLocked);
    EXPECT_FALSE(f.d().isTouchable(m->feeButton));
    EXPECT_EQ(m->feeButton->opacity(), 100);
    EXPECT_EQ(static_cast<Label*>(m->infoPanel->getChildByTag(2))->string(), "105만0000원");

    // A second outcome, with nothing asked for, grants nothing.
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.2);
    EXPECT_EQ(GUM_MY, 1'050'000);
}

// Outcome 0 shows text 1001 and leaves the music off, 2 closes the offer and brings the music
// back, and 3 brings it back and shows the message it carries. The money is checked once at the
// end, so it covers all three.
TEST_F(VideoFixture, OtherOutcomesGrantNothing) {
    watch();
    RezNative::postOutcome(0, 0, "");
    f.d().advance(0.15);
    EXPECT_EQ(scenetest::toastText(f.d(), m->toast), text(1001));
    EXPECT_FALSE(scenetest::musicPlaying());

    watch();
    RezNative::postOutcome(2, 0, "");
    f.d().advance(0.15);
    EXPECT_TRUE(scenetest::musicPlaying());
    EXPECT_FALSE(m->overlayPanel->isVisible());

    watch();
    RezNative::postOutcome(3, 500, "video failed");
    EXPECT_TRUE(scenetest::musicPlaying());
    EXPECT_EQ(scenetest::toastText(f.d(), m->toast), "video failed");
    f.d().advance(0.2);
    EXPECT_EQ(GUM_MY, 1'000'000);
    EXPECT_FALSE(m->videoLocked);
}

// A request the provider never answers frees the offer again, after 30 s or on the return to
// the foreground; an answer then pays once, however many arrive.
void unansweredThenFreed(VideoFixture& t, const std::function<void()>& free) {
    t.watch();
    t.f.d().clearAudio();
    // The tap lands on the button but must stay silent: the touch sound stands for a request being
    // made. That is why the sounds of watch() are cleared just before.
    ASSERT_TRUE(t.f.d().tap(overlayButton(t.m, 20)));
    EXPECT_FALSE(t.f.d().heard("fx/fx_touch.mp3")) << "still waiting for the answer";
    free();
    ASSERT_TRUE(t.f.d().tap(overlayButton(t.m, 20)));
    EXPECT_TRUE(t.f.d().heard("fx/fx_touch.mp3")) << "asked again";
    RezNative::postOutcome(1, 200, "");
    RezNative::postOutcome(1, 200, "");  // the first request's late answer
    // Long enough for the grants of both outcomes to have run, so a second payment would show in
    // the stored money.
    t.f.d().advance(0.3);
    EXPECT_EQ(t.f.d().store().getDouble("MYGUM", 0), 1'050'000.0);
    EXPECT_TRUE(t.m->videoLocked);
}

TEST_F(VideoFixture, AnUnansweredRequestFreesTheOfferAfterThirtySeconds) {
    unansweredThenFreed(*this, [this] {
        scenetest::FakeClock::steady += 29;
        scenetest::FakeClock::now += 86400;  // the wall clock jumping ahead counts for nothing
        // The refused tap at 29 s must not start the wait anew, since one more second is enough to
        // free the offer.
        f.d().clearAudio();
        f.d().tap(overlayButton(m, 20));
        EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3")) << "29 s is not long enough";
        scenetest::FakeClock::steady += 1;
    });
}

TEST_F(VideoFixture, AWallClockSetBackDoesNotKeepTheOfferBlocked) {
    unansweredThenFreed(*this, [] {
        scenetest::FakeClock::now -= 86400;
        scenetest::FakeClock::steady += 30;
    });
}

// The fake clock is not moved here, so the return to the foreground frees the offer by itself and
// not through the 30 s limit.
TEST_F(VideoFixture, AnUnansweredRequestFreesTheOfferOnTheReturnToTheForeground) {
    unansweredThenFreed(*this, [] {
        currentAppDelegate()->applicationDidEnterBackground();
        currentAppDelegate()->applicationWillEnterForeground();
    });
}

TEST_F(VideoFixture, AnOutcomeNobodyAskedForChangesNothing) {
    ASSERT_TRUE(f.d().tap(box(m, 1)));  // the opponent question is open
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.2);
    EXPECT_EQ(GUM_MY, 1'000'000);
    EXPECT_TRUE(m->overlayPanel->isVisible());
    // The question shares its overlay with the offer, so a stray outcome could close it. Finding
    // tag 21 shows the question is still the one displayed.
    EXPECT_NE(overlayButton(m, 21), nullptr);
}

// The last locked second is paid + TIME_24 - 1. An open menu looks at the clock at intervals, so
// it is still locked after 19.9 s and free after 20.1 s, though the wait itself is over.
TEST_F(VideoFixture, CooldownEndsAfterTheWaitAndIsNoticedWithinTwentySeconds) {
    watch();
    RezNative::postOutcome(1, 200, "");
    f.d().advance(0.2);
    const int64_t paid = scenetest::FakeClock::now;

    // Rebuilt just before the end: still locked.
    scenetest::FakeClock::now = paid + TIME_24 - 1;
    // Opening the menu again replaces the old one, so m has to be set anew before it is used.
    m = scenetest::open<mainScene>(f);
    EXPECT_TRUE(m->videoLocked);
    EXPECT_FALSE(f.d().isTouchable(m->feeButton));
    scenetest::FakeClock::now = paid + TIME_24;
    f.d().advance(19.9);
    EXPECT_TRUE(m->videoLocked);
    f.d().advance(0.2);
    EXPECT_FALSE(m->videoLocked);
    EXPECT_TRUE(f.d().isTouchable(m->feeButton));
    EXPECT_EQ(m->feeButton->opacity(), 255);
    EXPECT_GT(m->feeButton->runningActionCount(), 0);  // pulsing again
}

// With the stamp a year ahead the elapsed time is negative, and a plain "less than the wait" test
// would keep the button locked for more than a year.
TEST_F(VideoFixture, AStampInTheFutureCountsAsCooledDown) {
    CTIME = scenetest::FakeClock::now + 86400 * 365;  // the clock was set back a year
    UtilImage::saveCTIME();
    m = scenetest::open<mainScene>(f);
    EXPECT_FALSE(m->videoLocked);
    EXPECT_TRUE(f.d().isTouchable(m->feeButton));
}

TEST(MainMenu, ServiceButtonsSayNotSignedInWithoutTheGameService) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    for (int tag : {11, 12}) {
        ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(tag)));
        EXPECT_EQ(scenetest::toastText(f.d(), m->toast), text(1406)) << tag;
        // Both buttons give the same text, so without this the first toast could pass for the
        // second one's.
        f.d().tapAt({568, 320});  // a touch takes the toast away
    }
}

TEST(MainMenu, BackOpensAndClosesTheQuitForm) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    f.d().key(6);
    EXPECT_TRUE(isExit);
    EXPECT_TRUE(m->exitLayer->isOpen());
    // The same key closes what it opened, and the global isExit has to follow the form's state
    // both times.
    f.d().key(6);
    EXPECT_FALSE(isExit);
    EXPECT_FALSE(m->exitLayer->isOpen());
}

TEST(MainMenu, ShopButtonActsOnTouchDownAndLeadsToTheShopAfterItsAnimation) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    Node* shop = m->mainPanel->getChildByTag(40);
    ASSERT_NE(shop, nullptr);
    f.d().clearAudio();
    f.d().touchDown(shop->worldBoundingBox().center());
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
    f.d().touchUp(shop->worldBoundingBox().center());
    f.d().touchDown(shop->worldBoundingBox().center());  // a second press changes nothing
    EXPECT_EQ(f.d().countHeard("fx/fx_touch.mp3"), 1);
    f.d().frames(2);
    EXPECT_NE(runningLayer<mainScene>(), nullptr);  // the animation plays first
    EXPECT_TRUE(f.d().runUntil([] { return runningLayer<shopLay>() != nullptr; }, 5.5));
}

}  // namespace

// A finger held on the options icon while the shop replaces the menu: lifting it must not run
// the freed menu's handler (the sanitizer build sees any such call).
TEST(MainMenu, AFingerHeldWhileTheShopOpensLiftsWithoutTouchingTheFreedMenu) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    Node* shop = m->mainPanel->getChildByTag(40);
    f.d().tap(shop);
    f.d().touchDown({75, 67});
    // Proves that the point above hits the options icon. The director remembers this widget across
    // the scene change, and m must not be used once the shop is running.
    ASSERT_EQ(Director::shared().touchedWidget(), m->mainPanel->getChildByTag(10));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<shopLay>() != nullptr; }, 5.5));
    f.d().frames(2);
    f.d().touchMove({80, 70});
    f.d().touchUp({75, 67});
    f.d().frames(2);
    EXPECT_NE(runningLayer<shopLay>(), nullptr);
    EXPECT_FALSE(runningLayer<shopLay>()->options->isOpen()) << "no options opened";
}

// A save that cannot be written is played with what it holds, and the menu says once that this
// session will not be kept. Root may write anything, so the game runs as nobody then.
TEST(MainMenu, AReadOnlySaveIsPlayedAndSaidOnce) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the XXXXXX in place, so dir holds the real name from then on.
    std::string dir = (fs::temp_directory_path() / "readonly-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    eng::Store& store = eng::Store::shared();
    ASSERT_TRUE(store.open(dir + "/save.db"));
    store.setDouble("MYGUM", 777777);
    store.setInt("PROLOG", 1);
    store.close();
    // Others need read access because the child may run as a user who does not own the file. The
    // directory loses its write permission as well, so nothing can be created beside the save.
    fs::permissions(dir + "/save.db", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Giving up root cannot be undone, so a child does it and the parent keeps the rights to clean
    // up. Test failures in the child would not reach the parent, so they travel as bits of the
    // exit status: 6 means wrong money (2) and a missing notice (4).
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
        int bad = 0;
        {
            // The inner block lets the fixture's destructor run before _exit, which runs none.
            GameFixture f(dir);
            mainScene* m = scenetest::open<mainScene>(f);
            bad |= !(m && store.readOnly()) << 0;
            bad |= (GUM_MY != 777777) << 1;
            bad |= (m && scenetest::toastText(f.d(), m->toast) != scenetest::text(1751)) << 2;
            m = scenetest::open<mainScene>(f);
            bad |= (m && !scenetest::toastText(f.d(), m->toast).empty()) << 3;
        }
        ::_exit(bad);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "failed checks (bits) " << WEXITSTATUS(status);
    // Without write permission on the directory its owner could not remove the save inside it.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
}
