/*
 * Explains the match to a newcomer with marks that are shown once: a ring around something on the
 * table and a bubble of text beside it. Guide::attach adds the layer to a match if the guide is
 * enabled and some mark is still unseen. From then on update() looks in step 3 for the first
 * unseen mark whose moment has come, opens it, and keeps the ring on its target until a touch or
 * guide::closeOpenMark() closes it. A mark is stored as seen when it opens, so it does not return
 * in later matches.
 */
#include "match/guide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "match/card_views.h"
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

// Off until setEnabled(true). It is read in attach() alone, so switching it later leaves a guide
// already running as it is.
bool gEnabled = false;
// Points to the newest attached guide without owning it; the match holds the guide as a child.
Guide* gRunning = nullptr;

// Texts of the marks, in GuideMark order; the bak warning has one for each side.
constexpr int kTextOf[kGuideMarkCount] = {2400, 2401, 2402, 2403, 2405, 2406};
constexpr int kOpponentBakText = 2404;
constexpr int kCloseHint = 2409;

constexpr Color3 kRing{90, 220, 255};
constexpr Color3 kBubble{20, 32, 52};
constexpr float kPad = 14, kGap = 16, kMargin = 8;
constexpr float kScreenW = 1136, kScreenH = 640;

// Built from two opposite corners, with min and abs to cope with mirrored nodes. It is exact for
// nodes that are not rotated.
Rect worldRect(const Node* n) {
    const Vec2 a = n->toWorld({0, 0});
    const Vec2 b = n->toWorld({n->contentSize().width, n->contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Rectangles that merely touch do not overlap: one ending at x 10 and one starting at 10 are clear
// of each other.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A node counts as shown when it and its ancestors are visible. Null gives true, so callers test
// the pointer first.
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
// Tells the caller whether there was a mark to close.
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
        // The stored flags are read once here; afterwards the guide works from its own copy.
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
    // A new match can be built before the old one is freed, so the old guide must not clear a
    // pointer that already belongs to the new one.
    if (gRunning == this) gRunning = nullptr;
}

// Says whether the moment for mark m has come and puts the node to ring into target, or null. It
// is asked again each frame while the mark is open, so the target may change from one card to
// another.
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
            // Used when no arrow is shown: the first card in hand order that is in use and is not
            // a bomb token.
            for (const objPos* s : g.myHand)
                if (!target && s->isUsed && !s->isBombToken)
                    if (objPae* p = Static::getPaeObj(s->paeIdx1)) target = paeView(p)->handButton;
            return target != nullptr;
        }
        case GuideMark::FirstCapture: {
            // The piles are searched in this fixed order, so the target is the first card found,
            // not necessarily the first one captured.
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
            // The first card in the hand showing either icon wins; the bomb's icon goes before the
            // shake's on that same card only.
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
    // Outside step 3 nothing opens and an open mark stands still, though a touch still closes it.
    if (!g_ || g_->step != 3) return;
    if (isOpen()) {
        // The mark follows what it points at (a card may still be gliding there).
        Node* target = nullptr;
        // When the reason for the mark has passed, such as an arrow now hidden, ring and bubble
        // stay where they were until closed.
        if (due(static_cast<GuideMark>(open_), target)) {
            outline::fit(ring_, target, 6);
            // A card that glided in under the bubble after it opened moves it on.
            const std::vector<Rect> clear = keepClear(ringRect(), false);
            const Rect b = bubbleRect();
            if (std::any_of(clear.begin(), clear.end(),
                            [&](const Rect& c) { return overlaps(b, c); }))
                layout();
        }
        return;
    }
    // The order of the enum is the priority. One mark opens at a time, and the next has to wait
    // until it is closed.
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

    // The ring has to be fitted first, since layout() places the bubble from the ring's rectangle.
    outline::fit(ring_, target, 6);
    layout();
    bubble_->setVisible(true);
}

// Read in the guide's own coordinates but compared with world rectangles, so the guide must stay
// unmoved and unscaled.
Rect Guide::ringRect() const {
    return {ring_->position().x, ring_->position().y, ring_->contentSize().width,
            ring_->contentSize().height};
}

// Tries the four type sizes with the panels kept clear, then the same four with the panels allowed
// to be covered, and takes the first that fits.
void Guide::layout() {
    const Rect ring = ringRect();
    // Smaller type only when the full-size bubble finds no free place on this table.
    struct Type {
        float text, hint, pad;
    };
    constexpr Type kTypes[] = {{19, 15, kPad}, {17, 14, 10}, {15, 13, 8}, {14, 12, 6}};
    Vec2 at;
    // The panels only give way when nothing else leaves room.
    for (bool panels : {true, false})
        for (const Type& ty : kTypes) {
            text_->setFontSize(ty.text);
            hint_->setFontSize(ty.hint);
            // Sizes are measured after the font is set. With a 300 x 60 text, a 200 x 20 hint and
            // pad 14 the bubble is 328 x 122: one pad below the hint, one between and one on top.
            const Size t = text_->contentSize(), h = hint_->contentSize();
            const float w = std::max(t.width, h.width) + 2 * ty.pad;
            const float ht = t.height + h.height + 3 * ty.pad;
            bubble_->setContentSize({w, ht});
            text_->setPosition(ty.pad, ht - ty.pad);
            hint_->setPosition(ty.pad, ty.pad);
            if (placeBubble(ring, {w, ht}, panels, at)) {
                bubble_->setPosition(at.x, at.y);
                return;
            }
        }
    // Nothing fitted, so the bubble keeps the smallest type, which is also the size the last
    // fallback place was computed for.
    bubble_->setPosition(at.x, at.y);
}

Rect Guide::bubbleRect() const {
    return worldRect(bubble_);
}

// Lists what the bubble may not cover, the target first. With panels false the players' panels are
// left out.
std::vector<Rect> Guide::keepClear(const Rect& target, bool panels) const {
    std::vector<Rect> out{target};
    // The floor's faces, the hand and the captured piles: what a newcomer reads while the mark
    // is open.
    if (paeViews)
        for (const CardView& v : *paeViews)
            for (const Node* n : {static_cast<const Node*>(v.faceImage.get()),
                                  static_cast<const Node*>(v.handButton.get()),
                                  static_cast<const Node*>(v.pileImage.get())})
                if (n && shown(n)) out.push_back(worldRect(n));
    // The players' panels carry the score some marks talk about.
    for (const infoLayer* info : {g_->myInfo, g_->othInfo})
        if (panels && info && info->panel && shown(info->panel))
            out.push_back(worldRect(info->panel));
    // The dialog's frame, its child 0, is kept clear rather than the whole dialog panel.
    if (g_->popup && g_->popup->isDialogOpen() && g_->popup->dialogPanel)
        if (const Node* frame = g_->popup->dialogPanel->getChildByTag(0))
            out.push_back(worldRect(frame));
    return out;
}

// The free place on screen nearest what the mark explains, clear of the floor, the hand and an
// open dialog; false (and a place beside the target, kept on screen) when there is none.
bool Guide::placeBubble(const Rect& target, Size bubble, bool panels, Vec2& at) const {
    // Scans the screen in steps of 4 from the lower left, within the margin. The cheap distance
    // test comes before the overlap test to spare most of the work.
    const std::vector<Rect> clear = keepClear(target, panels);
    const float cx = target.x + target.width / 2, cy = target.y + target.height / 2;
    bool found = false;
    float best = 0;
    constexpr float kStep = 4;
    for (float y = kMargin; y + bubble.height <= kScreenH - kMargin; y += kStep)
        for (float x = kMargin; x + bubble.width <= kScreenW - kMargin; x += kStep) {
            const Rect r{x, y, bubble.width, bubble.height};
            // Nearest edge to the target's centre, so a wide bubble may sit off to one side.
            const float dx = std::max({r.x - cx, 0.0f, cx - (r.x + r.width)});
            const float dy = std::max({r.y - cy, 0.0f, cy - (r.y + r.height)});
            const float d = dx * dx + dy * dy;
            // On equal distance the earlier place stays, which is the lower one and then the one
            // further left.
            if (found && d >= best) continue;
            if (std::any_of(clear.begin(), clear.end(),
                            [&](const Rect& c) { return overlaps(r, c); }))
                continue;
            found = true;
            best = d;
            at = {x, y};
        }
    if (found) return true;
    // Centred on the target and 16 above it, then pushed back on screen. std::clamp needs its
    // lower bound not above the upper, so a bubble may be at most 1120 x 624.
    at = {std::clamp(cx - bubble.width / 2, kMargin, kScreenW - kMargin - bubble.width),
          std::clamp(target.y + target.height + kGap, kMargin, kScreenH - kMargin - bubble.height)};
    return false;
}

// Touch is switched off again so that a closed guide does not sit in the way of the table.
void Guide::close() {
    if (!isOpen()) return;
    open_ = -1;
    setTouchEnabled(false);
    bubble_->setVisible(false);
    ring_->setVisible(false);
}
