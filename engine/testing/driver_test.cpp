/*
 * Checks the test driver against the real engine: node lookup by tag path, picture, text and name,
 * touch and key input, frame stepping, the audio log, and the store across a restart. The fixture
 * builds one small scene over a temporary resource folder, and its button records the touch phases
 * it receives, which the input tests compare. The last two tests use plain drivers instead,
 * because they examine what construction, destruction, restart and launch do. The director, store,
 * audio and pictures are shared objects, so a driver has to be gone before its effects on them can
 * be checked.
 */
#include "engine/testing/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/pictures.h"
#include "engine/widgets.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

// A throwaway resource folder that lives as long as one test. It holds only picture headers, which
// is enough for the widgets to learn their sizes.
struct Resources {
    Resources() {
        // mkdtemp rewrites the XXXXXX in place, so the path must sit in a writable string of its
        // own.
        root = (fs::temp_directory_path() / "driver-res-XXXXXX").string();
        if (!::mkdtemp(root.data())) root.clear();
        writePngHeader(root + "/drv_ok.png", 120, 60);
        writePngHeader(root + "/drv_card.png", 100, 160);
        // Each test gets a new folder with the same picture names, so nothing remembered from an
        // earlier folder may answer for this one.
        Pictures::shared().clear();
    }
    ~Resources() { fs::remove_all(root); }
    std::string root;
};

// scene
//   layer (1)
//     panel (5) 400 x 300 at (100, 100)
//       button "drv_ok.png" (20), centre (200, 150) in the panel
//       label "확인 버튼" (21)
//     card image "drv_card.png" (6) at (800, 300)
//     card image "drv_card.png" (7), hidden
class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The driver comes first because the pictures loaded below are looked up in the resource
        // root it is given.
        d = std::make_unique<Driver>("", res.root);
        Scene* s = Scene::create();
        layer = Layer::create();
        s->addChild(layer, 0, 1);
        panel = Panel::create();
        panel->setContentSize({400, 300});
        panel->setPosition(100, 100);
        layer->addChild(panel, 0, 5);
        button = Button::create();
        // The button gets no explicit size: its 120 x 60 comes from the picture header. Centred at
        // (200, 150) in a panel at (100, 100), it covers x 240 to 360 and y 220 to 280 in the
        // scene.
        button->loadPictures("drv_ok.png", "", "", false);
        button->setAnchorPoint(0.5f, 0.5f);
        button->setPosition(200, 150);
        button->setTouchEnabled(true);
        button->setTouchCallback([this](Widget*, TouchPhase p) { phases.push_back(p); });
        panel->addChild(button, 0, 20);
        label = Label::create("확인 버튼", "fonts/NanumGothic.ttf", 20);
        panel->addChild(label, 1, 21);
        card = ImageView::create("drv_card.png", false);
        card->setPosition(800, 300);
        layer->addChild(card, 0, 6);
        hiddenCard = ImageView::create("drv_card.png", false);
        hiddenCard->setVisible(false);
        layer->addChild(hiddenCard, 0, 7);
        Director::shared().runWithScene(s);
    }
    // Ends the driver while the resource folder still exists; res is destroyed later, with the
    // fixture.
    void TearDown() override { d.reset(); }

    Resources res;
    std::unique_ptr<Driver> d;
    Layer* layer = nullptr;
    Panel* panel = nullptr;
    Button* button = nullptr;
    Label* label = nullptr;
    ImageView *card = nullptr, *hiddenCard = nullptr;
    std::vector<TouchPhase> phases;
};

