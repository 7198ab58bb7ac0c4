/*
 * Checks the animation text format, the file cache, movement timing and events, drawing, and the
 * generated animation files. The parser tests work on plain text; the fixture writes a small
 * animation and a picture to a temporary directory, points the shared file search there and runs
 * an empty scene. Armatures join that scene and advance through Director frames, while their
 * callback logs events together with the frame number, so timing can be compared exactly.
 * Director, caches and search paths are shared by the whole process, which is why set-up clears
 * them and tear-down restores the paths.
 */
#include "engine/armature.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/pictures.h"
#include "engine/testing/driver.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
// The expected frame numbers follow from this step: a duration times 60, rounded up. 0.5 s takes
// 30 frames, 0.1 s takes 6, and 0.0625 s takes 3.75, so it ends on the 4th.
constexpr double kFrame = 1.0 / 60;

// Key fields are time, x, y, scale, rotation and opacity; tests below depend on these exact
// values. The period of spin is deliberately not a whole number of frames, and empty has neither
// length nor layers.
const char* kTestArm = R"(# test animation
armature test
movement pop 0.5 once
layer anim/test/box.png
key 0.5  30 0  2.0 90 0       # out of order: sorted on load
key 0.0  10 0  1.0 0  255
movement spin 0.0625 loop
layer anim/test/box.png
key 0 0 0 1 0 255
movement empty 0 once
)";

// Compared whole and in sequence, so a wrong kind, name, frame or order fails the test.
struct Event {
    MovementEvent ev;
    std::string movement;
    int frame;
    bool operator==(const Event&) const = default;
};

// GoogleTest builds a new fixture object for each test, so the log starts empty and the frame
// count at zero.
class ArmatureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("gostop_arm_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "anim" / "test");
        // The temporary stream closes at the end of the statement, so the text is written out
        // before anything loads it.
        std::ofstream(dir_ / "anim" / "test.arm") << kTestArm;
        // The drawing test expects this 40 by 20 size back for the layer's picture.
        eng::testing::writePngHeader((dir_ / "anim" / "test" / "box.png").string(), 40, 20);
        savedPaths_ = Files::shared().searchPaths();
        Files::shared().clearSearchPaths();
        Files::shared().addSearchPath(dir_.string());
        // Earlier tests may have left a scene or cached data behind. With no scene running after
        // reset(), runWithScene() below enters the new one at once instead of queuing a
        // replacement.
        Director::shared().reset();
        ArmatureCache::shared().clear();
        Pictures::shared().clear();
        scene_ = Scene::create();
        Director::shared().runWithScene(scene_);
    }
    // Nodes go before the data they point into: the scene reference, the Director's tree and the
    // pool are released first, then the caches. The saved search paths go back in their old order.
    void TearDown() override {
        scene_.reset();
        Director::shared().reset();
        drainPool();
        ArmatureCache::shared().clear();
        Pictures::shared().clear();
        Files::shared().clearSearchPaths();
        for (const auto& p : savedPaths_) Files::shared().addSearchPath(p);
        fs::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the call, so an event logged during the first frame reads 1, not 0.
            ++frame_;
            Director::shared().frame(kFrame);
        }
    }
    // An armature that logs its events with the frame they came on.
    Armature* armature(const std::string& name) {
        Armature* a = Armature::create(name);
        a->setMovementCallback([this](Armature*, MovementEvent ev, const std::string& m) {
            events_.push_back({ev, m, frame_});
        });
        return a;
    }
    fs::path dir_;
    std::vector<std::string> savedPaths_;
    Ptr<Scene> scene_;
    std::vector<Event> events_;
    int frame_ = 0;
};

