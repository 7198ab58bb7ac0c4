#pragma once
// A match scene with a table laid out by hand, for the turn flow and movement tests: the real
// scene (widgets, dialog layer, driver) entered through MatchFixture, the automatic start
// stopped, and 50 card objects built as the shuffle builds them, in a deck order the test picks.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "test_support/match_fixture.h"

struct FlowTable : MatchFixture {
    gameRun* g = nullptr;

    // Enters the match and builds the cards: `first` are deck indices 0, 1, ..., the rest of
    // the 50 follow in ascending order. Play is on (step 3) with the user to move.
    bool setUp(const std::vector<int>& first = {}) {
        if (!enter(1)) return false;
        g = game();
        // The tallies live in the rules engine for the process: start each table from empty.
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        g->startLayout->stopAllActions();
        g->startLayout->setVisible(false);
        g->startLayout->setTouchEnabled(false);
        std::vector<int> order = first;
        for (int n = 1; n <= 50; ++n)
            if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
        char name[32];
        g->viewStore.assign(50, CardView{});
        useCardViews(&g->viewStore);
        for (int i = 0; i < 50; ++i) {
            auto* p = new objPae();
            p->paeIdx = i;
            Static::setDeckCard(p, order[static_cast<std::size_t>(i)]);
            const float x = 430 + 0.4f * static_cast<float>(i),
                        y = 400 - 0.2f * static_cast<float>(i);
            paeView(p)->backImage = UtilImage::createUIImage(g->tableLayout, "p0.png", true,
                                                             1000 + i, 50 - i, true, x, y, 0, 0.8f);
            paeView(p)->shadowImage = UtilImage::createUIImage(g->tableLayout, "shadow.png", true,
                                                               1100 + i, 0, false, x, y, 0, 1);
            std::snprintf(name, sizeof name, "p%d.png", p->paeNum);
            paeView(p)->faceImage = UtilImage::createUIImage(g->tableLayout, name, true, 1200 + i,
                                                             0, false, x, y, 0, 0.8f);
            std::snprintf(name, sizeof name, "h_p%d.png", p->paeNum);
            paeView(p)->pileImage = UtilImage::createUIImage(g->tableLayout, name, true, 1300 + i,
                                                             0, false, x, y, 0, 1);
            paeView(p)->miniImage = UtilImage::createUIImage(g->tableLayout, "p_mini.png", true,
                                                             1400 + i, 0, false, x, y, 0, 1);
            std::snprintf(name, sizeof name, "p%d.png", p->paeNum);
            eng::Button* b = UtilImage::createUIButton(g->tableLayout, name, name, "", true,
                                                       1500 + i, 0, x, y, 0);
            b->setPressZoom(false);
            b->setTouchEnabled(false);
            b->setVisible(false);
            b->setTouchCallback(
                [this](eng::Widget* w, eng::TouchPhase ph) { g->clickMyPae(w, ph); });
            paeView(p)->handButton = b;
            centAry->push_back(p);
        }
        g->deckPos = 28;
        g->step = 3;
        Static::getInstance()->whoseTurn = 0;
        g->blockLayout->setVisible(false);
        g->blockLayout->setTouchEnabled(false);
        return true;
    }

    int idxOf(int num) const {
        objPae* p = card(num);
        return p ? p->paeIdx : -1;
    }

    // Card num into the user's hand slot k, touchable where the slot lies.
    void toMyHand(int k, int num) {
        objPos* s = g->myHand[static_cast<std::size_t>(k)];
        objPae* p = holdIn(s, k, num);
        slotLayout::places().put(s, {64 + 112.0f * static_cast<float>(k), 566});
        paeView(p)->handButton->setPosition(slotLayout::placeOf(s).x,
                                            640 - slotLayout::placeOf(s).y);
        paeView(p)->handButton->setVisible(true);
        paeView(p)->handButton->setTouchEnabled(true);
    }
    void toOthHand(int k, int num) { holdIn(g->othHand[static_cast<std::size_t>(k)], k, num); }
    // Hand slot s (number k) holds card num.
    objPae* holdIn(objPos* s, int k, int num) {
        objPae* p = card(num);
        s->isUsed = true;
        s->paeIdx1 = p->paeIdx;
        s->paeNum1 = num;
        s->month = p->month;
        s->slotNo = k;
        return p;
    }
    // Cards onto floor place k (first card, then second, third).
    void toFloor(int k, std::vector<int> nums) {
        objPos* s = g->badak[static_cast<std::size_t>(k)];
        s->isUsed = true;
        s->month = Static::getMonthOfPae(nums[0]);
        int* idx[3] = {&s->paeIdx1, &s->paeIdx2, &s->paeIdx3};
        int* num[3] = {&s->paeNum1, &s->paeNum2, &s->paeNum3};
        for (std::size_t i = 0; i < nums.size() && i < 3; ++i) {
            *idx[i] = idxOf(nums[i]);
            *num[i] = nums[i];
            paeView(card(nums[i]))->faceImage->setVisible(true);
        }
        s->isStacked = nums.size() == 3;
    }
    // Card num into the next place of a capture pile.
    static void toPile(PosArray& pile, int& count, int num) {
        objPos* s = pile[static_cast<std::size_t>(count++)];
        objPae* p = card(num);
        s->isUsed = true;
        s->paeIdx1 = p->paeIdx;
        s->paeNum1 = num;
        s->month = p->month;
    }
    // Lets the hand cover slide away (it covers the hand until the user's turn shows).
    void settle() { d().advance(0.5); }
};
