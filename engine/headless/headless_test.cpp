/*
 * Checks the headless backend: text sizes, the audio log, what install sets up and when run stops.
 * The audio tests share a fixture that resets the director and the shared audio around each test
 * and remembers how long the process-wide log was, so a test sees just its own events. The run
 * cases drive a small application that can end the director from a scheduled call, and compare
 * frame counts before and after.
 */
#include "engine/headless/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/widgets.h"

namespace eng::headless {
namespace {

TEST(ApproxMeasurer, CountsCodePointsWideFromHangulJamoOn) {
    ApproxMeasurer m;
    TextStyle st;
    st.size = 20;
    // At size 20 a narrow character is 11 wide, a wide one 20, and a line is 25 high. The widest
    // line sets the width: in the case with two newlines the second line's 60 beats the first
    // line's 22. The trailing newline opens a third, empty line, so the height is 75.
    const float narrow = 0.55f * 20, wide = 20, line = 1.25f * 20;
    struct Case {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"", 0, 1},
        {"abc", 3 * narrow, 1},
        {"확인", 2 * wide, 1},
        {"x 1,000냥", 7 * narrow + wide, 1},
        {"ab\n가나다\n", 3 * wide, 3},
        {"\xc3\xa9", narrow, 1},        // é: two bytes, one narrow character
        {"\xe1\x83\xbf", narrow, 1},    // U+10FF, just below the wide range
        {"\xe1\x84\x80", wide, 1},      // U+1100, the first Hangul jamo
        {"\xf0\x9f\x8e\xb4", wide, 1},  // a card emoji outside the basic plane
        {"\xff\x80z", 3 * narrow, 1},   // stray bytes count one each
        {"\xea\xb0", narrow, 1},        // cut-off sequence
    };
    for (const Case& c : cases) {
        Size s = m.measure(c.text, st);
        EXPECT_FLOAT_EQ(s.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(s.height, c.lines * line) << c.text;
    }
}

class HeadlessAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::shared().reset();
        Audio::releaseShared();
        install("");
        // Taken after releaseShared, because destroying an instance left from before logs a
        // "release" that does not belong to this test.
        start = audioLog().size();
    }
    void TearDown() override {
        Audio::releaseShared();
        Director::shared().reset();
    }
    // Returns a copy, so events logged later cannot invalidate what the test holds.
    std::vector<AudioEvent> since() const {
        return {audioLog().begin() + static_cast<std::ptrdiff_t>(start), audioLog().end()};
    }
    std::size_t start = 0;
};

TEST_F(HeadlessAudioTest, LogsEveryCallWithDirectorTime) {
    Audio& a = Audio::shared();
    ASSERT_NE(dynamic_cast<HeadlessAudio*>(&a), nullptr);
    a.playMusic("sound/bgm.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying());
    // Moves director time on to 3/60 = 0.05 s, so playMusic is the one event stamped 0 and the
    // rest carry the later time.
    for (int i = 0; i < 3; ++i) Director::shared().frame(1.0 / 60);
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    int first = a.playEffect("fx/fx_touch.mp3", false, 1, 0, 1);
    int second = a.playEffect("fx/fx_touch.mp3", true, 1, 0, 1);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    a.stopEffect(first);
    a.stopAllEffects();
    a.preloadEffect("fx/fx_go.mp3");
    a.setMusicVolume(0.25f);
    a.setEffectsVolume(0.5f);
    a.stopMusic(true);
    EXPECT_FALSE(a.isMusicPlaying());
    // Destroys the instance, which logs the last expected event; the reference a dangles from here
    // on.
    Audio::releaseShared();
    EXPECT_FALSE(Audio::hasShared());

    struct Want {
        const char* op;
        const char* file;
        bool loop;
        double value;
        bool late;  // after the three frames
    } want[] = {{"playMusic", "sound/bgm.mp3", true, 0, false},
                {"pauseMusic", "", false, 0, true},
                {"resumeMusic", "", false, 0, true},
                {"playEffect", "fx/fx_touch.mp3", false, double(first), true},
                {"playEffect", "fx/fx_touch.mp3", true, double(second), true},
                {"stopEffect", "", false, double(first), true},
                {"stopAllEffects", "", false, 0, true},
                {"preloadEffect", "fx/fx_go.mp3", false, 0, true},
                {"musicVolume", "", false, 0.25, true},
                {"effectsVolume", "", false, 0.5, true},
                {"stopMusic", "", false, 0, true},
                {"release", "", false, 0, true}};
    auto got = since();
    // Must stop the test on a mismatch, since the loop below indexes want by the size of got.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].op);
        EXPECT_EQ(got[i].op, want[i].op);
        EXPECT_EQ(got[i].file, want[i].file);
        EXPECT_EQ(got[i].loop, want[i].loop);
        EXPECT_DOUBLE_EQ(got[i].value, want[i].value);
        // The time is a sum of floating-point steps, hence a tolerance and not an exact
        // comparison.
        EXPECT_NEAR(got[i].time, want[i].late ? 3.0 / 60 : 0.0, 1e-9);
    }
}

