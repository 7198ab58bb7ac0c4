/*
 * Drives the special-event dialogs as a player would and checks the pictures, the money and the
 * calls that follow. Each case builds a new PopupFixture, sets the globals it needs, opens one
 * dialog, then taps a button by its tag or advances the time. The globals have to be set before
 * the dialog opens, because texts, buttons and the first stuck-pile payment are worked out at that
 * moment. Results are read from three places: the globals, the store and the list of calls the
 * fixture's caller recorded.
 */
#include <gtest/gtest.h>

#include "engine/action.h"
#include "test_support/popup_fixture.h"

namespace {

// Gives null for a node that is not an image, which lets cards() pass over labels and buttons.
eng::ImageView* picture(eng::Node* n) {
    return dynamic_cast<eng::ImageView*>(n);
}

// Card pictures (tag 10) of the open dialog, left to right, as "card@x,y".
std::vector<std::string> cards(const PopupFixture& f) {
    std::vector<std::string> out;
    // Nothing is sorted here: the list follows the order of the panel's children, so the
    // comparisons also depend on the dialogs adding their cards from left to right. A dialog must
    // be open, as dialogPanel is used unchecked.
    for (eng::Node* c : f.popup->dialogPanel->children())
        if (auto* img = picture(c); img && c->tag() == 10)
            out.push_back(img->picture().name + "@" + std::to_string(int(c->position().x)) + "," +
                          std::to_string(int(c->position().y)));
    return out;
}

// Finds a label by a fragment and returns its whole text, so a test can look for " : + " and still
// compare the full line. When no label matches, the empty result fails the comparison instead of
// crashing.
std::string labelText(const PopupFixture& f, const std::string& containing) {
    eng::Label* l = f.game.driver->findByText(containing);
    return l ? l->string() : "";
}

// The player's money is stored as a double, unlike the opponent's. The default of -1 can't be
// mistaken for a saved amount, since money does not go below 0.
int64_t savedUser(PopupFixture& f) {
    return static_cast<int64_t>(f.d().store().getDouble("MYGUM", -1));
}
// The key names opponent 3, so this reads the right purse only while that opponent is the one
// being played.
int64_t savedOpponent(PopupFixture& f) {
    return f.d().store().getInt64("CHGUM3", -1);
}

}  // namespace

TEST(ShakeDialog, TheCardTravelsThroughTheButtonTags) {
    for (bool yes : {true, false}) {
        PopupFixture f;
        f.popup->dispHundlePop(7, 13, 14, 15);
        EXPECT_EQ(labelText(f, f.text(200)), f.text(200));
        EXPECT_EQ(cards(f), (std::vector<std::string>{"p13.png@408,320", "p14.png@568,320",
                                                      "p15.png@728,320"}));
        ASSERT_NE(f.widget(1007), nullptr);
        ASSERT_NE(f.widget(1008), nullptr);
        // Index 7 gives tag 1007 for no and 1008 for yes, and both must come back to the caller as
        // 7.
        ASSERT_TRUE(f.tap(yes ? 1008 : 1007));
        EXPECT_EQ(f.caller.calls, std::vector<std::string>{yes ? "hundle 7 yes" : "hundle 7 no"});
        EXPECT_TRUE(f.d().heard(yes ? "fx/fx_swing.mp3" : "fx/fx_touch.mp3"));
        EXPECT_EQ(f.openLayers(), 0);
    }
}

TEST(ShakeDialog, OpponentNoticeReportsItsIndexAfterTheDelay) {
    PopupFixture f;
    f.popup->dispHundlePop_AI(12, 5, 6, 7);
    EXPECT_EQ(f.popup->aiShakeIndex, 12);
    EXPECT_EQ(f.widget(1012), nullptr);  // no buttons
    // The notice stays for 0.7 times delayFactor, so 0.75 only just passes it; a factor above
    // about 1.07 would leave the dialog open and the call list empty.
    f.d().advance(0.75);
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"hundleAI 12"});
    EXPECT_TRUE(f.d().heard("fx/fx_swing.mp3"));
    EXPECT_EQ(f.popup->aiShakeIndex, 12);  // kept until the next notice
}

