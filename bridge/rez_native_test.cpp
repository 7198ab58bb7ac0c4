#include "bridge/rez_native.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bridge/java_half.h"
#include "engine/notify.h"
#include "engine/testing/driver.h"

namespace {

// These run without the Java half (the JVM tests are in java/).
TEST(Bridge, WithoutTheJavaHalfCallsDoNothingAndQueriesSayNo) {
    eng::testing::Driver d;
    ASSERT_FALSE(javahalf::running());
    int posted = 0;
    eng::Notifications::shared().add(&posted, "UNITY_COMPLET", [&](eng::Ref*) { ++posted; });
    RezNative::showVunAd();
    NativeUtils::submitScore("ladder", 1);
    NativeUtils::unlockAchievement("a");
    NativeUtils::incrementAchievement("a", 1);
    NativeUtils::showAchievements();
    NativeUtils::showLeaderboards();
    EXPECT_FALSE(NativeUtils::isSignedIn());
    d.frames(3);
    EXPECT_EQ(posted, 0);
    eng::Notifications::shared().removeAll(&posted);
}

TEST(Bridge, AnOutcomeFromAnotherThreadIsPostedOnTheMainThreadInTheNextFrame) {
    eng::testing::Driver d;
    const auto mainId = std::this_thread::get_id();
    int posted = 0, type = -1;
    bool onMain = false;
    std::string message = "unset";
    eng::Notifications::shared().add(&posted, "UNITY_COMPLET", [&](eng::Ref* o) {
        auto* r = dynamic_cast<RezNativeData*>(o);
        ASSERT_NE(r, nullptr);
        ++posted;
        type = r->type;
        message = r->message;
        onMain = std::this_thread::get_id() == mainId;
    });
    std::thread([] { RezNative::postOutcome(1, 200, "done"); }).join();
    EXPECT_EQ(posted, 0);
    d.frames(1);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(message, "done");

    // Also while the app is in the background (frames only drain input then).
    eng::Director::shared().stopAnimation();
    std::thread([] { RezNative::postOutcome(0, 0, ""); }).join();
    d.frames(1);
    eng::Director::shared().startAnimation();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(type, 0);

    // On the main thread it goes at once; with nobody observing it is simply lost.
    RezNative::postOutcome(2, 0, "");
    EXPECT_EQ(posted, 3);
    eng::Notifications::shared().removeAll(&posted);
    RezNative::postOutcome(1, 0, "");
    std::thread([] { RezNative::postOutcome(1, 0, ""); }).join();
    d.frames(1);
    EXPECT_EQ(posted, 3);
}

// Where the JVM is looked for: $JAVA_HOME first, then the java on PATH; relative folders in
// either are never used.
TEST(Bridge, FindsTheJvmUnderJavaHomeThenPathAndNeverInARelativeFolder) {
    namespace fs = std::filesystem;
    eng::testing::Driver d;  // its temporary folder
    const fs::path root = fs::path(d.dataDir());
    auto fakeJdk = [&](const char* name) {
        fs::create_directories(root / name / "lib/server");
        fs::create_directories(root / name / "bin");
        std::ofstream(root / name / "lib/server/libjvm.so") << "";
        std::ofstream(root / name / "bin/java") << "";
        return root / name;
    };
    const fs::path home = fakeJdk("home"), onPath = fakeJdk("onpath");
    const std::string oldHome = std::getenv("JAVA_HOME") ? std::getenv("JAVA_HOME") : "";
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string oldCwd = fs::current_path();

    setenv("JAVA_HOME", home.c_str(), 1);
    EXPECT_EQ(javahalf::findLibJvm(), (home / "lib/server/libjvm.so").string());
    setenv("JAVA_HOME", "", 1);
    setenv("PATH", ("home/bin:" + (onPath / "bin").string()).c_str(), 1);
    fs::current_path(root);  // "home/bin/java" and "onpath" exist relative to here
    setenv("JAVA_HOME", "home", 1);
    EXPECT_EQ(javahalf::findLibJvm(), (onPath / "lib/server/libjvm.so").string());
    setenv("PATH", "home/bin", 1);
    EXPECT_NE(javahalf::findLibJvm().rfind(root.string(), 0), 0u);  // nothing of the cwd

    fs::current_path(oldCwd);
    setenv("PATH", oldPath.c_str(), 1);
    if (oldHome.empty())
        unsetenv("JAVA_HOME");
    else
        setenv("JAVA_HOME", oldHome.c_str(), 1);
}

}  // namespace
