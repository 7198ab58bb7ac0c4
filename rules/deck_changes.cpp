// Swapping cards inside the deck, for the level-based rearrangement of the turn-ups.
#include <algorithm>
#include <cstdio>

#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"

namespace {

// Removes every child, not just the mission icon, so nothing else may be kept on these three
// widgets.
void clearMarks(objPae* p) {
    if (p->handButton) p->handButton->removeAllChildren();
    if (p->faceImage) p->faceImage->removeAllChildren();
    if (p->pileImage) p->pileImage->removeAllChildren();
}

void addMark(eng::Node* on, float scale) {
    if (!on) return;
    auto* icon = eng::ImageView::create("mission_icon.png", true);
    icon->setAnchorPoint(0, 0);
    icon->setPosition(3, 3);
    icon->setScale(scale);
    on->addChild(icon);
}

// Brings the widgets in line with the card number now at this position. Pictures follow paeNum but
// tags follow paeIdx: card 45 moved to position 0 shows p45.png under the tag Face + 0.
void reload(Static* s, objPae* p) {
    std::snprintf(s->textBuf, sizeof s->textBuf, "p%d.png", p->paeNum);
    if (p->faceImage) {
        p->faceImage->loadPicture(s->textBuf, true);
        p->faceImage->setTag(tableTag::Face + p->paeIdx);
    }
    if (p->handButton) {
        p->handButton->loadNormal(s->textBuf, true);
        p->handButton->loadPressed(s->textBuf, true);
        p->handButton->setTag(tableTag::HandButton + p->paeIdx);
    }
    // The shared buffer is overwritten here, so the face and hand pictures must be loaded before
    // this point.
    std::snprintf(s->textBuf, sizeof s->textBuf, "h_p%d.png", p->paeNum);
    if (p->pileImage) {
        p->pileImage->loadPicture(s->textBuf, true);
        p->pileImage->setTag(tableTag::Pile + p->paeIdx);
    }
    // Marks only once the mission has been shown: earlier they would give it away, and the
    // mission panel adds them itself when it appears.
    if (isViewMission && Static::isMissionPae(p->paeNum)) {
        addMark(p->handButton.get(), 1.0f);
        addMark(p->faceImage.get(), 1.0f);
        addMark(p->pileImage.get(), 0.5f);
    }
}

}  // namespace

// Swaps what the two positions hold, not the objects: paeIdx and the widgets stay put, and the
// card's number, month and pee value move together.
void Static::exchangePAE(int i, int j) {
    objPae* a = getPaeObj(i);
    objPae* b = getPaeObj(j);
    if (!a || !b) return;
    // Marks come off before the swap, while paeNum still tells which position carries them.
    // reload() puts them back at the card's new position.
    if (MISSNUM_1 != 0) {
        if (isMissionPae(a->paeNum)) clearMarks(a);
        if (isMissionPae(b->paeNum)) clearMarks(b);
    }
    std::swap(a->paeNum, b->paeNum);
    std::swap(a->month, b->month);
    std::swap(a->peeValue, b->peeValue);
    Static* s = getInstance();
    reload(s, a);
    // When i equals j a second reload would add a second set of marks to the same widgets.
    if (b != a) reload(s, b);
}

// Searches from pos onward and swaps the first match into pos, leaving earlier positions alone.
// With deck {1, 2, 44, 9, 30, 10}, pos 2 and months {3}, card 9 at index 3 trades places with 44.
// If nothing qualifies the deck is unchanged.
void Static::changeCentAryTo(int pos, const std::vector<int>& months, bool wantIn) {
    if (!centAry || pos < 0 || static_cast<std::size_t>(pos) >= centAry->size() || months.empty())
        return;
    for (std::size_t k = static_cast<std::size_t>(pos); k < centAry->size(); ++k) {
        const int m = (*centAry)[k]->month;
        const bool in = std::find(months.begin(), months.end(), m) != months.end();
        if (in != wantIn) continue;
        if (k != static_cast<std::size_t>(pos)) exchangePAE(static_cast<int>(k), pos);
        return;
    }
}

void Static::changeCentAry_GWANG(int pos) {
    changeCentAryTo(pos, getInstance()->gwangMonths, true);
}
void Static::changeCentAry_DPEE(int pos) {
    changeCentAryTo(pos, getInstance()->dblPeeMonths, true);
}
void Static::changeCentAry_PEE(int pos) {
    changeCentAryTo(pos, getInstance()->peeMonths, true);
}
void Static::changeCentAry_FIVE(int pos) {
    changeCentAryTo(pos, getInstance()->fiveMonths, true);
}
void Static::changeCentAry_TEN(int pos) {
    changeCentAryTo(pos, getInstance()->tenMonths, true);
}
void Static::changeCentAry_MISS(int pos) {
    changeCentAryTo(pos, getInstance()->missionMonths, true);
}
void Static::changeCentAry_NOTHING(int pos) {
    // The inverted search looks for a month absent from the floor, so the card turned up at pos
    // matches nothing there.
    changeCentAryTo(pos, getInstance()->floorMonths, false);
}

void Static::changeCentAry_ZZOK(int pos, int month) {
    if (!centAry || pos < 0) return;
    // A pos past the end needs no check of its own, as the loop then never runs.
    for (std::size_t k = static_cast<std::size_t>(pos); k < centAry->size(); ++k) {
        if ((*centAry)[k]->month != month) continue;
        if (k != static_cast<std::size_t>(pos)) exchangePAE(static_cast<int>(k), pos);
        return;
    }
}