TEST_F(HeadlessAudioTest, ReleaseMakesAFreshInstanceAndTheDefaultIsSilent) {
    Audio& a = Audio::shared();
    EXPECT_EQ(&a, &Audio::shared());
    a.playMusic("m.mp3", true);
    Audio::releaseShared();
    Audio::releaseShared();  // twice is harmless
    EXPECT_FALSE(Audio::shared().isMusicPlaying());
    // The effect id is 1 again, which shows that the counter belongs to the instance and did not
    // survive the release.
    EXPECT_EQ(Audio::shared().playEffect("fx.mp3", false, 1, 0, 1), 1);

    Audio::releaseShared();
    Audio::setFactory(nullptr);
    // Read after the release above, which itself logs an event.
    std::size_t before = audioLog().size();
    Audio& silent = Audio::shared();
    EXPECT_EQ(dynamic_cast<HeadlessAudio*>(&silent), nullptr);
    silent.playMusic("m.mp3", true);
    EXPECT_FALSE(silent.isMusicPlaying());
    EXPECT_GT(silent.playEffect("fx.mp3", false, 1, 0, 1), 0);
    Audio::releaseShared();
    EXPECT_EQ(audioLog().size(), before);
    // The factory is process-wide and would stay null for later tests.
    install("");
}

TEST(Install, SetsSearchPathAndTextMeasurer) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real directory name.
    std::string dir = (fs::temp_directory_path() / "headless-res-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::ofstream(dir + "/data.dat") << "x";
    // A leftover entry that install has to drop; the check below expects dir alone.
    Files::shared().addSearchPath("/nowhere");
    install(dir);
    EXPECT_EQ(Files::shared().searchPaths(), std::vector<std::string>{dir});
    EXPECT_EQ(Files::shared().fullPath("data.dat"), dir + "/data.dat");
    TextStyle st;
    st.size = 10;
    // Two narrow characters of 5.5 and one wide character of 10 make 21.
    EXPECT_FLOAT_EQ(Director::shared().measureText("ab가", st).width, 2 * 5.5f + 10);
    Label* l = Label::create("확인", "fonts/NanumGothic.ttf", 30);
    Ptr<Label> keep(l);
    // Two wide characters at size 30 give 60, and one line is 1.25 * 30 = 37.5 high, so the label
    // is sized by the same metrics.
    EXPECT_FLOAT_EQ(l->contentSize().width, 60);
    EXPECT_FLOAT_EQ(l->contentSize().height, 37.5f);
    fs::remove_all(dir);
    // Clears the search path, which still names the directory just deleted.
    install("");
}

// Ends itself after a number of frames (or never, with -1).
class CountingApp : public Application {
  public:
    CountingApp(int endAfter, bool launches) : endAfter_(endAfter), launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        launched = true;
        // launched is already set, so the test can tell a launch that failed from one that was not
        // tried.
        if (!launches_) return false;
        Scene* s = Scene::create();
        if (endAfter_ >= 0)
            s->schedule("end", [this](float) {
                // Captures this, so the scene's call-back must not run after the application is
                // gone.
                if (++ticks == endAfter_) Director::shared().end();
            });
        Director::shared().runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool launched = false;
    int ticks = 0;

  private:
    int endAfter_;
    bool launches_;
};

TEST(Run, StepsUntilTheDirectorEndsOrTheFrameLimit) {
    // The first case ends itself at frame 10, far below its limit; the second never ends and stops
    // at the limit of 25; the third fails to launch, so run returns 1 without a frame.
    struct Case {
        int endAfter;
        bool launches;
        uint64_t maxFrames;
        int result;
        uint64_t frames;
    } cases[] = {{10, true, 1000, 0, 10}, {-1, true, 25, 0, 25}, {5, false, 100, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endAfter);
        Director& d = Director::shared();
        d.reset();
        install("");
        // Comparing a difference keeps the test independent of whether reset clears the counter.
        uint64_t before = d.frameCount();
        CountingApp app(c.endAfter, c.launches);
        EXPECT_EQ(run(app, c.maxFrames), c.result);
        EXPECT_TRUE(app.launched);
        EXPECT_EQ(d.frameCount() - before, c.frames);
        // Done while app still exists, because the scene's call-back refers to it.
        d.reset();
    }
}

}  // namespace
}  // namespace eng::headless
