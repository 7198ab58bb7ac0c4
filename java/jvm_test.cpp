// The bridges against a real JVM running the Java half's desktop stand-ins.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "app/app_delegate.h"
#include "bridge/java_half.h"
#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "engine/notify.h"
#include "engine/testing/driver.h"
#include "scenes/main_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"

namespace {

namespace fs = std::filesystem;

struct Seen {
    int count = 0, type = -1, status = -1;
    std::string message;
    bool onMain = false;
};

class JavaHalf : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(javahalf::start(GOSTOP_JAVA_JAR, d.dataDir(), &why)) << why;
        javahalf::useClassPath(GOSTOP_JAVA_JAR);
        for (const char* k : {"signedIn", "video", "videoDelayMs"})
            javahalf::setProperty(std::string("kelvra.") + k, "");
        javahalf::setProperty("kelvra.videoDelayMs", "20");
        eng::Notifications::shared().add(this, "UNITY_COMPLET", [this](eng::Ref* o) {
            auto* r = dynamic_cast<RezNativeData*>(o);
            ASSERT_NE(r, nullptr);
            ++video.count;
            video.type = r->type;
            video.status = r->status;
            video.message = r->message;
            video.onMain = std::this_thread::get_id() == mainId;
        });
        eng::Notifications::shared().add(this, NativeUtils::kListNotification, [this](eng::Ref* o) {
            ++lists;
            list = static_cast<RezNativeData*>(o)->message;
        });
    }
    void TearDown() override { eng::Notifications::shared().removeAll(this); }

    // Frames until the outcome has come, with real time for the Java thread to run.
    bool waitForVideo(int count) {
        for (int i = 0; i < 500 && video.count < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            d.frames(1);
        }
        return video.count >= count;
    }

    eng::testing::Driver d;
    std::thread::id mainId = std::this_thread::get_id();
    Seen video;
    int lists = 0;
    std::string list;
};

