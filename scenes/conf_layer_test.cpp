/*
 * Works the options panel through simulated taps, reached from the main menu or from the shop, and
 * compares what the taps leave in the globals, in the saved store and on the widgets. A test makes
 * its own GameFixture, opens a scene and then uses the confLayer that scene owns. Buttons without
 * a field of their own are found by tag on whichever page the panel shows at that moment.
 */
#include "scenes/conf_layer.h"

#include <gtest/gtest.h>

#include "scenes/main_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

// Gives null when the tag is absent or belongs to something other than a Button. Pages reuse tags,
// so look a button up again after a page change.
Button* panelButton(confLayer* c, int tag) {
    return dynamic_cast<Button*>(c->panel->getChildByTag(tag));
}

// The checks are EXPECT because gtest's fatal ASSERT macros need a function returning void; after
// a failure here the caller still goes on.
confLayer* openOptions(GameFixture& f) {
    mainScene* m = scenetest::open<mainScene>(f);
    EXPECT_TRUE(f.d().tap(m->mainPanel->getChildByTag(10)));
    EXPECT_TRUE(m->options->isOpen());
    return m->options;
}

TEST(Options, SoundOffStopsTheMusicSilentlyAndOnRestartsIt) {
    GameFixture f;
    f.launch();
    Sound::playBGM("bgm/bgm_main.mp3", true);
    confLayer* c = openOptions(f);
    EXPECT_EQ(c->soundButton->normalPicture().name, "option1.png");
    // Opening the options already played the touch sound, so the record is emptied before the tap
    // under test.
    f.d().clearAudio();
    ASSERT_TRUE(f.d().tap(c->soundButton));
    EXPECT_EQ(gSound, 0);
    EXPECT_FALSE(scenetest::musicPlaying());
    EXPECT_FALSE(f.d().heard("fx/fx_touch.mp3"));  // the confirming touch is already silent
    EXPECT_EQ(c->soundButton->normalPicture().name, "option2.png");
    EXPECT_EQ(static_cast<Label*>(c->soundButton->getChildByTag(0))->style().color,
              (Color3{122, 122, 122}));
    EXPECT_EQ(f.d().store().getInt("SOUND", -1), 0);

    ASSERT_TRUE(f.d().tap(c->soundButton));
    EXPECT_EQ(gSound, 1);
    EXPECT_TRUE(scenetest::musicPlaying());
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
    EXPECT_EQ(static_cast<Label*>(c->soundButton->getChildByTag(0))->style().color,
              (Color3{0, 0, 0}));
}

TEST(Options, EveryChoiceSurvivesARestart) {
    GameFixture f;
    f.launch();
    confLayer* c = openOptions(f);
    ASSERT_TRUE(f.d().tap(c->speedButton));
    ASSERT_TRUE(f.d().tap(c->whoButton));
    ASSERT_TRUE(f.d().tap(c->tableButtons[2]));
    EXPECT_FLOAT_EQ(c->tableMark->position().x, 733);
    ASSERT_TRUE(f.d().tap(c->tableButtons[1]));
    EXPECT_FLOAT_EQ(c->tableMark->position().x, 630);
    ASSERT_TRUE(f.d().tap(c->tableButtons[0]));
    EXPECT_FLOAT_EQ(c->tableMark->position().x, 527);
    ASSERT_TRUE(f.d().tap(c->tableButtons[2]));
    EXPECT_EQ(gSpeed, 0);
    EXPECT_EQ(gWho, 1);
    EXPECT_EQ(GPAN2, 1);
    EXPECT_EQ(GPAN3, 1);

    // The globals are reset between the restart and the second launch, so the values checked next
    // must have come from the store and not from memory.
    f.d().restart();
    resetProcessGlobals();
    f.launch();
    EXPECT_EQ(gSpeed, 0);
    EXPECT_EQ(gWho, 1);
    EXPECT_EQ(gPan, 2);
    c = openOptions(f);
    EXPECT_EQ(c->speedButton->normalPicture().name, "option2.png");
    EXPECT_EQ(c->whoButton->normalPicture().name, "option1.png");
    EXPECT_FLOAT_EQ(c->tableMark->position().x, 733);
}

TEST(Options, InformationPagesAndCloseFromTheShopToo) {
    GameFixture f;
    shopLay* s = scenetest::open<shopLay>(f);
    ASSERT_TRUE(f.d().tap(s->mainPanel->getChildByTag(10)));
    confLayer* c = s->options;
    ASSERT_TRUE(c->isOpen());
    ASSERT_TRUE(f.d().tap(panelButton(c, 70)));
    EXPECT_NE(f.d().findByText("CREATED"), nullptr);
    EXPECT_NE(f.d().findByPicture("kelvra.png"), nullptr);
    ASSERT_TRUE(f.d().tap(panelButton(c, 10)));  // back
    ASSERT_TRUE(f.d().tap(panelButton(c, 80)));
    EXPECT_NE(f.d().findByPicture("rating.png"), nullptr);
    ASSERT_TRUE(f.d().tap(panelButton(c, 10)));
    EXPECT_NE(c->soundButton, nullptr);
    // Tag 10 led back from the two pages above; on the first page the same tag closes the panel.
    ASSERT_TRUE(f.d().tap(panelButton(c, 10)));  // close
    EXPECT_FALSE(c->isOpen());
    EXPECT_EQ(c->panelLayer->childCount(), 0u);
    f.d().frames(1);  // the removed panel is freed now
    // isOpen() goes through the panel pointer, so asking again after the frame that frees the
    // panel also covers a pointer left behind.
    EXPECT_FALSE(c->isOpen());
    EXPECT_TRUE(f.d().isTouchable(s->mainPanel->getChildByTag(60)));  // the shop takes touches
}

}  // namespace
