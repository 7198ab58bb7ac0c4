#include <gtest/gtest.h>

#include "bridge/rez_native.h"
#include "engine/notify.h"
#include "test_support/popup_fixture.h"
#include "util/utilss.h"

namespace {

void postVideoOutcome(int type, const std::string& message = "") {
    eng::Ptr<RezNativeData> data(eng::make<RezNativeData>());
    data->type = type;
    data->message = message;
    eng::Notifications::shared().post("UNITY_COMPLET", data.get());
}

// A win dialog carrying the free-item button, as the win dialog builds it.
eng::Button* openWinWithFreeButton(PopupFixture& f) {
    eng::Panel* p = f.popup->openFrame("popup2.png", 215);
    f.popup->freeButton = f.popup->addDialogButton(
        p, 300, 20, 958, 168, -1, [&f](eng::Button* b) { f.popup->clickFreeAddView(b); },
        {.normal = "img/free_item.png",
         .pressed = "img/free_item.png",
         .disabled = "img/free_item.png",
         .fromSheet = false});
    return f.popup->freeButton;
}

eng::Node* offerButton(PopupFixture& f, int tag) {
    return f.popup->freePanel ? f.popup->freePanel->getChildByTag(tag) : nullptr;
}

}  // namespace

TEST(ItemDialog, BuyingTheHandPeekAddsTwentyAndIsSaved) {
    PopupFixture f;
    GBACKVIEW = 3;
    GOTHVIEW = 5;
    f.popup->dispShop_1();
    EXPECT_EQ(f.d().findByPicture("bar.png"), nullptr);
    auto* hand = f.widget(21);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->position(), eng::Vec2(698, 320));
    EXPECT_NE(f.d().findByText(f.text(1615)), nullptr);

    ASSERT_TRUE(f.d().tap(hand));
    EXPECT_EQ(f.popup->shopChoice, 8);
    auto* question = dynamic_cast<eng::Label*>(f.widget(22));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->string().find("|n"), std::string::npos);
    EXPECT_NE(question->string().find('\n'), std::string::npos);

    // Cancel goes back to the two items with nothing chosen.
    ASSERT_TRUE(f.tap(100));
    EXPECT_EQ(f.popup->shopChoice, 0);
    ASSERT_NE(f.widget(20), nullptr);
    ASSERT_TRUE(f.tap(21));
    ASSERT_TRUE(f.tap(101));  // yes
    EXPECT_EQ(GOTHVIEW, 25);
    EXPECT_EQ(GBACKVIEW, 3);
    EXPECT_EQ(f.d().store().getInt("OVIEW", -1), 25);
    EXPECT_EQ(f.d().store().getInt("BVIEW", -1), 3);
    EXPECT_NE(f.d().findByText(f.text(1009)), nullptr);
    EXPECT_TRUE(f.caller.calls.empty());
    ASSERT_TRUE(f.tap(20));
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8015"});
    EXPECT_EQ(f.openLayers(), 0);
    // The purchase is over: a later question with the same button tags (the rating) is not it.
    EXPECT_EQ(f.popup->shopChoice, 0);
}

TEST(ItemDialog, DeckPeekQuestionAndCloseWithoutReport) {
    PopupFixture f;
    f.popup->dispShop_1();
    ASSERT_TRUE(f.tap(20));
    EXPECT_EQ(f.popup->shopChoice, 7);
    auto* question = dynamic_cast<eng::Label*>(f.widget(22));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->string(), Utilss::replaceAll(f.text(1504).c_str(), "|n", "\n"));
    EXPECT_EQ(question->style().hAlign, eng::HAlign::Center);  // each of its lines centred
    ASSERT_TRUE(f.tap(100));
    ASSERT_TRUE(f.tap(22));  // the close button
    EXPECT_TRUE(f.caller.calls.empty());
    EXPECT_EQ(f.openLayers(), 0);
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
}