TEST(OneOfTwoDialog, TheClockRunsWhileTheChoiceIsOpen) {
    PopupFixture f;
    eng::ImageView* clock = f.popup->clockSprite;
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(clock->runningActionCount(), 0);  // no work while hidden
    f.popup->dispSelecOneOfTwoPae(3, 17, 21, 22);
    EXPECT_TRUE(f.d().isShown(clock));
    EXPECT_EQ(clock->position(), eng::Vec2(568, 395));
    // Each frame lasts 0.1, so at 0.15 the clock is halfway through its second picture.
    f.d().advance(0.15);
    EXPECT_EQ(clock->picture().name, "clock02.png");
    auto* title = dynamic_cast<eng::Label*>(f.widget(2));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), f.text(100));
    // The tag is the base 2000 plus the second id, 17; the picture comes from the second card
    // number, 22.
    auto* b = dynamic_cast<eng::Button*>(f.widget(2017));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->normalPicture().name, "p22.png");
    EXPECT_TRUE(b->disabledPicture().name.empty());
    EXPECT_EQ(b->position(), eng::Vec2(653, 235));
    ASSERT_TRUE(f.d().tap(b));
    EXPECT_EQ(f.caller.calls, std::vector<std::string>{"oneOfTwo 17"});
    EXPECT_FALSE(clock->isVisible());
    // The clock's animation repeats without end, so this checks that hiding the clock also leaves
    // no action running on it.
    EXPECT_EQ(clock->runningActionCount(), 0);
}

TEST(MissionDialog, CardsAndMultiplierPictures) {
    struct Case {
        int m1, m2, m3, m4, bae;
        std::vector<std::string> cards;
        bool unmission;
        std::string digit;
    } cases[] = {
        {5,
         9,
         13,
         0,
         3,
         {"p5.png@398,365", "p9.png@568,365", "p13.png@738,365"},
         false,
         "mission6.png"},
        {37,
         38,
         39,
         40,
         4,
         {"p37.png@374,365", "p38.png@504,365", "p39.png@632,365", "p40.png@762,365"},
         false,
         "mission7.png"},
        {0, 0, 0, 0, 2, {}, true, "mission5.png"},
        {0, 0, 0, 0, 5, {}, true, "mission7.png"},  // never the sign "mission8.png" as a digit
    };
    for (const Case& c : cases) {
        PopupFixture f;
        MISSNUM_1 = c.m1, MISSNUM_2 = c.m2, MISSNUM_3 = c.m3, MISSNUM_4 = c.m4;
        MissBaeNum = c.bae;
        f.popup->dispMission();
        EXPECT_TRUE(f.d().heard("fx/fx_mission.mp3"));
        EXPECT_EQ(cards(f), c.cards);
        // The picture for no mission must appear exactly when the first number is 0, so its
        // absence is checked in the card cases too.
        EXPECT_EQ(f.d().findByPicture("unmission.png") != nullptr, c.unmission);
        // Looked up in every case, since the sign and digit are drawn with or without a mission.
        eng::Node* sign = f.d().findByPicture("mission8.png");
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->position(), eng::Vec2(552, 245));
        eng::Node* digit = f.d().findByPicture(c.digit);
        ASSERT_NE(digit, nullptr) << c.digit;
        EXPECT_EQ(digit->position(), eng::Vec2(584, 245));
    }
}

TEST(ChongTongDialog, PlayOnOrClaim) {
    for (int tag : {100, 101}) {
        PopupFixture f;
        f.popup->dispChongTong(29);
        EXPECT_EQ(cards(f), (std::vector<std::string>{"p29.png@374,365", "p30.png@504,365",
                                                      "p31.png@632,365", "p32.png@762,365"}));
        ASSERT_TRUE(f.tap(tag));
        // Tag 100 plays on and tag 101 collects; the numbers are the result codes the caller
        // receives.
        EXPECT_EQ(f.lastCall(), tag == 100 ? "ok 8009" : "ok 8004");
    }
}

