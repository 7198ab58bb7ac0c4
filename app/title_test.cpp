/*
 * Drives the real game through GameFixture, frame by frame, to check the title scene, the scene
 * change wrapper, the launch and the application's background and foreground calls. The tests tap,
 * press keys and fill the store, then look at the running layer, the globals, the stored values
 * and the audio log. Globals outlive a simulated restart, so the tests that relaunch call
 * resetProcessGlobals() after restart() and before loading again.
 */
#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "data/level_data.h"
#include "engine/armature.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/pictures.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/shop_lay.h"
#include "test_support/game_fixture.h"
#include "ui/change_scene.h"
#include "ui/util_image.h"
#include "util/user_math.h"

using eng::Director;

// The prompt picture is added in the same callback that enables the touch panel, so finding it
// means a tap will now be taken. The ASSERT leaves only this helper on a timeout; the calling test
// runs on with the failure recorded.
void GameFixture::waitForTitleTap() {
    ASSERT_TRUE(
        d().runUntil([&] { return d().findByPicture("touchthescreen.png") != nullptr; }, 20.0));
}

namespace {

// A target that records the state of the screen at the moment it is built.
struct ProbeTarget : eng::Layer {
    static inline int built = 0;
    // Must be set before scene() runs, which reads it without a null check.
    static inline eng::Scene* previous = nullptr;
    static inline bool previousRunning = true, fromTransition = false;
    static eng::Scene* scene() {
        ++built;
        previousRunning = previous->isRunning();
        eng::Scene* now = Director::shared().runningScene();
        // The transition is recognised by its shape: a running scene whose one child is the
        // ChangeScene layer for this target.
        fromTransition = now->childCount() == 1 &&
                         dynamic_cast<ChangeScene<ProbeTarget>*>(now->children()[0]) != nullptr;
        auto* s = eng::Scene::create();
        s->addChild(eng::make<ProbeTarget>());
        return s;
    }
};

}  // namespace

TEST(ChangeScene, BuildsTheTargetOnlyOnceThePreviousSceneHasLeft) {
    GameFixture f;
    ProbeTarget::previous = eng::Scene::create();
    Director::shared().runWithScene(ProbeTarget::previous);
    Director::shared().replaceScene(ChangeScene<ProbeTarget>::scene());
    // Asking for the change builds nothing yet. The first frame brings in the transition and
    // builds the target, the second has the target running, and three more show that it is not
    // built again.
    EXPECT_EQ(ProbeTarget::built, 0);
    f.d().frames(1);
    EXPECT_EQ(ProbeTarget::built, 1);
    EXPECT_FALSE(ProbeTarget::previousRunning);
    EXPECT_TRUE(ProbeTarget::fromTransition);
    f.d().frames(1);
    EXPECT_NE(runningLayer<ProbeTarget>(), nullptr);
    f.d().frames(3);
    EXPECT_EQ(ProbeTarget::built, 1);
}

TEST(ChangeScene, ReachesEverySceneOfTheGraph) {
    GameFixture f;
    f.launch();
    // T appears in no argument and cannot be deduced, so the calls below name it through
    // operator(). The limit of 0.1 s is about six frames.
    auto reach = [&]<class T>() {
        Director::shared().replaceScene(ChangeScene<T>::scene());
        EXPECT_TRUE(f.d().runUntil([] { return runningLayer<T>() != nullptr; }, 0.1))
            << typeid(T).name();
    };
    reach.operator()<prologScene>();
    reach.operator()<mainScene>();
    reach.operator()<shopLay>();
    reach.operator()<gameRun>();
    reach.operator()<epilogScene>();
    reach.operator()<pasanScene>();
}

TEST(Title, FreshInstallDefaultsSurviveARestart) {
    GameFixture f;
    f.launch();
    f.d().restart();
    // The reset comes before the marker values below, so that nothing but the relaunch can replace
    // them.
    resetProcessGlobals();
    // Whatever the relaunch does not load from the store would show.
    GUM_MY = 1;
    JUM_GUMEK = 1;
    for (int n = 1; n <= 9; ++n) UtilImage::setCharGumek(n, 1);
    f.launch();
    EXPECT_EQ(GUM_MY, 50000);
    EXPECT_EQ(JUM_GUMEK, 100);
    EXPECT_EQ(GBACKVIEW, 10);
    EXPECT_EQ(GOTHVIEW, 10);
    EXPECT_EQ(gSound, 1);
    EXPECT_EQ(gSpeed, 1);
    EXPECT_EQ(gWho, 0);
    EXPECT_EQ(gPan, 0);
    EXPECT_EQ(gProlog, 0);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(UtilImage::getCharGum(n), UtilImage::getCharStartGum(n)) << n;
        // The default of -1 tells a key that was never written from a stored amount.
        EXPECT_EQ(f.d().store().getInt64("CHGUM" + std::to_string(n), -1),
                  UtilImage::getCharStartGum(n));
    }
    EXPECT_EQ(f.d().store().getDouble("MYGUM", -1), 50000.0);
}