TEST(FreeReward, AWatchedVideoGrantsOnePeekItemOncePerWinDialog) {
    PopupFixture f;
    GBACKVIEW = 0;
    GOTHVIEW = 0;
    eng::Button* free = openWinWithFreeButton(f);
    ASSERT_TRUE(f.d().tap(free));
    ASSERT_NE(f.popup->freePanel, nullptr);
    EXPECT_EQ(f.popup->freePanel->tag(), 200);
    EXPECT_EQ(f.popup->freePanel->contentSize(), eng::Size(1136, 640));
    EXPECT_EQ(f.popup->freePanel->parent(), f.popup->dialogLayer);  // over the win dialog
    EXPECT_EQ(f.popup->freePanel->localZOrder(), 200);
    EXPECT_NE(f.d().findByText(f.text(1623)), nullptr);
    ASSERT_NE(offerButton(f, 2), nullptr);
    EXPECT_EQ(offerButton(f, 2)->position(), eng::Vec2(847, 540));
    ASSERT_NE(offerButton(f, 20), nullptr);
    EXPECT_EQ(offerButton(f, 20)->position(), eng::Vec2(568, 160));
    ASSERT_TRUE(f.d().tap(offerButton(f, 20)));  // watch
    // A second touch while the video plays asks for nothing (an at-once "no video" answer to it
    // would use up the offer before the watched video reports).
    const int touches = f.d().countHeard("fx/fx_touch.mp3");
    f.d().tap(offerButton(f, 20));
    EXPECT_EQ(f.d().countHeard("fx/fx_touch.mp3"), touches);

    postVideoOutcome(1);
    EXPECT_EQ(f.popup->freePanel, nullptr);
    EXPECT_FALSE(f.d().isShown(free));
    EXPECT_FALSE(free->isTouchEnabled());
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, 0);  // granted 0.1 s later
    f.d().advance(0.15);
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, 1);
    EXPECT_EQ(f.d().store().getInt("BVIEW", 0) + f.d().store().getInt("OVIEW", 0), 1);
    EXPECT_NE(f.d().findByText(f.text(GOTHVIEW == 1 ? 1625 : 1626)), nullptr);
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8015"});

    // A second outcome (another scene's video) grants nothing here.
    postVideoOutcome(1);
    f.d().advance(0.15);
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, 1);
    EXPECT_NE(f.popup->dialogLayer, nullptr);  // the win dialog stays
}

TEST(FreeReward, OutcomesThatGrantNothing) {
    struct Case {
        int type;
        std::string message;  // what the other half sends along
    } cases[] = {{0, ""}, {2, ""}, {7, "광고를 불러오지 못했습니다"}};
    for (const Case& c : cases) {
        PopupFixture f;
        GBACKVIEW = GOTHVIEW = 0;
        ASSERT_TRUE(f.d().tap(openWinWithFreeButton(f)));
        ASSERT_TRUE(f.d().tap(offerButton(f, 20)));
        postVideoOutcome(c.type, c.message);
        f.d().advance(0.15);
        EXPECT_EQ(GBACKVIEW + GOTHVIEW, 0);
        EXPECT_TRUE(f.caller.calls.empty());
        EXPECT_EQ(f.popup->freePanel, nullptr);
        // Type 0: no video to show; 2: nothing; any other: the message as it came.
        const std::string want = c.type == 0 ? f.text(1001) : c.message;
        if (want.empty())
            EXPECT_EQ(f.popup->toast->childCount(), 0u);
        else
            EXPECT_NE(f.d().findByText(want), nullptr) << c.type;
    }
}

// The offer's widgets are only touched while its video is awaited: outcomes before it was
// asked, after the offer was closed with its win dialog, or of a dialog built afresh, do nothing.
TEST(FreeReward, OutcomesWithoutAPendingOfferAreIgnored) {
    PopupFixture f;
    GBACKVIEW = GOTHVIEW = 0;
    postVideoOutcome(1);  // no dialog at all
    eng::Button* free = openWinWithFreeButton(f);
    postVideoOutcome(1);  // the offer was not even opened
    EXPECT_TRUE(f.d().isShown(free));

    ASSERT_TRUE(f.d().tap(free));
    ASSERT_TRUE(f.d().tap(offerButton(f, 2)));  // close the offer: the win dialog stays
    EXPECT_EQ(f.popup->freePanel, nullptr);
    EXPECT_TRUE(f.d().isTouchable(free));

    ASSERT_TRUE(f.d().tap(free));
    ASSERT_TRUE(f.d().tap(offerButton(f, 20)));
    f.popup->closeDialog();  // the win dialog goes before the video ends
    EXPECT_EQ(f.popup->freeButton, nullptr);
    EXPECT_EQ(f.popup->freePanel, nullptr);
    postVideoOutcome(1);
    f.d().advance(0.15);
    EXPECT_EQ(GBACKVIEW + GOTHVIEW, 0);
    EXPECT_TRUE(f.caller.calls.empty());
}