// Five points at the stake times the carry-over multiplier; the opponent pays in full while
// it holds more than that, else it gives all it has and goes bankrupt (equality included).
TEST(SpecialWinDialogs, SettleTheFivePointAmount) {
    struct Case {
        bool chongtong;
        int stake, millgi;
        int64_t user, opponent;
        int buttonTag;
        int64_t userAfter, opponentAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {true, 100, 2, 5000, 300000, 101, 6000, 299000, {"changeInfo", "ok 8003"}},
        {true, 100, 1, 5000, 300000, 102, 5500, 299500, {"changeInfo", "ok 8001"}},
        {false, 300, 4, 0, 100000, 102, 6000, 94000, {"changeInfo", "ok 8001"}},
        // Bankrupt (equality included): all it has and opponent 3's first refill, saved and
        // shown together.
        {false, 100, 2, 5000, 1000, 101, 6000, 600000, {"changeInfo"}},
        {true, 100, 2, 5000, 400, 102, 5400, 600000, {"changeInfo"}},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        JUM_GUMEK = c.stake;
        MILLGI = c.millgi;
        GUM_MY = c.user;
        GUM_AI = c.opponent;
        if (c.chongtong)
            f.popup->dispWinChongTong();
        else
            f.popup->dispWin3PPUK();
        EXPECT_EQ(f.d().heard("fx/fx_win.mp3"), c.chongtong);
        EXPECT_NE(f.d().findByPicture("popup2.png"), nullptr);
        // The first factor is widened so that the product is computed in 64 bits. For stake 300
        // and carry-over 4 it is 300 x 4 x 5 = 6000.
        const int64_t amount = int64_t(c.stake) * c.millgi * 5;
        const std::string line =
            f.text(c.chongtong ? 270 : 274) + " : + " + std::to_string(amount) + f.text(224);
        EXPECT_EQ(labelText(f, " : + "), line);
        // With 1000 due and exactly 1000 held, the player goes from 5000 to 6000 and the opponent
        // is refilled to 600000. With only 400 held the player gets 400, and the refill is the
        // same.
        ASSERT_TRUE(f.tap(c.buttonTag));
        EXPECT_EQ(GUM_MY, c.userAfter);
        EXPECT_EQ(GUM_AI, c.opponentAfter);
        EXPECT_EQ(savedUser(f), c.userAfter);
        EXPECT_EQ(savedOpponent(f), c.opponentAfter);
        // The bankrupt rows expect no result code, because the bankruptcy dialog opens in place of
        // the report that ends the round.
        EXPECT_EQ(f.caller.calls, c.calls);
        // The refill amount serves as the mark of bankruptcy, so a new row must not end at 600000
        // for any other reason.
        const bool broke = c.opponentAfter == 600000;
        EXPECT_EQ(f.d().findByText(f.text(822)) != nullptr, broke);  // the bankruptcy dialog
        // A paid win uses up the carry-over, which falls back to 1. The bankrupt rows are left out
        // of this check.
        if (!broke) {
            EXPECT_EQ(MILLGI, 1);
        }
        EXPECT_TRUE(f.d().heard(c.buttonTag == 101 ? "fx/fx_touch.mp3" : "fx/fx_start.mp3"));
    }
}

TEST(SpecialWinDialogs, CarryOverButtonByMultiplier) {
    struct Case {
        int millgi, label;
        bool shown;
    } cases[] = {{1, 126, true}, {2, 127, true}, {4, 128, true}, {8, 129, true}, {16, 130, false}};
    for (const Case& c : cases) {
        PopupFixture f;
        MILLGI = c.millgi;
        f.popup->dispWin3PPUK();
        // The button is found by tag even at 16, where it is hidden, so its label can still be
        // compared there.
        auto* carry = dynamic_cast<eng::Button*>(f.widget(100));
        ASSERT_NE(carry, nullptr);
        EXPECT_EQ(carry->normalPicture().name, "button3.png");
        EXPECT_EQ(f.d().isTouchable(carry), c.shown);
        auto* label = dynamic_cast<eng::Label*>(carry->children().at(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), f.text(c.label));
    }
}