TEST(Title, FirstRunTapLeadsToThePrologueThenToTheMenu) {
    GameFixture f;
    f.launch();
    // The rating picture stays for three seconds; the tap is ignored until the logo is done.
    EXPECT_NE(f.d().findByPicture("img/rating_1.png"), nullptr);
    // launch() has already run one frame, so this stops at about 2.92 s, just short of the limit.
    f.d().advance(2.9);
    EXPECT_NE(f.d().findByPicture("img/rating_1.png"), nullptr);
    f.d().tapAt({568, 320});
    f.d().frames(2);
    EXPECT_NE(runningLayer<kelvraGo>(), nullptr);
    // Two more frames and 0.2 s bring the time to about 3.15 s, past the notice.
    f.d().advance(0.2);
    EXPECT_EQ(f.d().findByPicture("img/rating_1.png"), nullptr);
    EXPECT_TRUE(f.d().heard("bgm/bgm_main.mp3"));
    f.d().advance(1.5);  // the logo is still playing
    f.d().tapAt({568, 320});
    f.d().frames(2);
    EXPECT_NE(runningLayer<kelvraGo>(), nullptr);
    // clickStart() plays this sound as soon as it accepts a tap, so its absence shows that the tap
    // never got through.
    EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3"));
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<prologScene>() != nullptr; }, 1.0));

    // Finishing the story (a tap whenever it waits for one) leads to the menu and is remembered.
    ASSERT_TRUE(f.d().runUntil(
        [&] {
            // The story takes many steps, so the condition itself does the tapping, and only while
            // the scene says it is ready.
            if (auto* p = runningLayer<prologScene>(); p && p->tapReady) f.d().tapAt({568, 320});
            return runningLayer<mainScene>() != nullptr;
        },
        30.0));
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}

// Frame times summed in single precision fall a hair short of 3 s on the 180th frame; the notice
// must still go on that frame, not one later.
TEST(Title, RatingNoticeGoesOnTheFrameThreeSecondsHavePassed) {
    GameFixture f;
    f.launch();  // the first frame
    // Together with the launch frame this makes 179 frames, about 2.983 s; the single frame after
    // it is the 180th and reaches 3 s.
    f.d().frames(178);
    EXPECT_NE(f.d().findByPicture("img/rating_1.png"), nullptr);
    f.d().frames(1);
    EXPECT_NEAR(f.d().time(), 3.0, 1e-9);
    EXPECT_EQ(f.d().findByPicture("img/rating_1.png"), nullptr);
}

TEST(Title, LaterRunsGoStraightToTheMenuAndBackTogglesTheQuitDialog) {
    GameFixture f;
    // Stored before the launch, because the start-up loading is what carries it into gProlog.
    f.d().store().setInt("PROLOG", 1);
    f.launch();
    f.waitForTitleTap();
    f.d().tapAt({568, 320});
    ASSERT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 1.0));
    EXPECT_EQ(runningLayer<mainScene>()->exitLayer->localZOrder(), 29000);  // above the menu

    f.d().key(6);
    EXPECT_TRUE(isExit);
    eng::Node* title = f.d().findByText(GlobalString::getInstance()->getString(1300));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(f.d().isShown(title));
    f.d().key(7);
    EXPECT_FALSE(isExit);
    // The flag drops at once, but the dialog's text is looked for only after a frame has passed.
    f.d().frames(1);
    EXPECT_EQ(f.d().findByText(GlobalString::getInstance()->getString(1300)), nullptr);
    f.d().key(42);  // other keys are ignored
    EXPECT_FALSE(isExit);

    // Quit through the dialog ends the application.
    f.d().key(6);
    // The dialog was closed above, so it is opened again before its button, tagged 11, is looked
    // up and tapped.
    eng::Node* quit = runningLayer<mainScene>()->exitLayer->dialogPanel->getChildByTag(11);
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(f.d().tap(quit));
    EXPECT_TRUE(Director::shared().hasEnded());
    EXPECT_FALSE(isExit);
}

TEST(Title, SecondBuildReloadsStateButNotSharedResources) {
    GameFixture f;
    f.launch();
    EXPECT_EQ(gINI, 1);
    EXPECT_TRUE(eng::Pictures::shared().isSheetLoaded("paes"));
    // The global and the store are given different values, so reading 777 afterwards proves a
    // reload.
    GUM_MY = 1;
    f.d().store().setDouble("MYGUM", 777);
    eng::Clock::set([] { return int64_t{42}; });  // a reseed would use this
    UserMath::stream().seed(5);
    const int expectNext = UserMath::stream().next();
    // Seeding with 5 again rewinds the stream to just before expectNext. If the second build
    // leaves the stream alone, the next draw gives that same number.
    UserMath::stream().seed(5);
    Director::shared().replaceScene(kelvraGo::scene());
    f.d().frames(1);
    eng::Clock::set(nullptr);
    EXPECT_EQ(GUM_MY, 777);
    EXPECT_EQ(UserMath::stream().next(), expectNext);  // not reseeded
}

