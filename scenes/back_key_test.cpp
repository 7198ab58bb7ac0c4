// Back (Escape or Backspace on the desktop) over the menus closes the topmost thing open over
// the scene first; the main menu asks to quit only when nothing is open, the shop goes back.
#include <gtest/gtest.h>

#include "scenes/conf_layer.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "test_support/scene_steps.h"

using namespace eng;

namespace {

constexpr int kResetTag = 311;  // the records page's reset, which asks first

TEST(BackKey, MenuClosesEachPanelBeforeAskingToQuit) {
    GameFixture f;
    mainScene* m = scenetest::open<mainScene>(f);
    confLayer* c = m->options;
    auto openOptions = [&] { ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(10))); };
    auto back = [&](int code = 6) {
        f.d().key(code);
        EXPECT_FALSE(isExit);
    };

    openOptions();
    back();
    EXPECT_FALSE(c->isOpen());

    // Each page of the options goes back to the options page, which then closes.
    struct Page {
        const char* name;
        std::vector<int> taps;  // from the options page
        std::vector<confLayer::Shown> backs;
    };
    using S = confLayer::Shown;
    const Page pages[] = {
        {"game information", {70}, {S::Options, S::Closed}},
        {"rating", {80}, {S::Options, S::Closed}},
        {"records", {90}, {S::Options, S::Closed}},
        {"records reset", {90, kResetTag}, {S::Records, S::Options, S::Closed}},
        {"rules, page 2",
         {confLayer::kHelpTag, confLayer::kRulesNextTag},
         {S::Rules, S::Options, S::Closed}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        openOptions();
        for (int tag : p.taps) ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(tag)));
        for (std::size_t i = 0; i < p.backs.size(); ++i) {
            back(i % 2 ? 7 : 6);
            EXPECT_EQ(c->isOpen() ? c->shown : S::Closed, p.backs[i]);
        }
        f.d().frames(1);
    }

    // The opponent question and the free-money offer close as their No and X do.
    ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(mainScene::kOpponentBoxTag)));
    ASSERT_TRUE(m->overlayPanel->isVisible());
    back();
    EXPECT_FALSE(m->overlayPanel->isVisible());
    m->dispADS();
    ASSERT_TRUE(m->overlayPanel->isVisible());
    back(7);
    EXPECT_FALSE(m->overlayPanel->isVisible());
    EXPECT_EQ(runningLayer<mainScene>(), m);

    // A toast goes as a touch would take it.
    m->dispMsg2();
    ASSERT_NE(f.d().findByText(scenetest::text(1001)), nullptr);
    back();
    EXPECT_EQ(f.d().findByText(scenetest::text(1001)), nullptr);

    // Nothing open: Back asks to quit, and Back again takes the question away.
    f.d().key(6);
    EXPECT_TRUE(isExit);
    f.d().key(6);
    EXPECT_FALSE(isExit);
}

TEST(BackKey, ShopClosesItsOptionsBeforeGoingBack) {
    GameFixture f;
    shopLay* s = scenetest::open<shopLay>(f);
    ASSERT_TRUE(f.d().tap(s->mainPanel->getChildByTag(10)));
    confLayer* c = s->options;
    ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(confLayer::kHelpTag)));
    ASSERT_EQ(c->shown, confLayer::Shown::Rules);
    f.d().key(6);
    EXPECT_EQ(c->shown, confLayer::Shown::Options);
    f.d().key(6);
    EXPECT_FALSE(c->isOpen());
    f.d().frames(1);
    EXPECT_EQ(runningLayer<shopLay>(), s);  // still in the shop
    f.d().key(6);
    EXPECT_TRUE(f.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 2.0));
}

}  // namespace