// The user pays what it can; the opponent receives exactly that (never money from nothing).
TEST(ThreePpukLoss, TheOpponentReceivesWhatTheUserPaid) {
    struct Case {
        int64_t user, opponent;
        int tag;
        int64_t userAfter, opponentAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {300, 10000, 100, 0, 10300, {"ok 8014"}},  // 500 due, 300 held
        {300, 10000, 101, 0, 10300, {"ok 8014"}},
        {500, 10000, 101, 0, 10500, {"ok 8014"}},  // equal: bankrupt
        {501, 10000, 100, 1, 10500, {"changeInfo", "ok 8003"}},
        {9000, 10000, 101, 8500, 10500, {"changeInfo", "ok 802"}},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        // Stake 100 with carry-over 1 makes 500 due in every row. Holding 500 already counts as
        // bankrupt and gives 8014 for either button, while 501 leaves 1 and the ordinary codes.
        JUM_GUMEK = 100;
        MILLGI = 1;
        GUM_MY = c.user;
        GUM_AI = c.opponent;
        f.popup->dispFail3PPUK();
        EXPECT_EQ(labelText(f, " : - "), f.text(274) + " : - 500" + f.text(224));
        ASSERT_TRUE(f.tap(c.tag));
        EXPECT_EQ(GUM_MY, c.userAfter) << c.user;
        EXPECT_EQ(GUM_AI, c.opponentAfter) << c.user;
        // The sum of both purses must stay the same: 300 + 10000 becomes 0 + 10300, even though
        // 500 was due.
        EXPECT_EQ(GUM_MY + GUM_AI, c.user + c.opponent);
        EXPECT_EQ(savedUser(f), c.userAfter);
        EXPECT_EQ(savedOpponent(f), c.opponentAfter);
        EXPECT_EQ(f.caller.calls, c.calls);
        EXPECT_EQ(MILLGI, 1);
    }
}

// The first stuck pile is paid at once: five points at the stake, or all the payer holds if
// that is less; both moneys are saved and never go below 0.
TEST(FirstPpukPayment, PayerPaysWhatItCanAndBothAreSaved) {
    struct Case {
        bool opponentGains;
        int64_t user, opponent;
        int64_t userAfter, opponentAfter;
        std::string shown;
    } cases[] = {
        {true, 10000, 20000, 9500, 20500, "500"}, {false, 10000, 20000, 10500, 19500, "500"},
        {true, 300, 20000, 0, 20300, "300"},      {false, 10000, 200, 10200, 0, "200"},
        {false, 10000, 0, 10000, 0, "0"},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        JUM_GUMEK = 100;
        MILLGI = 4;  // no multiplier applies to this payment
        GUM_MY = c.user;
        GUM_AI = c.opponent;
        f.popup->dispPPuk(c.opponentGains);
        // Checked before any tap, because the payment is made while the dialog opens. The move is
        // reported once even in the row where the payer holds 0 and nothing changes hands.
        EXPECT_EQ(f.caller.moneyMoved, std::vector<std::string>{"first_ppuk"});
        EXPECT_EQ(GUM_MY, c.userAfter);
        EXPECT_EQ(GUM_AI, c.opponentAfter);
        EXPECT_EQ(savedUser(f), c.userAfter);
        EXPECT_EQ(savedOpponent(f), c.opponentAfter);
        // The label shows what was really paid: 300 when the payer holds 300 against 500 due.
        EXPECT_EQ(labelText(f, f.text(224)), c.shown + f.text(224));
        EXPECT_EQ(f.d().findByPicture("bar.png"), nullptr);  // no title bar
        if (c.opponentGains) {
            EXPECT_EQ(f.widget(1000), nullptr);
            f.d().advance(0.75);
        } else {
            auto* ok = f.widget(1000);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->position(), eng::Vec2(568, 147));
            // The money has already moved by now, but the caller must not hear the closing code
            // until the button is tapped.
            EXPECT_TRUE(f.caller.calls.empty());
            ASSERT_TRUE(f.d().tap(ok));
        }
        EXPECT_EQ(f.caller.calls, std::vector<std::string>{"ok 8005"});
        EXPECT_EQ(f.openLayers(), 0);
    }
}

TEST(NineMonthDialog, AsksWithTheSeptemberAnimal) {
    for (bool yes : {true, false}) {
        PopupFixture f;
        f.popup->dispNineToDoublePee();
        EXPECT_EQ(cards(f), std::vector<std::string>{"p33.png@568,320"});
        // These two tags are fixed, with no index added, since the question is only yes or no.
        auto* b = dynamic_cast<eng::Button*>(f.widget(yes ? 21 : 20));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->disabledPicture().name.empty());
        ASSERT_TRUE(f.d().tap(b));
        EXPECT_EQ(f.lastCall(), yes ? "nine yes" : "nine no");
    }
}