TEST(Title, RefillsOnlyOpponentsWithNoBankruptcyOnRecord) {
    GameFixture f;
    // Opponents 3 and 4 both start with 0 money and differ only in the bankruptcy mark. After the
    // launch 3 still has 0 and 4 has 1000000.
    f.d().store().setInt64("CHGUM3", 0);
    f.d().store().setInt("CHPSN3", 1);
    f.d().store().setInt64("CHGUM4", 0);
    f.launch();
    EXPECT_EQ(CH3_GUM, 0);
    EXPECT_EQ(CH4_GUM, 1000000);
    f.d().restart();
    resetProcessGlobals();
    // Loading a second time from what the first run saved must not refill opponent 3 either.
    loadStartupState();
    EXPECT_EQ(CH3_GUM, 0);
    EXPECT_EQ(f.d().store().getInt64("CHGUM3", -1), 0);
}

TEST(Launch, SetsUpTheEngineReadsTheTablesAndRunsTheTitle) {
    // The first pass has no view and expects launch to make one named kelvraGo; the second sets
    // one beforehand and expects it to be kept.
    for (const char* existingView : {"", "platform view"}) {
        GameFixture f;
        Director& d = Director::shared();
        if (*existingView) d.setView(existingView);
        // These settings are wrong on purpose, so the checks pass only if launch overwrites them.
        d.setShowStats(true);
        d.setFrameInterval(1);
        d.setDesignSize(1, 1);
        f.launch();
        EXPECT_EQ(d.viewName(), *existingView ? existingView : "kelvraGo");  // reused if there
        EXPECT_FALSE(d.showStats());
        // An exact comparison works here because this literal is 1/60 rounded to a float.
        EXPECT_EQ(d.frameInterval(), 0.016666668f);
        EXPECT_EQ(d.designSize().width, 1136);
        EXPECT_EQ(d.designSize().height, 640);
        EXPECT_NE(Singleton<Static>::mInstance, nullptr);
        EXPECT_GE(LevelData::getInstance()->levelRows(), 9u);
        EXPECT_GE(LevelData::getInstance()->charRows(), 9u);
        EXPECT_STRNE(GlobalString::getInstance()->getString(1300), "");
        EXPECT_NE(runningLayer<kelvraGo>(), nullptr);
    }
}

TEST(Title, SecondAppCreationReplacesTheDelegate) {
    GameFixture f;
    AppDelegate* first = nativeAppCreate();
    AppDelegate* second = nativeAppCreate();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(currentAppDelegate(), second);
    EXPECT_EQ(eng::Application::instance(), second);
    (void)first;  // destroyed by the second creation (ASan checks no one touches it)
    const eng::SurfaceAttributes a = second->surfaceAttributes();
    // Compared as whole vectors, so that one failure prints all seven values side by side.
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

TEST(Lifecycle, ForegroundRestartsTheMenuMusicButNotDuringAMatch) {
    GameFixture f;
    f.d().store().setInt("PROLOG", 1);
    f.launch();
    f.waitForTitleTap();
    AppDelegate* app = currentAppDelegate();

    f.d().clearAudio();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::shared().isAnimating());
    // Exactly two entries in this order: the music stops before the audio engine is released.
    ASSERT_EQ(f.d().audio().size(), 2u);
    EXPECT_EQ(f.d().audio()[0].op, "stopMusic");
    EXPECT_EQ(f.d().audio()[1].op, "release");
    EXPECT_FALSE(eng::Audio::hasShared());
    f.d().clearAudio();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::shared().isAnimating());
    // Counts the looped menu music, since a second start on the same return would be as wrong as
    // none.
    int plays = 0;
    for (const auto& e : f.d().audio())
        if (e.op == "playMusic" && e.file == "bgm/bgm_main.mp3" && e.loop) ++plays;
    EXPECT_EQ(plays, 1);

    isINGAME = true;
    app->applicationDidEnterBackground();
    f.d().clearAudio();
    app->applicationWillEnterForeground();
    for (const auto& e : f.d().audio()) EXPECT_NE(e.op, "playMusic");
    // A process global, put back so that the last case is decided by gSound alone.
    isINGAME = false;

    gSound = 0;
    f.d().clearAudio();
    app->applicationWillEnterForeground();
    for (const auto& e : f.d().audio()) EXPECT_NE(e.op, "playMusic");
}
