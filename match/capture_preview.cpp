#include "match/capture_preview.h"

#include "engine/director.h"
#include "match/game_run.h"
#include "match/outline.h"
#include "rules/static.h"
#include "rules/table_tags.h"

using namespace eng;

namespace {

bool gEnabled = false;

constexpr Color3 kGlow{255, 236, 96};

const objPos* handSlotOf(gameRun& g, int deckIdx) {
    for (const objPos* s : g.myHand)
        if (s->isUsed && !s->isBombToken && s->paeIdx1 == deckIdx) return s;
    return nullptr;
}

}  // namespace

namespace capturePreview {

void setEnabled(bool on) {
    gEnabled = on;
}
bool enabled() {
    return gEnabled;
}

landing::Few<8> takes(gameRun& g, int deckIdx) {
    landing::Few<8> out;
    const objPae* card = Static::getPaeObj(deckIdx);
    // A bonus card goes to the junk pile and takes nothing from the floor.
    if (!card || Static::isBonusPae(card->paeNum) || !handSlotOf(g, deckIdx)) return out;
    const int f = Static::checkBadakIdx(card->month, &g.badak);
    if (f < 0) return out;  // to an empty place (or the shake question): nothing to take
    const objPos* pile = g.badak[static_cast<std::size_t>(f)];

    landing::Play play;
    play.from = landing::From::Pile;
    play.played = {card->paeIdx, card->paeNum};
    play.place = f;
    play.playCount = g.myPlayCount + 1;
    play.handAtStart = g.myHandCount;
    // The deck stays face down: no turned card is decided.
    const landing::Decision d = landing::decide(play, g.badak);
    switch (d.playedMeets) {
        case landing::Meet::One:
            out.push(pile->paeIdx1);
            break;
        case landing::Meet::Two:
            // Both candidates of a choice; of two single pees the first, which is taken.
            out.push(pile->paeIdx1);
            if (landing::needsChoice(*pile)) out.push(pile->paeIdx2);
            break;
        case landing::Meet::Stacked:
            out.push(pile->paeIdx1);
            for (int i : d.playedGain) out.push(i);
            break;
        case landing::Meet::Nothing:
            break;
    }
    // Three of the month in hand onto the fourth: the bomb's two partners go down with it.
    if (Static::getCountSamePae(&g.myHand, card->month) >= 3)
        for (const objPos* s : g.myHand)
            if (s->isUsed && !s->isBombToken && s->month == card->month && s->paeIdx1 != deckIdx)
                out.push(s->paeIdx1);
    return out;
}

}  // namespace capturePreview

CapturePreview* CapturePreview::attach(gameRun* g) {
    if (!gEnabled || !g) return nullptr;
    auto* p = make<CapturePreview>();
    p->g_ = g;
    for (auto& glow : p->glows_) {
        glow = outline::make(kGlow, 45);
        p->addChild(glow);
    }
    p->onHover = [p](Vec2 at) { p->hover_ = at; };
    g->addChild(p, 1);
    p->scheduleUpdate();
    return p;
}

// The hand card a player points at: the one a finger holds, else the one under the mouse,
// and only while the user may play it.
int CapturePreview::cardUnderPointer() const {
    if (!g_->userMayPlay()) return -1;
    const Director& d = Director::shared();
    const Widget* w = d.touchedWidget();
    if (!w) w = d.widgetAt(hover_);
    if (!w || w->parent() != g_->tableLayout) return -1;
    const int idx = w->tag() - tableTag::HandButton;
    const objPae* p = Static::getPaeObj(idx);
    if (!p || paeView(p)->handButton.get() != w || !handSlotOf(*g_, idx)) return -1;
    return idx;
}

void CapturePreview::update(float) {
    const int idx = cardUnderPointer();
    if (idx < 0 && shownFor_ < 0) return;
    show(idx);
}

void CapturePreview::show(int deckIdx) {
    shownFor_ = deckIdx;
    lit_ = deckIdx >= 0 ? capturePreview::takes(*g_, deckIdx) : landing::Few<8>{};
    int n = 0;
    for (int i : lit_) {
        const objPae* p = Static::getPaeObj(i);
        if (!p) continue;
        // Floor cards show their face; a bomb partner still lies in the hand as its button.
        const Node* shown = paeView(p)->handButton.get();
        if (paeView(p)->faceImage && paeView(p)->faceImage->isVisible())
            shown = paeView(p)->faceImage.get();
        if (shown && n < 8) outline::fit(glows_[n++], shown);
    }
    for (; n < 8; ++n) glows_[n]->setVisible(false);
}