// The game starts the JVM on a worker thread; a call made before it is up waits for it and is
// answered by Java, so nothing asked early is lost.
TEST(JavaHalfBackgroundStart, CallsMadeBeforeTheJvmIsUpWaitForItAndReachJava) {
    eng::testing::Driver d;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    javahalf::startInBackground(GOSTOP_JAVA_JAR, d.dataDir(), [opened] { opened.wait(); });
    std::atomic<bool> released{false};
    bool answeredAfterRelease = false;
    std::string dataDir, scores;
    std::thread early([&] {
        NativeUtils::submitScore("ladder", 42);
        answeredAfterRelease = released.load();
        dataDir = javahalf::callStaticString("java/lang/System", "getProperty", "kelvra.dataDir");
        scores = javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "board.");
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (javahalf::callsWaitingForStart() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    const bool waited = javahalf::callsWaitingForStart() > 0;
    released = true;
    gate.set_value();
    early.join();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(answeredAfterRelease);
    EXPECT_EQ(dataDir, d.dataDir());
    EXPECT_EQ(scores, "ladder = 42\n");
    EXPECT_TRUE(javahalf::running());
}

TEST_F(JavaHalf, FindsTheInstalledRuntime) {
    EXPECT_TRUE(javahalf::running());
    EXPECT_NE(javahalf::findLibJvm().find("libjvm.so"), std::string::npos);
}

TEST_F(JavaHalf, VideoOutcomeFromAJavaThreadArrivesOnTheMainThreadInAFrame) {
    RezNative::showVunAd();
    // The Java thread answers on its own; nothing is posted until a frame hands it over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(video.count, 0);
    d.frames(1);
    ASSERT_TRUE(waitForVideo(1));
    EXPECT_TRUE(video.onMain);
    EXPECT_EQ(video.type, 1);
    EXPECT_EQ(video.status, 200);
    EXPECT_EQ(video.message, "");
    d.advance(0.5);
    EXPECT_EQ(video.count, 1);  // one request, one answer
}

TEST_F(JavaHalf, EveryOutcomeCanBeChosenAndANullMessageReadsEmpty) {
    struct Case {
        const char* setting;
        int type;
        bool hasMessage;
    };
    int n = 0;
    for (const Case& c : {Case{"skipped", 2, false}, Case{"failed", 3, true},
                          Case{"none", 0, false}, Case{"complete", 1, false}}) {
        javahalf::setProperty("kelvra.video", c.setting);
        RezNative::showVunAd();
        ASSERT_TRUE(waitForVideo(++n)) << c.setting;
        EXPECT_EQ(video.type, c.type) << c.setting;
        EXPECT_EQ(!video.message.empty(), c.hasMessage) << c.setting;  // "none" sends null
        EXPECT_TRUE(video.onMain);
    }
    // The failure's text crosses in modified UTF-8 and arrives as the same Korean text.
    javahalf::setProperty("kelvra.video", "failed");
    RezNative::showVunAd();
    ASSERT_TRUE(waitForVideo(++n));
    EXPECT_EQ(video.message, "동영상을 재생하지 못했습니다.");
}

TEST_F(JavaHalf, GameServiceCallsReachJavaAndPersistUnderTheDataDir) {
    EXPECT_FALSE(NativeUtils::isSignedIn());  // signed in only when the setting says so
    javahalf::setProperty("kelvra.signedIn", "true");
    EXPECT_TRUE(NativeUtils::isSignedIn());

    // A score past 32 bits crosses whole as a jlong.
    NativeUtils::submitScore("ladder", 5'000'000'123LL);
    NativeUtils::submitScore("ladder", 7);  // not better: kept
    NativeUtils::unlockAchievement("all_nine");
    NativeUtils::incrementAchievement("games", 1);
    NativeUtils::incrementAchievement("games", 2);
    EXPECT_EQ(javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "board."),
              "ladder = 5000000123\n");
    EXPECT_EQ(javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "ach."),
              "all_nine = unlocked\n");
    EXPECT_EQ(javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "steps."),
              "games = 3\n");
    EXPECT_TRUE(fs::exists(fs::path(d.dataDir()) / "game_service.properties"));

    // The lists come back as a notification on the main thread, at once.
    NativeUtils::showAchievements();
    EXPECT_EQ(lists, 1);
    EXPECT_NE(list.find("all_nine = unlocked"), std::string::npos);
    NativeUtils::showLeaderboards();
    EXPECT_EQ(lists, 2);
    EXPECT_NE(list.find("ladder = 5000000123"), std::string::npos);
}

