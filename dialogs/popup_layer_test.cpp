#include <gtest/gtest.h>

#include "engine/action.h"
#include "test_support/popup_fixture.h"

using eng::Director;

TEST(PopupFrame, StandardFrameTakesEveryTouchAndButtonsActOnTouchEnd) {
    PopupFixture f;
    // A button of the table under the dialog.
    int tableTaps = 0;
    eng::Button* under = UtilImage::createUIButton(f.scene, "button.png", "button2.png",
                                                   "button2.png", true, 5, 0, 100, 100, 0);
    under->setTouchCallback([&](eng::Widget*, eng::TouchPhase p) {
        if (p == eng::TouchPhase::Ended) ++tableTaps;
    });

    f.popup->dispNineToDoublePee();
    ASSERT_NE(f.popup->dialogLayer, nullptr);
    EXPECT_EQ(f.popup->dialogLayer->tag(), 0);
    EXPECT_EQ(f.popup->dialogPanel->tag(), 1);
    EXPECT_EQ(f.popup->dialogPanel->localZOrder(), 1);
    EXPECT_EQ(f.popup->dialogPanel->contentSize(), eng::Size(1136, 1136));
    EXPECT_NE(f.d().findByPicture("popup.png"), nullptr);
    EXPECT_NE(f.d().findByPicture("bar.png"), nullptr);
    auto* title = dynamic_cast<eng::Label*>(f.widget(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), f.text(202));
    EXPECT_EQ(title->position(), eng::Vec2(568, 510));
    EXPECT_EQ(title->style().color, (eng::Color3{0, 0, 0}));

    // Outside the buttons, and on the table button under the dialog: nothing happens.
    f.d().tapAt({100, 100});
    f.d().tapAt({1000, 600});
    EXPECT_EQ(tableTaps, 0);
    EXPECT_TRUE(f.caller.calls.empty());
    EXPECT_EQ(Director::shared().widgetAt({100, 100}), f.popup->dialogPanel);

    // A touch dragged off the button before it is lifted sends nothing.
    eng::Node* yes = f.widget(21);
    const eng::Rect box = yes->worldBoundingBox();
    f.d().touchDown({box.x + box.width / 2, box.y + box.height / 2});
    f.d().touchMove({10, 10});
    f.d().touchUp({10, 10});
    EXPECT_TRUE(f.caller.calls.empty());
    EXPECT_NE(f.popup->dialogLayer, nullptr);

    EXPECT_TRUE(f.d().tap(yes));
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"nine yes"});
    EXPECT_EQ(f.popup->dialogLayer, nullptr);
    EXPECT_EQ(f.openLayers(), 0);
    f.d().tapAt({100, 100});
    EXPECT_EQ(tableTaps, 1);  // the table is reachable again
}

// The end of a turn can ask for the first-ppuk, mission and nine-month dialogs in one pass:
// they open one after another in arrival order, never two at once, and none is lost.
TEST(PopupQueue, DialogsAskedWhileOneIsOpenOpenInArrivalOrder) {
    PopupFixture f;
    f.popup->dispPPuk(false);
    f.popup->dispMission();
    f.popup->dispNineToDoublePee();
    EXPECT_EQ(f.openLayers(), 1);
    EXPECT_EQ(f.popup->queuedDialogs(), 2);
    EXPECT_TRUE(f.popup->isDialogOpen());
    EXPECT_FALSE(f.d().heard("fx/fx_mission.mp3"));  // not before it opens

    ASSERT_TRUE(f.tap(1000));  // the ppuk payment's OK
    EXPECT_EQ(f.lastCall(), "ok 8005");
    EXPECT_EQ(f.openLayers(), 1);
    EXPECT_TRUE(f.d().heard("fx/fx_mission.mp3"));
    EXPECT_EQ(f.popup->queuedDialogs(), 1);

    f.d().advance(2.0);  // the mission closes itself, then the nine-month question opens
    EXPECT_EQ(f.lastCall(), "ok 8000");
    EXPECT_EQ(f.openLayers(), 1);
    ASSERT_TRUE(f.tap(20));
    EXPECT_EQ(f.caller.calls, (std::vector<std::string>{"ok 8005", "ok 8000", "nine no"}));
    EXPECT_FALSE(f.popup->isDialogOpen());
    EXPECT_EQ(f.openLayers(), 0);
}