// Each item button carries its name, picture, quantity and price line around its centre.
TEST(ItemDialog, ItemButtonsCarryTheirLinesAroundTheirCentre) {
    PopupFixture f;
    f.popup->dispShop_1();
    struct Item {
        int tag;
        float x;
        int name;
        std::string picture;
        int count;
    } items[] = {{20, 438, 1614, "shop_p1.png", 1501}, {21, 698, 1615, "shop_p2.png", 1503}};
    for (const Item& it : items) {
        auto* b = dynamic_cast<eng::Button*>(f.widget(it.tag));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->position(), eng::Vec2(it.x, 320));
        EXPECT_EQ(b->localZOrder(), it.tag);
        EXPECT_EQ(b->normalPicture().name, "shop_bar4.png");
        EXPECT_EQ(b->pressedPicture().name, "shop_bar4.png");
        const float cx = b->contentSize().width / 2, cy = b->contentSize().height / 2;
        eng::Label* name = nullptr;
        for (eng::Node* c : b->children())
            if (auto* l = dynamic_cast<eng::Label*>(c); l && l->string() == f.text(it.name))
                name = l;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->position(), eng::Vec2(cx, cy + 140));
        EXPECT_EQ(name->style().color, (eng::Color3{255, 255, 0}));
        auto* pic = dynamic_cast<eng::ImageView*>(b->getChildByTag(1));
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->picture().name, it.picture);
        EXPECT_EQ(pic->position(), eng::Vec2(cx, cy + 20));
        auto* count = dynamic_cast<eng::Label*>(b->getChildByTag(2));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->string(), Utilss::formatNumber(f.text(it.count).c_str(), 20));
        EXPECT_NE(count->string().find("20"), std::string::npos);
        EXPECT_EQ(count->position(), eng::Vec2(cx, cy - 70));
        EXPECT_EQ(count->style().color, (eng::Color3{255, 255, 255}));
        auto* price = dynamic_cast<eng::Label*>(b->getChildByTag(3));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->string(), f.text(1101));
        EXPECT_EQ(price->position(), eng::Vec2(cx, cy - 140));
        EXPECT_EQ(price->style().color, (eng::Color3{0, 0, 255}));
    }
    auto* close = f.widget(22);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->position(), eng::Vec2(840, 540));
}

// Back over the dialogs presses what their X or Cancel would: the free-item offer closes and
// the win dialog under it stays; the purchase notice's OK closes it; a question with no way
// back (the win dialog itself) is left to its buttons.
TEST(ItemDialog, BackPressesTheOpenDialogsWayBack) {
    PopupFixture f;
    openWinWithFreeButton(f);
    ASSERT_TRUE(f.d().tap(f.popup->freeButton));
    ASSERT_NE(f.popup->freePanel, nullptr);
    EXPECT_TRUE(f.popup->backKey());
    EXPECT_EQ(f.popup->freePanel, nullptr);
    EXPECT_NE(f.popup->dialogLayer, nullptr);
    EXPECT_FALSE(f.popup->backKey());
    f.popup->closeDialog();

    const int peeks = GBACKVIEW;
    f.popup->dispShop_1();
    ASSERT_TRUE(f.tap(20));
    ASSERT_TRUE(f.tap(101));  // yes: the notice that it is done
    EXPECT_TRUE(f.popup->backKey());
    EXPECT_FALSE(f.popup->isDialogOpen());
    EXPECT_EQ(GBACKVIEW, peeks + 20);
    EXPECT_FALSE(f.popup->backKey());
}