TEST_F(DriverTest, FindsByTagPathPictureTextAndName) {
    EXPECT_EQ(d->find(""), d->scene());
    EXPECT_EQ(d->find("1/5/20"), button);
    EXPECT_EQ(d->find("1/6"), card);
    EXPECT_EQ(d->find("1/5/99"), nullptr);
    // A path segment that is not a number finds nothing rather than failing.
    EXPECT_EQ(d->find("1/x"), nullptr);
    EXPECT_EQ(d->findByPicture("drv_ok.png"), button);
    EXPECT_EQ(d->findByPicture("drv_card.png"), card);
    // Hidden nodes count in picture searches. Both cards have z 0, so the one added first comes
    // first.
    EXPECT_EQ(d->findAllByPicture("drv_card.png"), (std::vector<Node*>{card, hiddenCard}));
    EXPECT_EQ(d->findByPicture("missing.png"), nullptr);
    EXPECT_EQ(d->findByText("확인"), label);
    EXPECT_EQ(d->findByText("취소"), nullptr);
    card->setName("the card");
    EXPECT_EQ(d->findByName("the card"), card);
    auto all = d->all();
    // Scene, layer, panel, button, label and the two cards: a parent comes before its children,
    // and hidden nodes are included.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.front(), d->scene());
    EXPECT_EQ(all[1], layer);
}

TEST_F(DriverTest, ShownAndTouchableFollowVisibilityOpacityAndCover) {
    EXPECT_TRUE(d->isShown(button));
    EXPECT_TRUE(d->isTouchable(button));
    EXPECT_FALSE(d->isShown(hiddenCard));
    EXPECT_FALSE(d->isTouchable(label));  // shown but not touch-enabled
    EXPECT_FALSE(d->isShown(nullptr));

    panel->setVisible(false);
    EXPECT_FALSE(d->isShown(button));
    EXPECT_FALSE(d->isTouchable(button));
    panel->setVisible(true);
    // Opacity is zeroed two levels above the button, so the check has to look at ancestors and not
    // just at the node.
    layer->setOpacity(0);
    EXPECT_FALSE(d->isShown(button));
    layer->setOpacity(255);

    // A touch-enabled panel over everything swallows the tap.
    Panel* cover = Panel::create();
    cover->setContentSize({2000, 2000});
    cover->setTouchEnabled(true);
    layer->addChild(cover, 10);
    EXPECT_TRUE(d->isShown(button));
    EXPECT_FALSE(d->isTouchable(button));
    // The touch is still sent, but the cover takes it, so the result is false and the button's
    // callback never runs.
    EXPECT_FALSE(d->tap(button));
    EXPECT_TRUE(phases.empty());
    cover->removeFromParent();

    // Removal from the panel gives up the parent's hold on the button; this reference keeps the
    // pointer usable for the two checks after it.
    Ptr<Button> keep(button);
    button->removeFromParent();
    EXPECT_FALSE(d->isShown(button));
    EXPECT_FALSE(d->tap(button));
}

TEST_F(DriverTest, TapGoesThroughTheDispatcherAtTheCentre) {
    EXPECT_TRUE(d->tap(button));
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    phases.clear();
    Vec2 c = button->worldBoundingBox().center();
    d->touchDown(c);
    // (900, 600) is far outside the button, so lifting there must end in Cancelled, not Ended.
    // Only the first and last phases are checked, which leaves the number of moves between them
    // open.
    d->touchMove({900, 600});
    d->touchUp({900, 600});
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
    phases.clear();
    d->tapAt({5, 5});
    EXPECT_TRUE(phases.empty());

    std::vector<int> keys;
    layer->setKeyEnabled(true);
    layer->keyHandler = [&](int code) { keys.push_back(code); };
    d->key(6);
    EXPECT_EQ(keys, std::vector<int>{6});
}