TEST_F(JavaHalf, SettingsFileInTheDataDirIsRead) {
    {
        std::FILE* f = std::fopen((d.dataDir() + "/java_half.properties").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("signedIn=true\nvideo=skipped\nvideoDelayMs=10\n", f);
        std::fclose(f);
    }
    javahalf::setProperty("kelvra.videoDelayMs", "");  // only the file decides now
    // An empty system property still overrides; clear them for real.
    javahalf::callStaticString("java/lang/System", "clearProperty", "kelvra.signedIn");
    javahalf::callStaticString("java/lang/System", "clearProperty", "kelvra.video");
    javahalf::callStaticString("java/lang/System", "clearProperty", "kelvra.videoDelayMs");
    EXPECT_TRUE(NativeUtils::isSignedIn());
    RezNative::showVunAd();
    ASSERT_TRUE(waitForVideo(1));
    EXPECT_EQ(video.type, 2);
}

TEST_F(JavaHalf, MissingClassesMakeEveryCallANoOp) {
    const fs::path empty = fs::path(d.dataDir()) / "no_classes";
    fs::create_directories(empty);
    javahalf::useClassPath(empty.string());
    javahalf::setProperty("kelvra.signedIn", "true");
    EXPECT_FALSE(NativeUtils::isSignedIn());
    RezNative::showVunAd();
    NativeUtils::submitScore("ladder", 1);
    NativeUtils::unlockAchievement("x");
    NativeUtils::incrementAchievement("x", 1);
    NativeUtils::showAchievements();
    NativeUtils::showLeaderboards();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    d.frames(5);
    EXPECT_EQ(video.count, 0);
    EXPECT_EQ(lists, 0);
    EXPECT_FALSE(fs::exists(fs::path(d.dataDir()) / "game_service.properties"));

    // And the classes come back with their class path.
    javahalf::useClassPath(GOSTOP_JAVA_JAR);
    EXPECT_TRUE(NativeUtils::isSignedIn());
}

// The menu's free-money video through the real Java half: the video "plays" on a Java thread and
// the reward arrives in the menu as a player would see it.
TEST(JavaHalfInTheGame, MenuVideoIsPaidThroughJavaAndTheShopItemVideoToo) {
    GameFixture f;
    std::string why;
    ASSERT_TRUE(javahalf::start(GOSTOP_JAVA_JAR, f.d().dataDir(), &why)) << why;
    javahalf::useClassPath(GOSTOP_JAVA_JAR);
    javahalf::setProperty("kelvra.video", "complete");
    javahalf::setProperty("kelvra.videoDelayMs", "30");
    javahalf::setProperty("kelvra.signedIn", "true");
    f.launch();
    GUM_MY = 2'000'000;
    CH9_PSN = 1;
    mainScene* m = scenetest::open<mainScene>(f);
    // Built signed in: the ladder score went to the leaderboard as a 64-bit score.
    EXPECT_EQ(javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", "board."),
              std::string(ServiceIds::kLadderBoard) + " = 10000\n");
    ASSERT_TRUE(f.d().tap(m->feeButton));
    // A second touch of the offer's button while the video plays asks for no second video
    // (whose "no video" answer would otherwise come first and leave the watched one unpaid).
    ASSERT_TRUE(f.d().tap(m->overlayPanel->getChildByTag(20)));
    f.d().tap(m->overlayPanel->getChildByTag(20));
    auto realTimeUntil = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 600 && !pred(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            f.d().frames(1);
        }
        return pred();
    };
    ASSERT_TRUE(realTimeUntil([] { return GUM_MY == 2'100'000; }));
    EXPECT_EQ(scenetest::toastText(f.d(), m->toast), "100000원을 받았습니다!");
    f.d().advance(0.3);
    EXPECT_EQ(GUM_MY, 2'100'000);  // paid once
    EXPECT_TRUE(m->videoLocked);

    // The achievements button shows the Java half's list as a toast.
    f.d().tapAt({10, 630});
    ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(12)));
    EXPECT_NE(scenetest::toastText(f.d(), m->toast).find("업적"), std::string::npos);

    shopLay* s = scenetest::open<shopLay>(f);
    const int items = GBACKVIEW + GOTHVIEW;
    ASSERT_TRUE(f.d().tap(s->mainPanel->getChildByTag(333)));
    ASSERT_TRUE(f.d().tap(s->dialogPanel->getChildByTag(20)));
    ASSERT_TRUE(realTimeUntil([&] { return GBACKVIEW + GOTHVIEW == items + 1; }));
    EXPECT_TRUE(s->itemVideoLocked);
    EXPECT_TRUE(s->moneyVideoLocked);  // the menu's reward stamped the shared money cooldown
}

