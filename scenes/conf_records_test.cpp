// The records page, opened from the options page and driven through its buttons.
#include <gtest/gtest.h>

#include <string>

#include "scenes/conf_layer.h"
#include "scenes/main_scene.h"
#include "scenes/replay_list.h"
#include "state/records.h"
#include "test_support/scene_steps.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

// Goes the way a user does: the menu's option icon (tag 10) fills the options page, and button 90
// on that page opens the records. The checks are EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value. The returned layer belongs to the menu, so use it only
// while that scene lives.
confLayer* openRecords(GameFixture& f) {
    mainScene* m = scenetest::open<mainScene>(f);
    EXPECT_TRUE(f.d().tap(m->mainPanel->getChildByTag(10)));
    confLayer* c = m->options;
    EXPECT_TRUE(f.d().tap(c->panel->getChildByTag(90)));
    return c;
}

// A missing tag and a child that is not a label both give "", so a wrong page fails a comparison
// instead of dereferencing null.
std::string textOf(confLayer* c, int tag) {
    auto* l = dynamic_cast<Label*>(c->panel->getChildByTag(tag));
    return l ? l->string() : "";
}

bool tapPanel(GameFixture& f, confLayer* c, int tag) {
    return f.d().tap(c->panel->getChildByTag(tag));
}

// One win and one loss against different opponents. The user goes from 10000 to 16000 against
// opponent 2 (+6000), then from 16000 to 15300 against opponent 1 (-700). The figures expected in
// the tests below follow from these numbers.
void playRounds() {
    records::arm({.opponent = 2, .winner = 0, .points = 12, .go = 3, .baks = 1}, 10000);
    records::settle(16000);
    records::arm({.opponent = 1, .winner = 1, .points = 7}, 16000);
    records::settle(15300);
}

}  // namespace

TEST(RecordsPage, ShowsTheFiguresPerOpponentAndOverall) {
    GameFixture f;
    f.launch();
    playRounds();
    confLayer* c = openRecords(f);
    GlobalString* s = c->strings;
    EXPECT_EQ(textOf(c, 321), s->getString(1901));
    EXPECT_EQ(textOf(c, 200), "2판");
    EXPECT_EQ(textOf(c, 201), "1승 1패");
    EXPECT_EQ(textOf(c, 202), "50.0%");
    EXPECT_EQ(textOf(c, 204), "3고");
    // 16000 - 10000 from the won round; the next line's 700 is 16000 - 15300 from the lost one.
    EXPECT_EQ(textOf(c, 206), UtilImage::moneyText(6000));
    EXPECT_EQ(textOf(c, 207), UtilImage::moneyText(700));
    EXPECT_EQ(textOf(c, 211), "1번");
    // Two rounds, two bars: the newest, lower one on the right.
    Node* plot = c->panel->getChildByTag(320);
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->childCount(), 2u);
    EXPECT_LT(plot->getChildByTag(1)->contentSize().height,
              plot->getChildByTag(0)->contentSize().height);

    ASSERT_TRUE(tapPanel(f, c, 302));  // opponent 1: only the loss
    EXPECT_EQ(textOf(c, 321), s->getString(801));
    EXPECT_EQ(textOf(c, 201), "0승 1패");
    // The first step back leads from opponent 1 to the overall page, the second wraps round to
    // opponent 9, who has no rounds and so shows the text for an empty record.
    ASSERT_TRUE(tapPanel(f, c, 301));
    ASSERT_TRUE(tapPanel(f, c, 301));  // from the overall back round to opponent 9
    EXPECT_EQ(textOf(c, 321), s->getString(809));
    EXPECT_EQ(textOf(c, 322), s->getString(1921));
    EXPECT_TRUE(f.d().heard("fx/fx_touch.mp3"));
}