TEST_F(DriverTest, FramesAdvanceTheDirectorClock) {
    double t0 = d->time();
    d->advance(0.1);  // 6 frames, not 7 from rounding
    EXPECT_NEAR(d->time() - t0, 6.0 / 60, 1e-9);
    d->frames(54);
    // 6 + 54 = 60 frames, measured from the same start, so any drift over the whole second would
    // show.
    EXPECT_NEAR(d->time() - t0, 1.0, 1e-9);

    bool fired = false;
    card->scheduleOnce(
        "flag", [&](float) { fired = true; }, 0.5f);
    double t1 = d->time();
    EXPECT_TRUE(d->runUntil([&] { return fired; }, 2.0));
    // The timer should fire after about 30 frames; the tolerance of one and a half frames allows
    // it to land one frame early or late.
    EXPECT_NEAR(d->time() - t1, 0.5, 1.5 / 60);
    double t2 = d->time();
    EXPECT_FALSE(d->runUntil([] { return false; }, 0.5));
    // A condition that never holds uses up the whole limit, exactly 30 frames, before false is
    // returned.
    EXPECT_NEAR(d->time() - t2, 0.5, 1e-9);
}

TEST_F(DriverTest, AudioSinceConstructionOrClear) {
    EXPECT_TRUE(d->audio().empty());
    Audio::shared().playEffect("fx/fx_touch.mp3", false, 1, 0, 1);
    Audio::shared().playEffect("fx/fx_touch.mp3", false, 1, 0, 1);
    Audio::shared().preloadEffect("fx/fx_go.mp3");
    Audio::shared().playMusic("sound/bgm.mp3", true);
    EXPECT_EQ(d->countHeard("fx/fx_touch.mp3"), 2);
    EXPECT_TRUE(d->heard("sound/bgm.mp3"));
    EXPECT_FALSE(d->heard("fx/fx_go.mp3"));  // preloading is not hearing
    // Two effects, one preload and one music start: the preload is in the log although heard()
    // ignores it.
    EXPECT_EQ(d->audio().size(), 4u);
    d->clearAudio();
    EXPECT_FALSE(d->heard("fx/fx_touch.mp3"));
    EXPECT_TRUE(d->audio().empty());
}

TEST(Driver, OwnsATemporaryStoreAndRestartKeepsIt) {
    std::string dir;
    {
        Driver d;
        dir = d.dataDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_EQ(d.store().path(), dir + "/save.db");
        EXPECT_TRUE(d.store().isOpen());
        d.store().setInt("gold", 77);
        Director::shared().runWithScene(Scene::create());
        d.restart();
        EXPECT_EQ(d.scene(), nullptr);
        EXPECT_TRUE(d.store().isOpen());
        EXPECT_EQ(d.store().getInt("gold"), 77);
        // Leaves music started, so that the driver's destructor has audio to shut down.
        Audio::shared().playMusic("m.mp3", true);
    }
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_FALSE(Store::shared().isOpen());
    EXPECT_FALSE(Audio::hasShared());
    // The log outlives the audio object, so the release can still be read after the driver is
    // gone.
    EXPECT_EQ(headless::audioLog().back().op, "release");

    // A given folder is kept, and so is what was stored in it.
    std::string mine = (fs::temp_directory_path() / "driver-data-XXXXXX").string();
    ASSERT_NE(::mkdtemp(mine.data()), nullptr);
    {
        // Only the parent folder exists here; the player folder is left for the driver to create.
        Driver d(mine + "/player");
        d.store().setInt("gold", 5);
    }
    {
        Driver d(mine + "/player");
        EXPECT_EQ(d.store().getInt("gold"), 5);
    }
    EXPECT_TRUE(fs::exists(mine + "/player/save.db"));
    fs::remove_all(mine);
}

// Launch runs the callback, then one frame.
TEST(Driver, LaunchRunsTheAppThenOneFrame) {
    struct App : Application {
        bool applicationDidFinishLaunching() override {
            Director::shared().runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
    Driver d;
    // The director is shared between tests, so only the difference in its frame count means
    // anything.
    uint64_t before = Director::shared().frameCount();
    EXPECT_TRUE(d.launch(app));
    EXPECT_NE(d.scene(), nullptr);
    EXPECT_EQ(Director::shared().frameCount() - before, 1u);
}

}  // namespace
}  // namespace eng::testing
