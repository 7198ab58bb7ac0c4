#include "match/guide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "match/game_run.h"
#include "match/info_layer.h"
#include "match/outline.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {

bool gEnabled = false;
Guide* gRunning = nullptr;

// Texts of the marks, in GuideMark order; the bak warning has one for each side.
constexpr int kTextOf[kGuideMarkCount] = {2400, 2401, 2402, 2403, 2405, 2406};
constexpr int kOpponentBakText = 2404;
constexpr int kCloseHint = 2409;

constexpr Color3 kRing{90, 220, 255};
constexpr Color3 kBubble{20, 32, 52};
constexpr float kPad = 14, kGap = 16, kMargin = 8;
constexpr float kScreenW = 1136, kScreenH = 640;

Rect worldRect(const Node* n) {
    const Vec2 a = n->toWorld({0, 0});
    const Vec2 b = n->toWorld({n->contentSize().width, n->contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool onScreen(const Rect& r) {
    return r.x >= kMargin && r.y >= kMargin && r.x + r.width <= kScreenW - kMargin &&
           r.y + r.height <= kScreenH - kMargin;
}

bool shown(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

namespace guide {

void setEnabled(bool on) {
    gEnabled = on;
}
bool enabled() {
    return gEnabled;
}
bool closeOpenMark() {
    if (!gRunning || !gRunning->isOpen()) return false;
    gRunning->close();
    return true;
}

}  // namespace guide

Guide* Guide::attach(gameRun* g) {
    if (!gEnabled || !g) return nullptr;
    auto* guide = make<Guide>();
    guide->g_ = g;
    bool all = true;
    for (int m = 0; m < kGuideMarkCount; ++m) {
        guide->seen_[m] = guideMarkSeen(static_cast<GuideMark>(m));
        all = all && guide->seen_[m];
    }
    if (all) return nullptr;  // nothing left to explain

    guide->ring_ = outline::make(kRing, 0);
    guide->addChild(guide->ring_);
    guide->bubble_ = Panel::create();
    guide->bubble_->setBackgroundColor(kBubble);
    guide->bubble_->setBackgroundOpacity(235);
    guide->bubble_->setVisible(false);
    guide->addChild(guide->bubble_);
    guide->text_ = UtilImage::createUILabelTTF(guide->bubble_, "", "fonts/NanumGothic.ttf", 19, -1,
                                               1, 0, 0, 0, 1, 255, 255, 255);
    const char* hint = g->strings ? g->strings->getString(kCloseHint) : "";
    guide->hint_ = UtilImage::createUILabelTTF(guide->bubble_, hint, "fonts/NanumGothic.ttf", 15,
                                               -1, 1, 0, 0, 0, 0, 255, 236, 96);
    // Any touch closes the mark and goes on to whatever lies under it.
    guide->onTouchBegan = [guide](Vec2) {
        guide->close();
        return false;
    };
    g->addChild(guide, 28000);
    guide->scheduleUpdate();
    gRunning = guide;
    return guide;
}

Guide::~Guide() {
    if (gRunning == this) gRunning = nullptr;
}

bool Guide::due(GuideMark m, Node*& target) const {
    gameRun& g = *g_;
    target = nullptr;
    switch (m) {
        case GuideMark::FirstPlay: {
            if (!g.userMayPlay() || g.myHandCount <= 0) return false;
            // The first arrow over the hand, else the first card.
            for (int k = 0; k < tableTag::kHandSlots && !target; ++k)
                for (int tag : {tableTag::HandMatchArrow + k, tableTag::HandGoodunjaArrow + k})
                    if (Node* a = g.tableMark(tag); a && shown(a) && !target) target = a;
            for (const objPos* s : g.myHand)
                if (!target && s->isUsed && !s->isBombToken)
                    if (objPae* p = Static::getPaeObj(s->paeIdx1)) target = paeView(p)->handButton;
            return target != nullptr;
        }
        case GuideMark::FirstCapture: {
            for (PosArray* pile : {&g.myGwangPile, &g.myTenPile, &g.myFivePile, &g.myPeePile})
                for (const objPos* s : *pile)
                    if (!target && s->isUsed)
                        if (objPae* p = Static::getPaeObj(s->paeIdx1))
                            target = paeView(p)->pileImage;
            return target != nullptr;
        }
        case GuideMark::SevenPoints:
            if (JUM_My >= 7 && g.myInfo)
                target = g.myInfo->panel;
            else if (JUM_Ai >= 7 && g.othInfo)
                target = g.othInfo->panel;
            return target != nullptr;
        case GuideMark::BakWarning:
            for (Node* mark : {g.myBakMark1, g.myBakMark2, g.myBakMark3, g.othBakMark1,
                               g.othBakMark2, g.othBakMark3})
                if (!target && mark && shown(mark)) target = mark;
            return target != nullptr;
        case GuideMark::Mission:
            // Once the panel has slid onto the table.
            if (MISSNUM_1 > 0 && g.missionPanel && shown(g.missionPanel) &&
                g.missionPanel->position().x + g.missionPanel->contentSize().width <= kScreenW)
                target = g.missionPanel;
            return target != nullptr;
        case GuideMark::ShakeOrBomb:
            if (!g.userMayPlay()) return false;
            for (const objPos* s : g.myHand) {
                if (target || !s->isUsed || s->isBombToken || !s->shakeMark) continue;
                const objPae* p = Static::getPaeObj(s->paeIdx1);
                Node* b = p ? paeView(p)->handButton.get() : nullptr;
                for (int icon : {2, 1})  // the bomb's, else the shake's
                    if (Node* n = b ? b->getChildByTag(icon) : nullptr; n && shown(n) && !target)
                        target = n;
            }
            return target != nullptr;
    }
    return false;
}

void Guide::update(float) {
    if (!g_ || g_->step != 3) return;
    if (isOpen()) {
        // The mark follows what it points at (a card may still be gliding there).
        Node* target = nullptr;
        if (due(static_cast<GuideMark>(open_), target)) outline::fit(ring_, target, 6);
        return;
    }
    for (int m = 0; m < kGuideMarkCount; ++m) {
        if (seen_[m]) continue;
        Node* target = nullptr;
        if (due(static_cast<GuideMark>(m), target)) {
            open(static_cast<GuideMark>(m), target);
            return;
        }
    }
}

void Guide::open(GuideMark m, Node* target) {
    const int i = static_cast<int>(m);
    seen_[i] = true;
    setGuideMarkSeen(m);
    open_ = i;
    setTouchEnabled(true);

    const bool theirBak =
        m == GuideMark::BakWarning &&
        (target == g_->othBakMark1 || target == g_->othBakMark2 || target == g_->othBakMark3);
    const int id = theirBak ? kOpponentBakText : kTextOf[i];
    text_->setString(Utilss::replaceAll(g_->strings ? g_->strings->getString(id) : "", "|n", "\n"));

    outline::fit(ring_, target, 6);
    const Size t = text_->contentSize(), h = hint_->contentSize();
    const float w = std::max(t.width, h.width) + 2 * kPad;
    const float ht = t.height + h.height + 3 * kPad;
    bubble_->setContentSize({w, ht});
    text_->setPosition(kPad, ht - kPad);
    hint_->setPosition(kPad, kPad);

    const Vec2 at = placeBubble({ring_->position().x, ring_->position().y,
                                 ring_->contentSize().width, ring_->contentSize().height},
                                {w, ht});
    const float x = at.x, y = at.y;
    bubble_->setPosition(x, y);
    bubble_->setVisible(true);
}

// Above what the mark explains, else below, right or left of it: the first place on screen that
// leaves an open dialog readable; failing that the first on screen, kept inside it.
Vec2 Guide::placeBubble(const Rect& target, Size bubble) const {
    const float midX = target.x + target.width / 2 - bubble.width / 2;
    const float midY = target.y + target.height / 2 - bubble.height / 2;
    const float clampedX = std::clamp(midX, kMargin, kScreenW - kMargin - bubble.width);
    const Vec2 tries[4] = {{clampedX, target.y + target.height + kGap},
                           {clampedX, target.y - kGap - bubble.height},
                           {target.x + target.width + kGap, midY},
                           {target.x - kGap - bubble.width, midY}};
    Rect dialog;
    bool haveDialog = false;
    if (g_->popup && g_->popup->isDialogOpen() && g_->popup->dialogPanel)
        if (const Node* frame = g_->popup->dialogPanel->getChildByTag(0)) {
            dialog = worldRect(frame);
            haveDialog = true;
        }
    const Vec2* fallback = nullptr;
    for (const Vec2& p : tries) {
        const Rect r{p.x, p.y, bubble.width, bubble.height};
        if (!onScreen(r)) continue;
        if (!haveDialog || !overlaps(r, dialog)) return p;
        if (!fallback) fallback = &p;
    }
    if (fallback) return *fallback;
    return {clampedX, std::clamp(tries[0].y, kMargin, kScreenH - kMargin - bubble.height)};
}

void Guide::close() {
    if (!isOpen()) return;
    open_ = -1;
    setTouchEnabled(false);
    bubble_->setVisible(false);
    ring_->setVisible(false);
}