TEST(ArmatureParse, ReadsMovementsLayersAndKeys) {
    ArmatureData d;
    ASSERT_TRUE(ArmatureCache::parse(kTestArm, d));
    EXPECT_EQ(d.name, "test");
    ASSERT_EQ(d.movements.size(), 3u);
    const ArmatureMovement* pop = d.find("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_DOUBLE_EQ(pop->duration, 0.5);
    EXPECT_FALSE(pop->loop);
    ASSERT_EQ(pop->layers.size(), 1u);
    EXPECT_EQ(pop->layers[0].picture.name, "anim/test/box.png");
    ASSERT_EQ(pop->layers[0].keys.size(), 2u);
    // The text lists the key at 0.5 before the key at 0, so time 0 here and x 30 in the next entry
    // prove the sort.
    EXPECT_EQ(pop->layers[0].keys[0].time, 0);
    EXPECT_EQ(pop->layers[0].keys[1].x, 30);
    EXPECT_EQ(pop->layers[0].keys[1].rotation, 90);
    EXPECT_TRUE(d.find("spin")->loop);
    EXPECT_EQ(d.find("nope"), nullptr);
}

// Broken lines are skipped; a broken movement takes its layers with it rather than giving them
// to the movement before.
TEST(ArmatureParse, SkipsMalformedLines) {
    ArmatureData d;
    ASSERT_TRUE(
        ArmatureCache::parse("movement a 1 once\n"
                             "layer x.png\n"
                             "key 0 1 2 3\n"          // too few fields
                             "key 0 1 2 1 0 nine\n"   // not a number
                             "key 0.2 1 2 1 0 900\n"  // opacity clamped
                             "bogus line\n"
                             "movement b -1 once\n"  // negative duration
                             "layer y.png\n"
                             "key 0 0 0 1 0 255\n"
                             "movement c 1 sometimes\n"  // unknown mode
                             "movement d 2 loop\n",
                             d));
    // Only a and d survive, as b has a negative duration and c an unknown mode. Of the three keys
    // of a, one lacks fields and one has a word for a number, which leaves the key whose 900
    // becomes 255.
    ASSERT_EQ(d.movements.size(), 2u);
    const auto& a = d.movements[0];
    ASSERT_EQ(a.layers.size(), 1u);
    ASSERT_EQ(a.layers[0].keys.size(), 1u);
    EXPECT_EQ(a.layers[0].keys[0].opacity, 255);
    EXPECT_EQ(d.movements[1].name, "d");
    EXPECT_TRUE(d.movements[1].layers.empty());

    // A well-formed armature line is not enough: text without a single usable movement makes
    // parse() fail.
    ArmatureData none;
    EXPECT_FALSE(ArmatureCache::parse("# nothing here\narmature x\n", none));
}

TEST_F(ArmatureTest, CacheLoadsFromTheSearchPathOnDemand) {
    EXPECT_FALSE(ArmatureCache::shared().isLoaded("test"));
    const ArmatureData* d = ArmatureCache::shared().get("test");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(ArmatureCache::shared().isLoaded("test"));
    // The same pointer comes back, so a repeated get() does not replace data that armatures
    // already point into.
    EXPECT_EQ(ArmatureCache::shared().get("test"), d);
    EXPECT_EQ(ArmatureCache::shared().get("missing"), nullptr);
    EXPECT_FALSE(ArmatureCache::shared().load("missing"));
}

TEST_F(ArmatureTest, OnceMovementStartsThenCompletesAfterItsDuration) {
    Armature* a = armature("test");
    a->play("pop");
    scene_->addChild(a);
    EXPECT_TRUE(events_.empty());  // never inside play
    // The first frame sends Start and also counts its own 1/60 s, so 0.5 s ends on frame 30 rather
    // than 31. The 70 frames after that show that nothing follows Complete.
    frames(100);
    EXPECT_EQ(events_, (std::vector<Event>{{MovementEvent::Start, "pop", 1},
                                           {MovementEvent::Complete, "pop", 30}}));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_DOUBLE_EQ(a->movementTime(), 0.5);  // stays on its last frame
    EXPECT_EQ(a->currentMovement(), "pop");
}

// 0.0625 s is 3.75 frames: the leftover of each period is carried, so no drift.
TEST_F(ArmatureTest, LoopCompletesEveryPeriodWithoutDrift) {
    Armature* a = armature("test");
    scene_->addChild(a);
    a->play("spin");
    frames(1000);
    // 1000 frames are 16.67 s, or 266.67 periods of 0.0625 s: one Start and 266 finished loops.
    ASSERT_EQ(events_.size(), 1u + 266u);
    EXPECT_EQ(events_[0], (Event{MovementEvent::Start, "spin", 1}));
    for (std::size_t k = 1; k < events_.size(); ++k) {
        ASSERT_EQ(events_[k].ev, MovementEvent::LoopComplete);
        // Period k ends 3.75 k frames in and is reported by the first frame at or past that point:
        // 4, 8, 12 and 15 for the first four. Dropping the leftover would make the fourth 16.
        ASSERT_EQ(events_[k].frame, static_cast<int>(std::ceil(3.75 * k))) << "period " << k;
    }
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(ArmatureTest, PlayOverridesDurationAndLoop) {
    Armature* a = armature("test");
    scene_->addChild(a);
    // The file says 0.5 s, once; the arguments turn it into a loop of 15 frames.
    a->play("pop", 0.25, 1);
    frames(31);
    EXPECT_EQ(events_, (std::vector<Event>{{MovementEvent::Start, "pop", 1},
                                           {MovementEvent::LoopComplete, "pop", 15},
                                           {MovementEvent::LoopComplete, "pop", 30}}));
    events_.clear();
    // The file marks spin as a loop, but 0 ends it after one pass. Its first frame is 32, and six
    // frames make 0.1 s, hence 37.
    a->play("spin", 0.1, 0);
    frames(20);
    EXPECT_EQ(events_, (std::vector<Event>{{MovementEvent::Start, "spin", 32},
                                           {MovementEvent::Complete, "spin", 37}}));
}

// A missing movement or file must never hang the game: it completes on the next frame.
TEST_F(ArmatureTest, UnknownMovementOrFileCompletesOnTheNextFrame) {
    Armature* a = armature("test");
    Armature* b = armature("no_such_file");
    scene_->addChild(a);
    scene_->addChild(b);
    a->play("no_such_movement");
    b->play("ani_anything");
    EXPECT_TRUE(events_.empty());
    frames(1);
    // Complete comes alone, without a Start, both for an unknown movement in a loaded file and for
    // a file that is not there.
    EXPECT_EQ(events_, (std::vector<Event>{{MovementEvent::Complete, "no_such_movement", 1},
                                           {MovementEvent::Complete, "ani_anything", 1}}));
    frames(10);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(ArmatureTest, ZeroLengthMovementsNeverSpin) {
    Armature* a = armature("test");
    scene_->addChild(a);
    a->play("empty");
    frames(1);
    EXPECT_EQ(events_, (std::vector<Event>{{MovementEvent::Start, "empty", 1},
                                           {MovementEvent::Complete, "empty", 1}}));
    events_.clear();
    // Forced to loop, a zero length would fit endless periods into one frame; the rule is one
    // LoopComplete per frame.
    a->play("empty", -1, 1);
    frames(3);
    EXPECT_EQ(events_.size(), 1u + 3u);  // start, then one loop per frame

    // Loops shorter than a frame, down to below the reach tolerance, complete once a frame too
    // (1e-7 s once cost 166,000 events a frame; 1e-9 s never left the frame).
    for (double d : {1e-7, 1e-9, 1e-12, 0.01}) {
        events_.clear();
        a->play("spin", d, 1);
        frames(3);
        // Even 0.01 s, which fits 1.67 times into a frame, gives one event per frame: Start plus
        // three loops.
        ASSERT_EQ(events_.size(), 1u + 3u) << d;
        EXPECT_EQ(events_.back(), (Event{MovementEvent::LoopComplete, "spin", frame_})) << d;
    }
}

// A frame after a long stall reports a few of the missed periods, then the loop goes on as
// before.
TEST_F(ArmatureTest, ALongFrameReportsAFewMissedLoopsNotAll) {
    Armature* a = armature("test");
    scene_->addChild(a);
    a->play("spin");  // 0.0625 s
    frames(1);
    events_.clear();
    Director::shared().frame(10.0);  // 160 periods
    EXPECT_EQ(events_.size(), 8u);
    EXPECT_GE(a->movementTime(), 0);
    // The time must lie within a single period again, so the unreported periods are dropped, not
    // kept for later.
    EXPECT_LT(a->movementTime(), 0.0625);
    events_.clear();
    frames(60);
    // One second is exactly 16 periods; a higher count would mean the stall was still being caught
    // up.
    EXPECT_EQ(events_.size(), 16u);
}

TEST_F(ArmatureTest, OnlyAdvancesInTheRunningScene) {
    Armature* a = armature("test");
    // Holds the armature while it has no parent, since frame() drains the pool.
    Ptr<Armature> keep(a);
    a->play("pop");
    frames(40);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(a->isPlaying());
    scene_->addChild(a);
    frames(10);
    ASSERT_EQ(events_.size(), 1u);
    // The movement waits while its armature is outside the tree: 40 frames bring no event, and
    // Start comes on frame 41, the first one in the scene.
    EXPECT_EQ(events_[0], (Event{MovementEvent::Start, "pop", 41}));
    a->removeFromParent(false);
    frames(40);
    EXPECT_EQ(events_.size(), 1u);
    // Time stands where the tenth frame in the scene left it; the 40 frames after the removal add
    // nothing.
    EXPECT_NEAR(a->movementTime(), 10 * kFrame, 1e-9);
}

// The game removes an effect animation from its own end callback; a later one may replace the
// scene at the same time.
TEST_F(ArmatureTest, CallbackRemovingItsArmature) {
    Armature* a = Armature::create("test");
    Armature* b = Armature::create("test");
    int calls = 0;
    a->setMovementCallback([&](Armature* self, MovementEvent ev, const std::string&) {
        ++calls;
        if (ev == MovementEvent::Complete) self->removeFromParent();
    });
    b->setMovementCallback([&](Armature* self, MovementEvent, const std::string&) {
        ++calls;
        self->removeFromParent();  // on Start: Complete never comes
    });
    scene_->addChild(a);
    scene_->addChild(b);
    a->play("pop");
    b->play("spin");
    frames(60);
    // Start and Complete from a, Start alone from b: 2 + 1. Both callbacks take their armature out
    // of the scene while the Director is still in its armature phase.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(ArmatureTest, CallbackPlayingTheNextMovement) {
    Armature* a = Armature::create("test");
    std::vector<Event> seen;
    a->setMovementCallback([&](Armature* self, MovementEvent ev, const std::string& m) {
        seen.push_back({ev, m, frame_});
        // The 0 turns spin into a single pass, so it has to end in Complete and not in
        // LoopComplete.
        if (ev == MovementEvent::Complete && m == "pop") self->play("spin", -1, 0);
        if (ev == MovementEvent::LoopComplete) self->play("pop");  // must not happen
    });
    scene_->addChild(a);
    a->play("pop");
    frames(40);
    // play() called on frame 30 sends its Start on frame 31, not from inside the callback; 0.0625
    // s then ends on the fourth frame, 34.
    EXPECT_EQ(seen, (std::vector<Event>{{MovementEvent::Start, "pop", 1},
                                        {MovementEvent::Complete, "pop", 30},
                                        {MovementEvent::Start, "spin", 31},
                                        {MovementEvent::Complete, "spin", 34}}));
}

// The build's generated animations: every line is understood and every layer picture exists.
TEST(ArmatureAssets, GeneratedFilesParseCompletely) {
    const fs::path anim = fs::path(GOSTOP_RES_DIR) / "anim";
    // Reads the built resources, not the fixture's directory; without them the test is skipped,
    // not failed.
    if (!fs::exists(anim / "logo.arm")) GTEST_SKIP() << "assets not built";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(anim)) {
        if (entry.path().extension() != ".arm") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream lines(text);
        std::string line;
        std::size_t items = 0;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string first;
            if ((words >> first) && first[0] != '#') ++items;
        }
        ArmatureData d;
        ASSERT_TRUE(ArmatureCache::parse(text, d));
        // parse() drops bad lines without a word, so its result is counted back into lines: one
        // for each movement, layer and key besides this one. A single rejected line leaves parsed
        // below items.
        std::size_t parsed = 1;  // the armature line
        for (const auto& m : d.movements) {
            parsed += 1 + m.layers.size();
            for (const auto& l : m.layers) {
                parsed += l.keys.size();
                EXPECT_FALSE(l.keys.empty()) << m.name << " " << l.picture.name;
                EXPECT_TRUE(fs::exists(fs::path(GOSTOP_RES_DIR) / l.picture.name))
                    << l.picture.name;
            }
        }
        EXPECT_EQ(parsed, items);
        EXPECT_EQ(d.name, entry.path().stem().string());
    }
    // Has to change whenever the build gains or loses an animation file.
    EXPECT_EQ(files, 8);
}

// Keeps the arguments of drawPicture() except the tint and ignores the other calls, so a test can
// check geometry without pixels.
class RecordingCanvas : public Canvas {
  public:
    struct Draw {
        Picture pic;
        Affine world;
        Size size;
        float opacity;
    };
    std::vector<Draw> draws;
    void drawPicture(const Picture& pic, const Affine& world, Size size, float opacity,
                     Color3) override {
        draws.push_back({pic, world, size, opacity});
    }
    void drawPictureRegion(const Picture&, Rect, const Affine&, Size, float) override {}
    void fillRect(const Affine&, Size, Color3, float) override {}
    void drawText(const std::string&, const TextStyle&, const Affine&, Size, float) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
};

TEST_F(ArmatureTest, DrawsEachLayerInterpolatedAroundTheArmaturesPosition) {
    Armature* a = armature("test");
    a->setPosition(100, 100);
    EXPECT_EQ(a->contentSize(), Size());
    scene_->addChild(a);
    a->play("pop");
    frames(15);  // halfway: x 20, scale 1.5, 45 degrees clockwise, opacity half
    RecordingCanvas c;
    Director::shared().render(c);
    ASSERT_EQ(c.draws.size(), 1u);
    const auto& d = c.draws[0];
    EXPECT_EQ(d.pic, (Picture{"anim/test/box.png", false}));
    EXPECT_EQ(d.size, Size(40, 20));
    EXPECT_NEAR(d.opacity, 0.5f, 1e-3);
    // (20, 10) is the middle of the 40 by 20 picture. The key places that middle relative to the
    // armature: 100 + 20 = 120 across, 100 + 0 up.
    Vec2 centre = d.world.apply({20, 10});
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);
    // The right edge's middle: 30 px from the centre, turned 45 degrees clockwise (y up).
    Vec2 right = d.world.apply({40, 10});
    // Half the width, 20, times the scale 1.5 gives the 30 px; at 45 degrees that is 21.2 to the
    // right and 21.2 down.
    EXPECT_NEAR(right.x, 120 + 30 * std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(right.y, 100 - 30 * std::sqrt(0.5f), 1e-3);

    frames(30);  // after the end: the last key, fully transparent, is not drawn
    RecordingCanvas after;
    Director::shared().render(after);
    EXPECT_TRUE(after.draws.empty());
}

}  // namespace
}  // namespace eng
