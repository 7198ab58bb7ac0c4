#pragma once
// A match scene object without its table build-up, for testing the tally, the announcement
// queue, missions and place-holders in isolation: only the widgets those read are made, no
// frames run unless a test advances them itself, and the cards are plain records in centAry.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/driver.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/static.h"
#include "state/globals.h"

struct BareTable : ::testing::Test {
    eng::testing::Driver d;  // headless audio log, resources, actions
    eng::Ptr<gameRun> g;
    RecordList<objPae> cards;
    std::vector<CardView> views;

    void SetUp() override {
        d.clearAudio();
        resetGlobalsToStart();
        gSound = 1;
        gWho = 1;
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        Static::getInstance()->whoseTurn = 0;
        centAry = &cards;
        views.reserve(50);
        useCardViews(&views);
        g = eng::make<gameRun>();
        g->step = 3;
        g->speedFactor = 1;
        g->tableLayout = eng::Panel::create();
        g->addChild(g->tableLayout);
        g->blockLayout = eng::Panel::create();
        g->blockLayout->setVisible(false);
        g->addChild(g->blockLayout);
        g->aiLayer = testLayer::create();
        g->addChild(g->aiLayer);
        eng::ImageView** marks[] = {&g->setMark1,    &g->setMark2,    &g->setMark3,
                                    &g->setMark4,    &g->setMark5,    &g->myTurnMark,
                                    &g->othTurnMark, &g->nextPaeView, &g->missionPanel};
        for (eng::ImageView** m : marks) {
            *m = eng::ImageView::create();
            (*m)->setVisible(false);
            g->tableLayout->addChild(*m);
        }
        g->missionPanel->setVisible(true);
        g->missionPanel->setPosition(1200, 335);
    }
    void TearDown() override {
        g->removeAllChildren();
        g.reset();
        centAry = nullptr;
        useCardViews(nullptr);
    }

    // A card of the round at the next deck index, with the widgets a match gives it.
    objPae* addCard(int num) {
        auto* p = new objPae();
        p->paeIdx = static_cast<int>(cards.size());
        Static::setDeckCard(p, num);
        views.resize(cards.size() + 1);
        paeView(p)->faceImage = eng::ImageView::create();
        paeView(p)->pileImage = eng::ImageView::create();
        paeView(p)->shadowImage = eng::ImageView::create();
        paeView(p)->miniImage = eng::ImageView::create();
        paeView(p)->handButton = eng::Button::create();
        paeView(p)->handButton->setTag(1500 + p->paeIdx);
        paeView(p)->faceImage->setScale(0.8f);
        for (eng::Node* n : {static_cast<eng::Node*>(paeView(p)->faceImage.get()),
                             static_cast<eng::Node*>(paeView(p)->pileImage.get()),
                             static_cast<eng::Node*>(paeView(p)->shadowImage.get()),
                             static_cast<eng::Node*>(paeView(p)->miniImage.get()),
                             static_cast<eng::Node*>(paeView(p)->handButton.get())})
            g->tableLayout->addChild(n);
        cards.push_back(p);
        return p;
    }

    // A used slot holding card p, appended to array.
    static objPos* addSlot(PosArray& array, const objPae* p, float x = 0, float y = 0) {
        auto* s = new objPos();
        s->slotNo = static_cast<int>(array.size());
        s->isUsed = true;
        s->paeIdx1 = p->paeIdx;
        s->paeNum1 = p->paeNum;
        s->month = p->month;
        slotLayout::places().put(s, {x, y});
        array.push_back(s);
        return s;
    }
    static objPos* addEmptySlot(PosArray& array, float x = 0, float y = 0) {
        auto* s = new objPos();
        s->slotNo = static_cast<int>(array.size());
        slotLayout::places().put(s, {x, y});
        array.push_back(s);
        return s;
    }

    // The announcement armature the queue started (null when none).
    eng::Armature* announcement() const {
        for (eng::Node* n : g->children())
            if (auto* a = dynamic_cast<eng::Armature*>(n)) return a;
        return nullptr;
    }
};