// A provider that never answers ("video=silent"): the menu's offer asks again after 30 s of wall
// clock, the shop's once the app is back in the foreground, and each pays once.
TEST(JavaHalfInTheGame, SilentVideoFreesTheMenuAndShopOffersAgain) {
    GameFixture f;
    scenetest::FakeClock clock;
    std::string why;
    ASSERT_TRUE(javahalf::start(GOSTOP_JAVA_JAR, f.d().dataDir(), &why)) << why;
    javahalf::useClassPath(GOSTOP_JAVA_JAR);
    javahalf::setProperty("kelvra.videoDelayMs", "20");
    f.launch();
    CTIME = 0;
    f.d().store().setInt64("CTIME", 0);
    GUM_MY = 1'000'000;
    auto realTime = [&](double seconds, const std::function<bool()>& pred = nullptr) {
        for (int i = 0; i < seconds * 200 && !(pred && pred()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            f.d().frames(1);
        }
        return pred && pred();
    };
    struct Place {
        const char* what;
        std::function<eng::Widget*()> open;  // opens the offer, returns its watch button
        std::function<void()> free;
        std::function<bool()> paid;
    };
    mainScene* m = nullptr;
    shopLay* s = nullptr;
    const int items = GBACKVIEW + GOTHVIEW;
    const Place places[] = {
        {"menu",
         [&] {
             m = scenetest::open<mainScene>(f);
             EXPECT_TRUE(f.d().tap(m->feeButton));
             return static_cast<eng::Widget*>(m->overlayPanel->getChildByTag(20));
         },
         [] { scenetest::FakeClock::steady += 30; }, [] { return GUM_MY == 1'050'000; }},
        {"shop",
         [&] {
             s = scenetest::open<shopLay>(f);
             EXPECT_TRUE(f.d().tap(s->mainPanel->getChildByTag(333)));
             return static_cast<eng::Widget*>(s->dialogPanel->getChildByTag(20));
         },
         [] {
             currentAppDelegate()->applicationDidEnterBackground();
             currentAppDelegate()->applicationWillEnterForeground();
         },
         [&] { return GBACKVIEW + GOTHVIEW == items + 1; }},
    };
    for (const Place& p : places) {
        javahalf::setProperty("kelvra.video", "silent");
        eng::Widget* watch = p.open();
        ASSERT_TRUE(watch && f.d().tap(watch)) << p.what;
        realTime(0.3);
        f.d().clearAudio();
        f.d().tap(watch);
        EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3")) << p.what << ": still waiting";
        javahalf::setProperty("kelvra.video", "complete");
        p.free();
        f.d().frames(1);
        ASSERT_TRUE(f.d().tap(watch)) << p.what;
        EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3")) << p.what << ": asked again";
        EXPECT_TRUE(realTime(3, p.paid)) << p.what;
        realTime(0.2);
    }
    EXPECT_EQ(GUM_MY, 1'050'000);  // each paid once
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, items + 1);
}

// Signed in, the menu unlocks its two achievements only when their conditions hold as it is
// built, and Yes to an opponent counts a game on both games-played achievements.
TEST(JavaHalfInTheGame, MenuAchievementsFollowTheirConditionsAndYesCountsAGame) {
    GameFixture f;
    std::string why;
    ASSERT_TRUE(javahalf::start(GOSTOP_JAVA_JAR, f.d().dataDir(), &why)) << why;
    javahalf::useClassPath(GOSTOP_JAVA_JAR);
    javahalf::setProperty("kelvra.signedIn", "true");
    f.launch();
    auto entries = [](const char* prefix) {
        return javahalf::callStaticString("com/kelvra/utils/NativeUtils", "entries", prefix);
    };
    // One opponent never bankrupted and one money short: nothing unlocked.
    for (int n = 1; n <= 9; ++n) *charPasanSlot(n) = n == 5 ? 0 : 1;
    GUM_MY = 99'999'999;
    scenetest::open<mainScene>(f);
    EXPECT_EQ(entries("ach."), "");
    // Both conditions just met.
    CH5_PSN = 1;
    GUM_MY = 100'000'000;
    mainScene* m = scenetest::open<mainScene>(f);
    EXPECT_EQ(entries("ach."), std::string(ServiceIds::kAllOpponentsBankrupt) + " = unlocked\n" +
                                   ServiceIds::kWealthy + " = unlocked\n");
    EXPECT_EQ(entries("steps."), "");
    ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(30)));
    ASSERT_TRUE(f.d().tap(m->overlayPanel->getChildByTag(21)));
    EXPECT_EQ(entries("steps."), std::string(ServiceIds::kGamesPlayed10) + " = 1\n" +
                                     ServiceIds::kGamesPlayed100 + " = 1\n");
    javahalf::setProperty("kelvra.signedIn", "false");
}

}  // namespace
