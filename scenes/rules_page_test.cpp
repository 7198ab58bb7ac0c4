// The rules page from the options: paged by its arrows, Back a page at a time and then closed;
// the figures on each page are the rulebook's, each line fits the frame, each picture exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/pictures.h"
#include "rules/rulebook.h"
#include "scenes/conf_layer.h"
#include "scenes/rules_pages.h"
#include "state/globals.h"
#include "state/guide_marks.h"
#include "test_support/scene_steps.h"

using namespace eng;
using namespace rulebook;

namespace {

confLayer* openRules(GameFixture& f) {
    mainScene* m = scenetest::open<mainScene>(f);
    EXPECT_TRUE(f.d().tap(m->mainPanel->getChildByTag(10)));
    EXPECT_TRUE(f.d().tap(m->options->panel->getChildByTag(confLayer::kHelpTag)));
    return m->options;
}

// The page's own texts in drawing order: captions, then the body; the page number apart.
std::vector<Label*> pageTexts(confLayer* c, Label** pageNumber = nullptr) {
    std::vector<Label*> out;
    for (Node* n : c->panel->children())
        if (auto* l = dynamic_cast<Label*>(n)) {
            if (l->position().y < 60) {
                if (pageNumber) *pageNumber = l;
                continue;
            }
            out.push_back(l);
        }
    return out;
}

std::vector<int> numbersIn(const std::vector<Label*>& texts) {
    std::vector<int> out;
    static const std::regex number("[0-9]+");
    for (Label* l : texts) {
        const std::string s = l->string();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), number);
             it != std::sregex_iterator(); ++it)
            out.push_back(std::stoi(it->str()));
    }
    return out;
}

std::string titleOf(confLayer* c) {
    for (Node* n : c->panel->children())
        if (auto* bar = dynamic_cast<ImageView*>(n); bar && bar->picture().name == "bar.png")
            if (auto* l = dynamic_cast<Label*>(bar->getChildByTag(1))) return l->string();
    return "";
}

TEST(RulesPage, ArrowsPageThroughAndBackStepsBackThenCloses) {
    GameFixture f;
    confLayer* c = openRules(f);
    const auto& pages = rulesPages::pages();
    ASSERT_EQ(c->shown, confLayer::Shown::Rules);
    EXPECT_EQ(c->panel->getChildByTag(confLayer::kRulesPrevTag), nullptr);  // none before the first
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(c->rulesPage, static_cast<int>(k));
        EXPECT_EQ(titleOf(c), scenetest::text(pages[k].title));
        Label* number = nullptr;
        pageTexts(c, &number);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->string(), std::to_string(k + 1) + " / " + std::to_string(pages.size()));
        if (k + 1 < pages.size()) {
            ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(confLayer::kRulesNextTag)));
        }
    }
    EXPECT_EQ(c->panel->getChildByTag(confLayer::kRulesNextTag), nullptr);  // none after the last
    ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(confLayer::kRulesPrevTag)));
    EXPECT_EQ(c->rulesPage, static_cast<int>(pages.size()) - 2);

    // Back a page at a time, then to the options, then closed; never the quit question.
    for (int k = c->rulesPage; k > 0; --k) {
        f.d().key(6);
        EXPECT_EQ(c->rulesPage, k - 1);
    }
    f.d().key(7);
    EXPECT_EQ(c->shown, confLayer::Shown::Options);
    EXPECT_NE(c->soundButton, nullptr);
    EXPECT_FALSE(isExit);
    f.d().key(6);
    EXPECT_FALSE(c->isOpen());
    EXPECT_FALSE(isExit);

    // The page's own back button goes to the options from any page.
    mainScene* m = runningLayer<mainScene>();
    ASSERT_TRUE(f.d().tap(m->mainPanel->getChildByTag(10)));
    ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(confLayer::kHelpTag)));
    ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(confLayer::kRulesNextTag)));
    ASSERT_TRUE(f.d().tap(c->panel->getChildByTag(10)));
    EXPECT_EQ(c->shown, confLayer::Shown::Options);
}