TEST(RecordsPage, AResetAsksFirst) {
    GameFixture f;
    f.launch();
    playRounds();
    confLayer* c = openRecords(f);
    const double money = f.d().store().getDouble("MYGUM", -1);
    ASSERT_TRUE(tapPanel(f, c, 311));
    ASSERT_TRUE(tapPanel(f, c, 313));  // cancel: nothing lost
    EXPECT_EQ(records::load(0).rounds, 2);
    EXPECT_EQ(textOf(c, 200), "2판");
    ASSERT_TRUE(tapPanel(f, c, 311));
    ASSERT_TRUE(tapPanel(f, c, 312));
    EXPECT_EQ(records::load(0).rounds, 0);
    // Stored zeros would also load as 0 rounds, so this checks separately that the key itself is
    // gone.
    EXPECT_FALSE(f.d().store().has("REC0_ROUNDS"));
    EXPECT_EQ(textOf(c, 322), c->strings->getString(1921));
    EXPECT_EQ(f.d().store().getDouble("MYGUM", -1), money);  // the money is not a record
}

TEST(RecordsPage, AnImpossibleRecordIsRefusedInOneLine) {
    GameFixture f;
    f.launch();
    playRounds();
    // Written straight into the store, after playRounds has left 2 rounds there and before the
    // page opens and reads them.
    f.d().store().setInt64("REC0_WON", 5);  // more wins than rounds
    confLayer* c = openRecords(f);
    EXPECT_EQ(textOf(c, 322), c->strings->getString(1920));
    EXPECT_EQ(c->panel->getChildByTag(200), nullptr);
    ASSERT_TRUE(tapPanel(f, c, 302));  // the opponents' own records are still shown
    EXPECT_EQ(textOf(c, 201), "0승 1패");
}

TEST(RecordsPage, ListsTheRecentRoundsAndPlaysTheOneChosen) {
    GameFixture f;
    f.launch();
    std::vector<std::string> played;
    // Stands in for the replay folder: the newer entry, a loss to opponent 9, comes first, and one
    // further file counts as unreadable.
    replayHooks().recent = [](std::size_t most) {
        ReplayList l;
        l.rounds.push_back({"b.jsonl", 4, 9, false, 12000, 1798953378});
        l.rounds.push_back({"a.jsonl", 1, 2, true, 4800, 1798950000});
        l.unreadable = 1;
        EXPECT_EQ(most, 6u);
        return l;
    };
    replayHooks().play = [&](const ReplayListEntry& e) {
        played.push_back(e.file + " " + std::to_string(e.round));
    };
    confLayer* c = openRecords(f);
    ASSERT_TRUE(tapPanel(f, c, 310));
    Node* row = c->panel->getChildByTag(400);
    ASSERT_NE(row, nullptr);
    std::string texts;
    // Joins the row's labels so that the checks do not depend on their order or tags; the bar
    // keeps neighbouring texts from running together.
    for (Node* n : row->children())
        if (auto* l = dynamic_cast<Label*>(n)) texts += l->string() + "|";
    EXPECT_NE(texts.find(c->strings->getString(809)), std::string::npos) << texts;
    EXPECT_NE(texts.find(c->strings->getString(1932)), std::string::npos) << texts;
    EXPECT_NE(texts.find("-" + UtilImage::moneyText(12000)), std::string::npos) << texts;
    EXPECT_EQ(textOf(c, 323), c->strings->getString(1938));  // the one that cannot be played
    // Row tags count up from 400, so 401 is the second entry, a.jsonl with round 1.
    ASSERT_TRUE(tapPanel(f, c, 401));
    EXPECT_EQ(played, (std::vector<std::string>{"a.jsonl 1"}));
    ASSERT_TRUE(tapPanel(f, c, 10));  // back: to the records, not the options
    EXPECT_EQ(textOf(c, 321), c->strings->getString(1901));
    // The hooks outlive this test and one of them holds a reference to the local vector, so they
    // go back to their defaults.
    replayHooks() = ReplayHooks();
}
