/*
 * Drives the card match through MatchFixture and checks what the table shows, how the player
 * panels redraw, and which process-wide state a match takes and gives back. In these tests enter()
 * brings up the table with its start screen still showing, while start() goes on into a round, so
 * layout is checked after the first and card arrays after the second. Time passes through the
 * fixture's driver, m.d(), which also records the sounds played. Money, scores and options are
 * globals that the tests set directly before asking the scene to redraw. The last two tests make a
 * gameRun without the fixture, so they drop it, drain the pool and restart the table round
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/popup_layer.h"
#include "match/slot_layout.h"
#include "match/test_layer.h"
#include "scenes/main_scene.h"
#include "test_support/match_fixture.h"
#include "ui/layer_message.h"
#include "util/utilss.h"

using eng::Button;
using eng::ImageView;
using eng::Node;
using eng::Panel;

namespace {

// A null node, or one that is neither a button nor an image, gives an empty name, because
// dynamic_cast yields null for both. A wrong widget then shows up as a failed comparison instead
// of a crash.
std::string pictureOf(const Node* n) {
    if (auto* b = dynamic_cast<const Button*>(n)) return b->normalPicture().name;
    if (auto* i = dynamic_cast<const ImageView*>(n)) return i->picture().name;
    return "";
}

// Expected texts come from the string table by id, so a change of wording there does not break the
// tests.
const char* text(int id) {
    return GlobalString::getInstance()->getString(id);
}

}  // namespace

TEST(MatchTable, EveryWidgetHasItsTagPicturePlaceAndOrder) {
    MatchFixture m;
    ASSERT_TRUE(m.enter(3));
    gameRun* g = m.game();
    Panel* t = g->tableLayout;

    struct Row {
        Node* node;
        int tag, z;
        const char* picture;
        float x, y;
        bool visible;
    };
    // Tags 100 and 105 stand twice at the same place, once in tableLayout and once in blockLayout.
    // The visible column is the node's own flag, so the blockLayout copies count as visible
    // although their opacity is 0.
    std::vector<Row> rows = {
        {t->getChildByTag(100), 100, 100, "exit.png", 55, 600, true},
        {g->blockLayout->getChildByTag(100), 100, 100, "exit.png", 55, 600, true},
        {t->getChildByTag(105), 105, 105, "shop.png", 440, 505, true},
        {g->blockLayout->getChildByTag(105), 105, 105, "shop.png", 440, 505, true},
        {g->backViewBtn, 1200, 10, "p_button.png", 868, 282, false},
        {g->otherViewBtn, 1201, 10, "p_button.png", 868, 508, false},
        {g->nextPaeView, 3000, 3000, "p0.png", 0, 0, false},
        {g->myTurnMark, 1000, 1000, "my_select.png", 568, 75, false},
        {g->othTurnMark, 1001, 10, "p_mini_select.png", 842, 600, false},
        {g->gainFocus, 111, 9, "focus.png", 0, 0, false},
        {t->getChildByTag(12), 12, 80, "dispbadk.png", 0, 165, false},
        {t->getChildByTag(13), 13, 80, "dispbadk.png", 0, 580, false},
        {g->setMark1, 14, 10, "mark6.png", 120, 545, false},
        {g->setMark2, 15, 10, "mark5.png", 120, 545, false},
        {g->setMark3, 16, 10, "mark4.png", 120, 545, false},
        {g->setMark4, 17, 10, "mark3.png", 120, 545, false},
        {g->setMark5, 18, 10, "mark2.png", 120, 545, false},
        {g->missionPanel, 21, 21, "mission.png", 1200, 335, true},
        {t->getChildByTag(23), 23, 1, "mission8.png", 430, 315, false},
        {t->getChildByTag(24), 24, 1, "mission5.png", 450, 315, false},
        {g->myBakMark1, 200, 5, "mark1.png", 152, 185, false},
        {g->myBakMark2, 201, 5, "mark1.png", 300, 185, false},
        {g->myBakMark3, 202, 5, "mark1.png", 730, 185, false},
        {g->othBakMark1, 203, 5, "mark1.png", 152, 595, false},
        {g->othBakMark2, 204, 5, "mark1.png", 300, 595, false},
        {g->othBakMark3, 205, 5, "mark1.png", 730, 595, false},
    };
    // The steps between hand slots alternate irregularly between 111 and 112, so the places are
    // listed rather than computed from one spacing.
    const float handX[10] = {67, 178, 290, 401, 512, 624, 736, 848, 959, 1071};
    for (int i = 0; i < 10; ++i) {
        // Each hand slot has two arrows at one place, told apart by tag: slot 3 has 63 and 83,
        // both at x 401.
        rows.push_back(
            {t->getChildByTag(60 + i), 60 + i, 1002, "arrow01.png", handX[i], 140, false});
        rows.push_back(
            {t->getChildByTag(80 + i), 80 + i, 1002, "arrow02.png", handX[i], 140, false});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "tag " << r.tag);
        // A missing widget has to end the test here, since the following checks dereference the
        // node.
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->tag(), r.tag);
        EXPECT_EQ(r.node->localZOrder(), r.z);
        EXPECT_EQ(pictureOf(r.node), r.picture);
        EXPECT_FLOAT_EQ(r.node->position().x, r.x);
        // No other row has a tag from 60 to 89, so the looser check reaches the arrows alone. With
        // y 140 it accepts 139.999 to 145.001.
        if (r.tag >= 60 && r.tag < 90) {  // the arrows bob up by 5 and back
            EXPECT_GE(r.node->position().y, r.y - 0.001f);
            EXPECT_LE(r.node->position().y, r.y + 5.001f);
        } else {
            EXPECT_FLOAT_EQ(r.node->position().y, r.y);
        }
        EXPECT_EQ(r.node->isVisible(), r.visible);
    }
    EXPECT_EQ(g->blockLayout->getChildByTag(100)->opacity(), 0);
    EXPECT_EQ(g->blockLayout->getChildByTag(105)->opacity(), 0);
    EXPECT_EQ(g->nextPaeView->opacity(), 100);
    EXPECT_FLOAT_EQ(g->nextPaeView->scale(), 0.8f);
    EXPECT_FLOAT_EQ(g->gainFocus->scale(), 1.5f);
    // With its anchor at the lower left corner, the panel's x of 1200 is its left edge. It is
    // therefore visible by flag but still beyond the right edge of the 1136 wide table.
    EXPECT_EQ(g->missionPanel->anchorPoint().x, 0);
    EXPECT_EQ(g->missionPanel->anchorPoint().y, 0);
    EXPECT_EQ(t->getChildByTag(24)->anchorPoint().x, 0);
    EXPECT_EQ(t->getChildByTag(24)->anchorPoint().y, 0.5f);
    // Each bak mark carries its word centred on it.
    const char* words[3] = {"mark7.png", "mark8.png", "mark9.png"};
    // The player's three marks come first and the opponent's follow in the same order, so k % 3
    // picks the word: k = 4 is othBakMark2 and expects mark8.png.
    ImageView* baks[6] = {g->myBakMark1,  g->myBakMark2,  g->myBakMark3,
                          g->othBakMark1, g->othBakMark2, g->othBakMark3};
    for (int k = 0; k < 6; ++k) {
        // The next line takes the first child, so an empty mark must stop the test before it.
        ASSERT_EQ(baks[k]->childCount(), 1u);
        EXPECT_EQ(pictureOf(baks[k]->children()[0]), words[k % 3]);
    }

    // The peek buttons' titles and stocks.
    struct Peek {
        // title and count are string ids, stock is the number put into the count text, and dy is
        // the count label's offset from half the button's height.
        Button* b;
        int title, count, stock;
        float dy;
    } peeks[2] = {{g->backViewBtn, 1500, 1501, GBACKVIEW, -22},
                  {g->otherViewBtn, 1502, 1503, GOTHVIEW, -30}};
    for (const Peek& p : peeks) {
        auto* count = dynamic_cast<eng::Label*>(p.b->getChildByTag(10));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->string(), Utilss::formatNumber(text(p.count), p.stock));
        EXPECT_EQ(count->style().color, (eng::Color3{255, 255, 0}));
        EXPECT_FLOAT_EQ(count->position().y, p.b->contentSize().height / 2 + p.dy);
        bool titled = false;
        // The title is found as the label that is not the count. The string table writes a line
        // break as |n, which is turned into a newline before comparing.
        for (Node* c : p.b->children())
            if (auto* l = dynamic_cast<eng::Label*>(c); l && c != count)
                titled = l->string() == Utilss::replaceAll(text(p.title), "|n", "\n");
        EXPECT_TRUE(titled);
    }
    auto* stake = dynamic_cast<eng::Label*>(t->getChildByTag(9998));
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->string(), Utilss::formatNumber(text(821), Static::getJum_Gumek()));
    EXPECT_FLOAT_EQ(stake->position().x, 1015);
    EXPECT_FLOAT_EQ(stake->position().y, 390);
}

TEST(MatchTable, PanelsLayersAndPlayerPanelsStandInOrder) {
    MatchFixture m;
    ASSERT_TRUE(m.enter(4));
    gameRun* g = m.game();
    // Places and sizes are in table units: othCover runs from 555 to 640, the top strip, and
    // myCover from 0 to 225, the bottom one. Before the round blockLayout is hidden and takes no
    // touch, while startLayout, with the highest order of the five, does.
    struct Row {
        Panel* p;
        int tag, z;
        float y, h;
        bool touch, visible;
    } rows[] = {
        {g->tableLayout, 1, 1, 0, 640, false, true},  {g->myCover, 2, 2, 0, 225, true, true},
        {g->othCover, 3, 3, 555, 85, false, true},    {g->blockLayout, 4, 4, 0, 640, false, false},
        {g->startLayout, 10, 10, 0, 640, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(r.p->parent(), g->tableLayer);
        EXPECT_EQ(r.p->tag(), r.tag);
        EXPECT_EQ(r.p->localZOrder(), r.z);
        EXPECT_FLOAT_EQ(r.p->position().x, 0);
        EXPECT_FLOAT_EQ(r.p->position().y, r.y);
        EXPECT_FLOAT_EQ(r.p->contentSize().width, 1136);
        EXPECT_FLOAT_EQ(r.p->contentSize().height, r.h);
        EXPECT_EQ(r.p->isTouchEnabled(), r.touch);
        EXPECT_EQ(r.p->isVisible(), r.visible);
    }
    EXPECT_EQ(g->tableLayer->parent(), g);
    EXPECT_EQ(g->tableLayer->tag(), 0);
    EXPECT_EQ(g->myInfo->parent(), g->tableLayer);
    EXPECT_EQ(g->myInfo->localZOrder(), 5);
    EXPECT_FLOAT_EQ(g->myInfo->position().x, 900);
    EXPECT_FLOAT_EQ(g->myInfo->position().y, 149);
    EXPECT_FLOAT_EQ(g->othInfo->position().y, 452);
    EXPECT_EQ(g->popup->parent(), g->tableLayer);
    EXPECT_EQ(g->popup->localZOrder(), 9);
    EXPECT_EQ(g->popup->tag(), 9);
    // The dialogs reach the match through its CallerGame base, so the scene pointer is converted
    // to that type before the comparison.
    EXPECT_EQ(g->popup->caller, static_cast<CallerGame*>(g));
    EXPECT_EQ(g->aiLayer->parent(), g);
    EXPECT_EQ(g->aiLayer->localZOrder(), 10);
    EXPECT_EQ(g->aiLayer->caller, static_cast<CallerGame*>(g));
    // The guide's layer goes in at 28000, between these two orders, so changing either number can
    // change what the guide's mark covers.
    EXPECT_EQ(g->exitLayer->localZOrder(), 29000);
    EXPECT_EQ(g->message->localZOrder(), 19000);
    EXPECT_EQ(g->message->tag(), 19000);
    EXPECT_TRUE(isINGAME);
    EXPECT_EQ(MILLGI, 1);
    // Start screen: the pulsing picture in its panel.
    auto* start = dynamic_cast<ImageView*>(g->startLayout->getChildByTag(0));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->picture().name, "start.png");
    EXPECT_EQ(start->runningActionCount(), 1);
    // Both panels show their money; the opponent's its level's name and portrait.
    EXPECT_EQ(g->myInfo->moneyLabel->string(), UtilImage::moneyText(GUM_MY));
    EXPECT_EQ(g->othInfo->moneyLabel->string(), UtilImage::moneyText(GUM_AI));
    // The opponent's portrait and name both follow the number given to enter(): 4 gives
    // profile_c4.png and string 804.
    EXPECT_EQ(pictureOf(g->othInfo->panel->getChildByTag(1)), "profile_c4.png");
    auto* name = dynamic_cast<eng::Label*>(g->othInfo->panel->getChildByTag(2));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), text(804));
    EXPECT_EQ(name->anchorPoint().x, 1);
}

TEST(MatchTable, SpeedOptionAndTablePicture) {
    // Speed 1 is the fast setting with factor 0.6, while 0 and 2 both give 1.1. A pan of -1 falls
    // back to the same picture as 0.
    struct Case {
        int speed, pan;
        float factor;
        const char* picture;
    } cases[] = {{1, 0, 0.6f, "img/ui_pan.png"},
                 {0, -1, 1.1f, "img/ui_pan.png"},
                 {2, 1, 1.1f, "img/ui_pan2.png"},
                 {1, 2, 0.6f, "img/ui_pan3.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MatchFixture m;
        // The options are set through enter's callback rather than afterwards, because the table
        // picks its picture and speed from them when it is built.
        ASSERT_TRUE(m.enter(1, [&c] {
            gSpeed = c.speed;
            gPan = c.pan;
        }));
        gameRun* g = m.game();
        EXPECT_FLOAT_EQ(g->speedFactor, c.factor);
        // The background is the first child of the scene. It is loaded from its own file, not from
        // a sprite sheet, and is centred on the 1136 x 640 table.
        Node* bg = g->children()[0];
        EXPECT_EQ(pictureOf(bg), c.picture);
        EXPECT_FALSE(dynamic_cast<ImageView*>(bg)->picture().fromSheet);
        EXPECT_FLOAT_EQ(bg->position().x, 568);
        EXPECT_FLOAT_EQ(bg->position().y, 320);
        // The round starts by itself 2 x speedFactor s after the table is built.
        m.d().clearAudio();
        // One frame is taken off the clock because the table was already built when enter()
        // returned.
        const double built = m.d().time() - 1.0 / 60;
        ASSERT_TRUE(m.d().runUntil([&] { return m.d().heard("fx/fx_start.mp3"); }, 5));
        // Factor 0.6 means a start after 1.2 s and 1.1 one after 2.2 s, both well within the 5 s
        // limit above. The tolerance is one and a half frames, 0.025 s.
        EXPECT_NEAR(m.d().time() - built, 2 * c.factor, 1.5 / 60);
        // Starting the round swaps the two layers: the start screen goes and stops taking touches,
        // and blockLayout appears and takes them.
        EXPECT_FALSE(g->startLayout->isVisible());
        EXPECT_FALSE(g->startLayout->isTouchEnabled());
        EXPECT_TRUE(g->blockLayout->isVisible());
        EXPECT_TRUE(g->blockLayout->isTouchEnabled());
    }
}

// The start picture acts on touch-down; once the round is under way the start screen takes no
// touch, and a round is shuffled only once.
TEST(MatchTable, StartPictureStartsTheRoundOnTouchDownOnce) {
    struct Count : MatchObserver {
        int rounds = 0;
        void onRound(gameRun&) override { ++rounds; }
    } count;
    // The observer is set before the match exists, so that the first round is counted. The inner
    // block ends the match while count is still alive.
    setMatchObserver(&count);
    {
        MatchFixture m;
        ASSERT_TRUE(m.enter(1));
        gameRun* g = m.game();
        m.d().clearAudio();
        // Before the touch the start screen is what lies under the centre of the table. After it,
        // the same point must belong to something else.
        EXPECT_EQ(eng::Director::shared().widgetAt({568, 320}), g->startLayout);
        m.d().touchDown({568, 320});
        // The sound is checked before touchUp, which proves that pressing alone starts the round.
        EXPECT_TRUE(m.d().heard("fx/fx_start.mp3"));
        EXPECT_FALSE(g->startLayout->isVisible());
        m.d().touchUp({568, 320});
        EXPECT_NE(eng::Director::shared().widgetAt({568, 320}), g->startLayout);
        // A second full tap at the same point must not start the round again.
        m.d().tapAt({568, 320});
        ASSERT_TRUE(m.waitStep(3, 10));
        // The longest automatic delay is 2 x 1.1 = 2.2 s, so 3 s more is enough for a timer left
        // running to show itself as a second sound or a second round.
        m.d().advance(3);  // past the automatic start's moment
        EXPECT_EQ(m.d().countHeard("fx/fx_start.mp3"), 1);
        EXPECT_EQ(count.rounds, 1);
    }
    // count is local to this test, so the observer pointer must be cleared before it goes out of
    // scope.
    setMatchObserver(nullptr);
}

TEST(MatchTable, PanelsRedrawMoneyAndCounters) {
    MatchFixture m;
    ASSERT_TRUE(m.enter(1));
    gameRun* g = m.game();
    // Writing the globals changes nothing on screen by itself; the labels follow when the scene is
    // told to redraw.
    GUM_MY = 123456789;
    GUM_AI = 5;
    g->callChangeInfo();
    EXPECT_EQ(g->myInfo->moneyLabel->string(), UtilImage::moneyText(123456789));
    EXPECT_EQ(g->othInfo->moneyLabel->string(), UtilImage::moneyText(5));
    GUM_MY = 7;
    g->changeGumek();
    EXPECT_EQ(g->myInfo->moneyLabel->string(), UtilImage::moneyText(7));
    // A bankrupt opponent's higher stake shows on the table with the money.
    JUM_GUMEK = 200;
    g->callChangeInfo();
    EXPECT_EQ(dynamic_cast<eng::Label*>(g->tableLayout->getChildByTag(9998))->string(),
              Utilss::formatNumber(text(821), 200));

    // The counters are mixed on purpose: a count of 2 shows its number and icon, while a count of
    // 0 must hide both.
    JUM_My = 12, GO_My = 2, HUN_My = 0, PPUK_My = 1;
    g->changeMyInfo();
    infoLayer* me = g->myInfo;
    EXPECT_TRUE(me->scoreIcon->isVisible());
    // The score is drawn as child images rather than as a text, so having children means that a
    // number is shown.
    EXPECT_FALSE(me->scoreImage->children().empty());
    EXPECT_TRUE(me->goCount->isVisible() && me->goIcon->isVisible());
    EXPECT_EQ(me->goCount->string(), "2");
    EXPECT_FALSE(me->hundleCount->isVisible() || me->hundleIcon->isVisible());
    EXPECT_EQ(me->pukCount->string(), "1");
    JUM_Ai = 3, HUN_Ai = 2;
    g->changeAiInfo();
    EXPECT_EQ(g->othInfo->hundleCount->string(), "2");
    EXPECT_EQ(g->othInfo->lastJumsu, 3);
    EXPECT_FALSE(g->othInfo->goIcon->isVisible());
}

TEST(InfoPanel, PortraitAndMedalsFollowTheLastOpponentsFalls) {
    // Portrait and medals stop growing at three falls, so 5 gives the same panel as 3.
    struct Case {
        int falls;
        const char* portrait;
        int medals;
    } cases[] = {{0, "profile_me1.png", 0},
                 {1, "profile_me2.png", 1},
                 {2, "profile_me3.png", 2},
                 {3, "profile_me4.png", 3},
                 {5, "profile_me4.png", 3}};
    MatchFixture m;
    m.launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falls);
        // The count has to be set before create(), since the panel chooses its portrait and medals
        // while it is being made.
        CH9_PSN = c.falls;
        eng::Ptr<infoLayer> info = infoLayer::create(-1);
        EXPECT_EQ(pictureOf(info->panel->getChildByTag(1)), c.portrait);
        int medals = 0;
        // Medals are counted by their picture: each comparison adds 1 when it holds and 0
        // otherwise.
        for (Node* n : info->panel->children()) medals += pictureOf(n) == "medal.png";
        EXPECT_EQ(medals, c.medals);
        auto* name = dynamic_cast<eng::Label*>(info->panel->getChildByTag(2));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->string(), text(1407));
    }
}

// The steps build on one another: 7 pulses, 7 again does not, 12 does, and 0 clears the digits.
TEST(InfoPanel, ScorePulsesOnlyOnAChangeAndZeroClears) {
    MatchFixture m;
    m.launch();
    eng::Ptr<infoLayer> info = infoLayer::create(2);
    ImageView* score = info->scoreImage;
    info->addJumsu(7);
    EXPECT_TRUE(info->scoreIcon->isVisible());
    EXPECT_EQ(score->runningActionCount(), 1);
    EXPECT_EQ(score->childCount(), 1u);  // one digit
    // The pulse is still enlarged after 0.2 s and back at scale 1 after 0.4 s.
    m.d().advance(0.2);
    EXPECT_GT(score->scale(), 1.0f);
    m.d().advance(0.2);
    EXPECT_FLOAT_EQ(score->scale(), 1);
    // The first pulse must be over by now, otherwise its action would still be counted and hide
    // whether the repeated score started another.
    info->addJumsu(7);
    EXPECT_EQ(score->runningActionCount(), 0);
    info->addJumsu(12);
    EXPECT_EQ(score->runningActionCount(), 1);
    EXPECT_EQ(score->childCount(), 2u);
    info->addJumsu(0);
    EXPECT_EQ(score->childCount(), 0u);
    EXPECT_FALSE(info->scoreIcon->isVisible());
    EXPECT_EQ(info->lastJumsu, 0);
    info->addGo(3);
    EXPECT_TRUE(info->goCount->isVisible() && info->goIcon->isVisible());
    info->addGo(0);
    EXPECT_FALSE(info->goCount->isVisible() || info->goIcon->isVisible());
    // A score other than 0 is set first so that resetVal has something to clear.
    info->addJumsu(5);
    info->resetVal();
    EXPECT_EQ(info->lastJumsu, 0);
}

// Leaving the match releases the round's cards and the process-wide arrays with the scene.
TEST(MatchTable, LeavingTheMatchReleasesItsArrays) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    ASSERT_NE(centAry, nullptr);
    EXPECT_EQ(centAry->size(), 50u);
    eng::Director::shared().replaceScene(ChangeScene<mainScene>::scene());
    // The scene change takes some frames, so the test waits until the main scene runs and then
    // gives the old scene two more frames to be freed.
    ASSERT_TRUE(m.d().runUntil([] { return runningLayer<mainScene>() != nullptr; }, 2));
    m.d().frames(2);
    // The arrays must be null and not merely emptied, since pointers left to the freed scene's
    // storage would dangle.
    EXPECT_EQ(centAry, nullptr);
    EXPECT_EQ(aiAry, nullptr);
    EXPECT_FALSE(isINGAME);
}

// Turn marks blink and hand arrows bob only while shown: hidden ones cost an idle frame
// nothing, and a mark hidden mid-bob comes back at its resting place.
TEST(MatchTable, MarksLoopOnlyWhileShown) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    gameRun* g = m.game();
    // Tag 63 is an arrow of the fourth hand slot, which rests at y 140.
    Node* arrow = g->tableLayout->getChildByTag(63);
    for (Node* n : {arrow, static_cast<Node*>(g->othTurnMark)}) {
        n->setVisible(false);
        EXPECT_EQ(n->runningActionCount(), 0);
    }
    arrow->setVisible(true);
    EXPECT_EQ(arrow->runningActionCount(), 1);
    m.d().advance(0.1);
    // After 0.1 s the arrow has risen visibly from 140, so the later check that hiding brings it
    // back has something to undo.
    EXPECT_GT(arrow->position().y, 140.5f);
    arrow->setVisible(false);
    EXPECT_EQ(arrow->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(arrow->position().y, 140);
    arrow->setVisible(true);
    arrow->setVisible(true);  // showing again keeps the one loop
    EXPECT_EQ(arrow->runningActionCount(), 1);

    g->othTurnMark->setVisible(true);
    m.d().advance(0.2);
    EXPECT_EQ(g->othTurnMark->opacity(), 0);  // faded out, waiting
    g->othTurnMark->setVisible(false);
    // Hiding the mark while it is faded out must restore full opacity, or it could come back
    // invisible.
    EXPECT_EQ(g->othTurnMark->opacity(), 255);
    // The start picture stops pulsing once the round has begun.
    EXPECT_EQ(g->startLayout->getChildByTag(0)->runningActionCount(), 0);
}

// A match entered from a match: the new one is built before the old one is freed, and the old
// one's end must not take the globals from the new one.
TEST(MatchTable, AMatchReplacedByAMatchLeavesTheGlobalsToTheNewOne) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    // The old pointer is kept for comparison alone and is not dereferenced once the scene changes.
    // As both matches exist at once for a while, their addresses cannot be equal.
    gameRun* old = m.game();
    eng::Director::shared().replaceScene(ChangeScene<gameRun>::scene());
    ASSERT_TRUE(m.d().runUntil([&] { return m.game() && m.game() != old; }, 2));
    m.d().frames(2);
    EXPECT_TRUE(isINGAME);
    // The globals must point into the new scene's own stores. If the old scene cleared them on its
    // way out, the round awaited below would have no arrays.
    EXPECT_EQ(centAry, &m.game()->centStore);
    EXPECT_EQ(aiAry, &m.game()->aiStore);
    ASSERT_TRUE(m.waitStep(3, 20));
    EXPECT_EQ(centAry->size(), 50u);
}

// The scene's round fields are the table round's; a new scene starts that round afresh.
TEST(GameRunRound, FieldsAreTheTableRoundAndANewTableStartsIt) {
    // Leftovers are planted in the shared round first, so the checks after make() prove that a new
    // scene resets them.
    tableRound().missionShown = true;
    tableRound().sides[1].plays = 4;
    tableRound().phase = Phase::Over;
    eng::Ptr<gameRun> g(eng::make<gameRun>());
    EXPECT_FALSE(g->missionShown);
    EXPECT_EQ(g->aiPlayCount, 0);
    EXPECT_EQ(g->step, 0);
    g->deckPos = 31;
    g->scoreEventShown[12] = true;
    // step and phase are two views of one value: writing step 4 reads back as Phase::Over.
    g->step = 4;
    EXPECT_EQ(tableRound().deckPos, 31);
    EXPECT_TRUE(tableRound().scoreEventShown[12]);
    EXPECT_EQ(tableRound().phase, Phase::Over);
    // Dropping the pointer and draining the pool lets the scene go before the round is restarted,
    // so the next test does not inherit these values.
    g.reset();
    eng::drainPool();
    restartTableRound();
}

// The slots' places are the layout table's; a table refilled or torn down leaves none behind, so
// a record later made at a freed one's address does not inherit its place.
TEST(SlotPlaces, ATableGivesItsSlotsTheirPlacesAndForgetsThemWhenItGoes) {
    slotLayout::Places& places = slotLayout::places();
    // The registry is shared by the process, so sizes are compared with what it held before this
    // table.
    const std::size_t before = places.size();
    eng::Ptr<gameRun> g(eng::make<gameRun>());
    // The second call must replace the first one's places, not add to them. The sum below is 32 +
    // 2 x 52 = 136, counted once.
    g->iniArrays();
    g->iniArrays();
    EXPECT_EQ(places.size(), before + 10 + 10 + 12 + 2 * (5 + 9 + 10 + 28));
    const slotLayout::Place floor5 = slotLayout::floorPlace(5);
    EXPECT_FLOAT_EQ(slotLayout::placeOf(g->badak[5]).x, floor5.x);
    EXPECT_FLOAT_EQ(slotLayout::placeOf(g->badak[5]).y, floor5.y);
    // Side 1 is the opponent, so slot 3 of othPeePile stands three steps of dx from the start of
    // that row.
    const slotLayout::Row row = slotLayout::pileRow(CardLayout::Pee, 1);
    EXPECT_FLOAT_EQ(slotLayout::placeOf(g->othPeePile[3]).x, row.x0 + 3 * row.dx);
    EXPECT_FLOAT_EQ(slotLayout::placeOf(g->othPeePile[3]).y, row.y);
    g.reset();
    eng::drainPool();
    EXPECT_EQ(places.size(), before);
    restartTableRound();
}