// Every figure a page shows, in the order it reads, from the rulebook and the catalogue.
TEST(RulesPage, FiguresAreTheRulebooksAndEveryLineFits) {
    const std::vector<std::vector<int>> expected = {
        {kPlaysPerRound, kGoStopPoints},
        {kGwangFrom, kThreeGwangPoints, kThreeGwangRainPoints, kFourGwangPoints, kFiveGwangPoints,
         kGodoriPoints, kRibbonSetPoints},
        // One point at each threshold; a double pee counts two, the bonus triple three.
        {kRibbonsFrom, 1, kAnimalsFrom, 1, kPeeFrom, 1, 2, 3, kNineMonthPeePoints},
        // The example under the cards, then the body.
        {kFourGwangPoints, kRibbonSetPoints, kFourGwangPoints + kRibbonSetPoints, kGoStopPoints,
         kGoDoublesFrom},
        {kPeeFrom, kPeeBakLoserBelow, kGwangFrom, kMungBakAnimals, kAnimalsFrom},
        {kInstantWinPoints},
        {kPpukToWin, kFirstPpukPoints},
        {kMaxMillgi},
        {},
        {},
    };
    GameFixture f;
    confLayer* c = openRules(f);
    ASSERT_EQ(rulesPages::pages().size(), expected.size());
    const Rect frame = [&] {
        for (Node* n : c->panel->children())
            if (auto* i = dynamic_cast<ImageView*>(n); i && i->picture().name == "popup.png")
                return i->worldBoundingBox();
        return Rect{};
    }();
    ASSERT_GT(frame.width, 700);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        c->dispRules(static_cast<int>(k));
        const std::vector<Label*> texts = pageTexts(c);
        EXPECT_EQ(numbersIn(texts), expected[k]);
        for (Label* l : texts) {
            EXPECT_EQ(l->string().find('%'), std::string::npos) << l->string();
            EXPECT_EQ(l->string().find("|n"), std::string::npos) << l->string();
            const Rect r = l->worldBoundingBox();
            EXPECT_GE(r.x, frame.x + 20) << l->string();
            EXPECT_LE(r.x + r.width, frame.x + frame.width - 20) << l->string();
        }
        for (Node* n : c->panel->children()) {
            if (auto* i = dynamic_cast<ImageView*>(n)) {
                EXPECT_GT(i->contentSize().width, 0) << i->picture().name;  // found in the sheet
            }
        }
    }
}

// The cards shown are the catalogue's: all five brights, the birds, the three ribbon sets.
TEST(RulesPage, ScorePicturesAreTheCataloguesCards) {
    GameFixture f;
    confLayer* c = openRules(f);
    c->dispRules(1);
    std::vector<std::string> shown;
    for (Node* n : c->panel->children())
        if (auto* i = dynamic_cast<ImageView*>(n);
            i && i->picture().name[0] == 'p' && i->picture().name != "popup.png")
            shown.push_back(i->picture().name);
    std::vector<std::string> want = {"p1.png",  "p9.png",  "p29.png",
                                     "p41.png", "p45.png",              // brights
                                     "p5.png",  "p13.png", "p30.png",   // godori
                                     "p2.png",  "p6.png",  "p10.png",   // red ribbons
                                     "p22.png", "p34.png", "p38.png",   // blue
                                     "p14.png", "p18.png", "p26.png"};  // grass
    std::sort(shown.begin(), shown.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(shown, want);
}

TEST(RulesPage, ShowTheGuideAgainForgetsItsMarks) {
    GameFixture f;
    f.launch();
    setGuideMarkSeen(GuideMark::FirstPlay);
    setGuideMarkSeen(GuideMark::Mission);
    confLayer* c = openRules(f);
    auto* again = dynamic_cast<Button*>(c->panel->getChildByTag(confLayer::kGuideAgainTag));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(f.d().tap(again));
    EXPECT_FALSE(guideMarkSeen(GuideMark::FirstPlay));
    EXPECT_FALSE(guideMarkSeen(GuideMark::Mission));
    EXPECT_FALSE(again->isTouchEnabled());
    EXPECT_NE(f.d().findByText(scenetest::text(2103)), nullptr);
    // The longer caption stays inside the button it is drawn on.
    auto* caption = dynamic_cast<eng::Label*>(again->getChildByTag(1));
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(caption->contentSize().width * caption->scaleX() * again->scaleX(),
              again->contentSize().width * again->scaleX());
    EXPECT_FLOAT_EQ(caption->scaleX() * again->scaleX(), caption->scaleY());  // not squeezed
    c->dispRules(1);
    EXPECT_EQ(c->panel->getChildByTag(confLayer::kGuideAgainTag), nullptr);  // the first page only
}

}  // namespace