// A dialog opened by the closing dialog's own handler (or by the match in answer to it)
// continues that conversation; the queued one waits until the conversation ends.
TEST(PopupQueue, AContinuationOpensBeforeTheQueuedDialog) {
    PopupFixture f;
    f.caller.onOk = [&](int code) {
        if (code == 8004) f.popup->dispWinChongTong();
    };
    f.popup->dispChongTong(9);
    f.popup->dispMission();
    ASSERT_TRUE(f.tap(101));  // claim
    EXPECT_EQ(f.lastCall(), "ok 8004");
    EXPECT_NE(f.d().findByPicture("popup2.png"), nullptr);  // the chongtong win, not the mission
    EXPECT_EQ(f.popup->queuedDialogs(), 1);
    EXPECT_EQ(f.openLayers(), 1);

    // The shop's Cancel goes back to the shop, not to the waiting mission.
    f.popup->closeDialog();  // outside a handler: the next one opens at once
    EXPECT_TRUE(f.d().heard("fx/fx_mission.mp3"));
    f.d().advance(2.0);
    f.popup->dispShop_1();
    f.popup->dispMission();
    ASSERT_TRUE(f.tap(20));
    ASSERT_TRUE(f.tap(100));  // Cancel in the confirmation
    EXPECT_NE(f.widget(21), nullptr);
    EXPECT_EQ(f.popup->shopChoice, 0);
    EXPECT_EQ(f.popup->queuedDialogs(), 1);
    ASSERT_TRUE(f.tap(22));  // close the shop: now the mission
    EXPECT_EQ(f.popup->queuedDialogs(), 0);
    EXPECT_EQ(f.d().countHeard("fx/fx_mission.mp3"), 2);
}

// A timer belongs to its dialog: a dialog closed early never reports from its timer, and the
// next dialog is not closed by the previous one's timer.
TEST(PopupQueue, TimersDieWithTheirDialog) {
    PopupFixture f;
    f.popup->dispHundlePop_AI(4, 1, 2, 3);
    f.d().advance(0.3);
    f.popup->closeDialog();
    f.popup->dispNineToDoublePee();
    f.d().advance(2.0);
    EXPECT_TRUE(f.caller.calls.empty());
    EXPECT_NE(f.widget(20), nullptr);
}

TEST(PopupTiming, TimedDialogsScaleWithTheSpeedOption) {
    struct Case {
        int speed;
        double shake, mission, ppuk;  // seconds until each closes itself
    } cases[] = {{0, 0.7, 2.0, 0.7}, {1, 0.56, 1.6, 0.56}};
    for (const Case& c : cases) {
        PopupFixture f(c.speed);
        EXPECT_FLOAT_EQ(f.popup->delayFactor, c.speed == 1 ? 0.8f : 1.0f);
        struct Timed {
            std::function<void()> open;
            double seconds;
            std::string call;
        } timed[] = {
            {[&] { f.popup->dispHundlePop_AI(5, 1, 2, 3); }, c.shake, "hundleAI 5"},
            {[&] { f.popup->dispMission(); }, c.mission, "ok 8000"},
            {[&] { f.popup->dispPPuk(true); }, c.ppuk, "ok 8005"},
        };
        for (const Timed& t : timed) {
            f.caller.calls.clear();
            t.open();
            f.d().frames(static_cast<int>(t.seconds * 60) - 2);
            EXPECT_TRUE(f.caller.calls.empty()) << t.call << " speed " << c.speed;
            f.d().frames(4);
            EXPECT_EQ(f.lastCall(), t.call) << "speed " << c.speed;
            EXPECT_EQ(f.openLayers(), 0);
        }
    }
}