// Every button row of these dialogs: where each button sits, above what, with which pictures
// and which label (black, size 30, centred on the button).
TEST(DialogButtons, EachRowSitsWhereItShould) {
    // One expected button. The z value is its drawing order in the panel and text is the string id
    // of its label; the pressed picture has no field because it is button2.png in every row.
    struct Btn {
        int tag;
        float x, y;
        int z, text;
        std::string normal, disabled;
    };
    struct Case {
        const char* name;
        std::function<void(popupLayer*)> open;
        std::vector<Btn> buttons;
    };
    const std::string b = "button.png", b2 = "button2.png";
    const Case cases[] = {
        {"shake",
         [](popupLayer* p) { p->dispHundlePop(7, 13, 14, 15); },
         {{1007, 408, 150, 20, 211, b, b2}, {1008, 728, 150, 21, 210, b, b2}}},
        {"nine",
         [](popupLayer* p) { p->dispNineToDoublePee(); },
         {{20, 408, 150, 20, 211, b, ""}, {21, 728, 150, 21, 210, b, ""}}},
        {"chongtong",
         [](popupLayer* p) { p->dispChongTong(1); },
         {{100, 408, 150, 20, 271, b, b2}, {101, 728, 150, 21, 272, b, b2}}},
        {"chongtong win",
         [](popupLayer* p) { p->dispWinChongTong(); },
         {{100, 388, 150, 20, 126, "button3.png", b2},
          {101, 568, 150, 21, 131, b, b2},
          {102, 748, 150, 22, 132, b, b2}}},
        {"three-ppuk loss",
         [](popupLayer* p) { p->dispFail3PPUK(); },
         {{100, 408, 150, 20, 217, b, b2}, {101, 728, 150, 21, 218, b, b2}}},
        {"ppuk paid to the user",
         [](popupLayer* p) { p->dispPPuk(false); },
         {{1000, 568, 147, 20, 213, b, b2}}},
        {"item question",
         [](popupLayer* p) {
             // This question is reached by way of the shop, so the shop is opened first and its
             // back handler called directly, with no button to pass.
             p->dispShop_1();
             p->clickBackShop(nullptr);
         },
         {{100, 408, 150, 20, 211, b, b2}, {101, 728, 150, 21, 210, b, b2}}},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        // A carry-over of 1 fixes the label of the carry button at string 126, which the chongtong
        // win row expects.
        MILLGI = 1;
        GUM_MY = GUM_AI = 100000;
        c.open(f.popup);
        for (const Btn& want : c.buttons) {
            auto* btn = dynamic_cast<eng::Button*>(f.widget(want.tag));
            ASSERT_NE(btn, nullptr) << c.name << " " << want.tag;
            EXPECT_EQ(btn->position(), eng::Vec2(want.x, want.y)) << c.name << " " << want.tag;
            EXPECT_EQ(btn->localZOrder(), want.z) << c.name << " " << want.tag;
            EXPECT_EQ(btn->normalPicture().name, want.normal) << c.name;
            EXPECT_EQ(btn->pressedPicture().name, b2) << c.name;
            EXPECT_EQ(btn->disabledPicture().name, want.disabled) << c.name;
            EXPECT_TRUE(btn->pressZoom()) << c.name;
            // The label is taken as child 0 below, so the button must hold that label and nothing
            // else.
            ASSERT_EQ(btn->childCount(), 1u) << c.name;
            auto* label = dynamic_cast<eng::Label*>(btn->children().at(0));
            ASSERT_NE(label, nullptr) << c.name;
            EXPECT_EQ(label->string(), f.text(want.text)) << c.name << " " << want.tag;
            EXPECT_EQ(label->style().color, (eng::Color3{0, 0, 0})) << c.name;
            EXPECT_FLOAT_EQ(label->style().size, 30) << c.name;
            EXPECT_EQ(label->position(),
                      eng::Vec2(btn->contentSize().width / 2, btn->contentSize().height / 2))
                << c.name;
        }
    }
}
