#pragma once
// Shared set-up of the rules tests: fresh globals and tallies, a deck in centAry, slot arrays,
// and the opponent's weights.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "engine/ref.h"
#include "engine/widgets.h"
#include "match/card_views.h"
#include "match/slot_layout.h"
#include "rules/records.h"
#include "rules/static.h"
#include "state/globals.h"

namespace eng {
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace eng

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MISSNUM_1 = MISSNUM_2 = MISSNUM_3 = MISSNUM_4 = 0;
        MISS_CONDISION = 0;
        MissBaeNum = 0;
        isViewMission = false;
        GO_My = GO_Ai = HUN_My = HUN_Ai = BOMB_My = BOMB_Ai = 0;
        JUM_My = JUM_Ai = 0;
        MILLGI = 1;
        PC_LEVEL = 1;
        PC_KIND = 0;
        JUM_GUMEK = 100;
        for (int& v : OPEN_OTHE) v = 0;
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        Static::clearVecIDX();
        centAry = &deck_;
        aiAry = &cands_;
        // Weights 10 x (k + 1) on every row, so each term of a valuation can be told apart.
        setWeights([](int k) { return 10 * (k + 1); });
    }

    void TearDown() override {
        cands_.clear();
        deck_.clear();
        centAry = nullptr;
        aiAry = nullptr;
        useCardViews(nullptr);
        views_.clear();
        arrays_.clear();
        eng::drainPool();
    }

    template <class F>
    static void setWeights(F w) {
        std::string row;
        for (int k = 0; k < 20; ++k) {
            if (k) row.push_back(',');
            row.append(std::to_string(w(k)));
        }
        std::string all;
        for (int r = 0; r < 9; ++r) all += row + "\n";
        LevelData::getInstance()->readCharFrom(all);
    }
    static int W(int k) { return Static::AI_weight(k); }

    // The deck: card numbers in deck order; with widgets when asked.
    void deal(const std::vector<int>& cards, bool widgets = false) {
        deck_.clear();
        views_.assign(widgets ? cards.size() : 0, CardView{});
        useCardViews(widgets ? &views_ : nullptr);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* p = new objPae();
            p->paeIdx = static_cast<int>(i);
            Static::setDeckCard(p, cards[i]);
            if (widgets) {
                paeView(p)->faceImage = eng::ImageView::create();
                paeView(p)->shadowImage = eng::ImageView::create();
                paeView(p)->pileImage = eng::ImageView::create();
                paeView(p)->handButton = eng::Button::create();
            }
            deck_.push_back(p);
        }
    }
    // Cards 1..50 in order, so deck index = card - 1.
    void dealOrdered(bool widgets = false) {
        std::vector<int> c;
        for (int n = 1; n <= 50; ++n) c.push_back(n);
        deal(c, widgets);
    }

    PosArray* slots(int n, float x0 = 0, float dx = 0, float y = 0) {
        auto a = std::make_unique<PosArray>();
        for (int i = 0; i < n; ++i) {
            auto* s = new objPos();
            s->slotNo = i;
            slotLayout::places().put(s, {x0 + dx * static_cast<float>(i), y});
            a->push_back(s);
        }
        arrays_.push_back(std::move(a));
        return arrays_.back().get();
    }

    // Puts cards (deck index = card - 1, as with dealOrdered) in the first places of a slot.
    static void put(objPos* s, std::initializer_list<int> cards) {
        s->isUsed = true;
        int k = 0;
        for (int c : cards) {
            int* idx[] = {&s->paeIdx1, &s->paeIdx2, &s->paeIdx3, &s->paeIdx4};
            int* num[] = {&s->paeNum1, &s->paeNum2, &s->paeNum3, &s->paeNum4};
            *idx[k] = c - 1;
            *num[k] = c;
            ++k;
        }
        s->month = Static::getMonthOfPae(*cards.begin());
    }
    // A capture pile holding cards in its first slots.
    PosArray* pile(int n, std::initializer_list<int> cards) {
        PosArray* a = slots(n);
        int i = 0;
        for (int c : cards) put((*a)[static_cast<std::size_t>(i++)], {c});
        return a;
    }

    RecordList<objPae> deck_;
    RecordList<objAI> cands_;
    std::vector<CardView> views_;  // the deck's pictures, when dealt with widgets
    std::vector<std::unique_ptr<PosArray>> arrays_;
};
