// The card views of the round and the table's side of the rules' rearrangements.
#include "match/card_views.h"

#include <cstdio>

#include "match/slot_layout.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"

// Not owned: the vector must outlive its use here, until useCardViews is given another one or
// null.
std::vector<CardView>* paeViews = nullptr;

// Never returns null. An index outside the vector yields one shared blank view, emptied on each
// such call, so callers test the widget they need instead of the view.
CardView* paeView(int paeIdx) {
    if (paeViews && paeIdx >= 0 && static_cast<std::size_t>(paeIdx) < paeViews->size())
        return &(*paeViews)[static_cast<std::size_t>(paeIdx)];
    static CardView none;
    none = {};  // nobody keeps widgets here
    return &none;
}

namespace {

using slotLayout::kScreenH;
constexpr float kPileOffset = 17;  // each further card of a floor pile lies 17 right and 17 down

void showShadow(CardView* v) {
    if (!v->shadowImage) return;
    v->shadowImage->setVisible(true);
    v->shadowImage->setScale(0.8f);
}

// The card k places down the pile (0 = the first card).
void layOn(int paeIdx, const objPos& slot, int k) {
    CardView* v = paeView(paeIdx);
    if (v->faceImage) {
        // For k = 2 the offset is 34 and the z-order 3, above the pile's first card, which
        // floorPileLaidOut puts at 1.
        const float d = kPileOffset * static_cast<float>(k);
        const slotLayout::Place at = slotLayout::drawnAt(&slot, d);
        v->faceImage->setPosition(at.x, at.y);
        v->faceImage->setLocalZOrder(k + 1);
    }
    showShadow(v);
}

// Removes every child of these widgets, not only mission icons, so anything else hung on them is
// lost too.
void clearMarks(CardView* v) {
    if (v->handButton) v->handButton->removeAllChildren();
    if (v->faceImage) v->faceImage->removeAllChildren();
    if (v->pileImage) v->pileImage->removeAllChildren();
}

// Does not look for an icon already there: a second call stacks another one, so marks have to be
// cleared before a position is reloaded.
void addMark(eng::Node* on, float scale) {
    if (!on) return;
    auto* icon = eng::ImageView::create("mission_icon.png", true);
    icon->setAnchorPoint(0, 0);
    icon->setPosition(3, 3);
    icon->setScale(scale);
    on->addChild(icon);
}

// Redraws a position from the record it now holds. Pictures follow the card number, tags the deck
// index: card 12 at index 30 shows p12.png and h_p12.png, while its face keeps the tag Face + 30
// whatever card arrives.
void reload(const objPae* p) {
    CardView* v = paeView(p);
    char name[32];
    std::snprintf(name, sizeof name, "p%d.png", p->paeNum);
    if (v->faceImage) {
        v->faceImage->loadPicture(name, true);
        v->faceImage->setTag(tableTag::Face + p->paeIdx);
    }
    if (v->handButton) {
        v->handButton->loadNormal(name, true);
        v->handButton->loadPressed(name, true);
        v->handButton->setTag(tableTag::HandButton + p->paeIdx);
    }
    std::snprintf(name, sizeof name, "h_p%d.png", p->paeNum);
    if (v->pileImage) {
        v->pileImage->loadPicture(name, true);
        v->pileImage->setTag(tableTag::Pile + p->paeIdx);
    }
    // Marks only once the mission has been shown: earlier they would give it away, and the
    // mission panel adds them itself when it appears.
    if (isViewMission && Static::isMissionPae(p->paeNum)) {
        addMark(v->handButton.get(), 1.0f);
        addMark(v->faceImage.get(), 1.0f);
        addMark(v->pileImage.get(), 0.5f);
    }
}

// Holds no state of its own: it works from the slots and records it is given and from paeViews, so
// one instance serves every round.
class TableCards : public CardLayout {
  public:
    void floorPileLaidOut(const objPos& slot, bool firstMoved, bool secondMoved) override {
        // A card that came down a place goes to the pile's own place first.
        const slotLayout::Place at = slotLayout::drawnAt(&slot);
        // An unmoved card becomes -1 and is skipped. This must run before layOn below, which
        // shifts the second card from the pile's own place to its offset.
        for (int idx : {firstMoved ? slot.paeIdx1 : -1, secondMoved ? slot.paeIdx2 : -1}) {
            if (idx < 0) continue;
            CardView* v = paeView(idx);
            if (v->faceImage) v->faceImage->setPosition(at.x, at.y);
            if (v->shadowImage) v->shadowImage->setPosition(at.x, at.y);
        }
        if (slot.paeIdx1 >= 0) {
            CardView* first = paeView(slot.paeIdx1);
            // The shadow follows the face picture, not the slot's place, since a first card that
            // did not move stays where it is.
            if (first->shadowImage && first->faceImage)
                first->shadowImage->setPosition(first->faceImage->position());
            showShadow(first);
            if (first->faceImage) first->faceImage->setLocalZOrder(1);
        }
        // Each index has a fixed depth. With paeIdx3 open, a first bonus card still lies at offset
        // 51 with z-order 4.
        if (slot.paeIdx2 >= 0) layOn(slot.paeIdx2, slot, 1);
        if (slot.paeIdx3 >= 0) layOn(slot.paeIdx3, slot, 2);
        if (slot.bonusIdx1 >= 0) layOn(slot.bonusIdx1, slot, 3);
        if (slot.bonusIdx2 >= 0) layOn(slot.bonusIdx2, slot, 4);
    }

    void pileLaidOut(Pile pile, int isAi, RecordList<objPos>& slots) override {
        // Later cards lie over earlier ones.
        if (pile == Gwang || pile == Five) {
            // These two piles keep their positions; only the stacking order is set.
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (slots[i]->isUsed)
                    if (CardView* v = paeView(slots[i]->paeIdx1); v->pileImage)
                        v->pileImage->setLocalZOrder(static_cast<int>(i));
            return;
        }
        const slotLayout::Row row = slotLayout::pileRow(pile, isAi);
        float step = row.dx;
        // The spacing of this row depends on how many of its slots are in use, so they are counted
        // before any card is placed.
        if (pile == Pee) {
            int n = 0;
            for (const objPos* s : slots) n += s->isUsed ? 1 : 0;
            step = slotLayout::peeStep(n);
        }
        slotLayout::Places& places = slotLayout::places();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            objPos* s = slots[i];
            const float x = row.x0 + step * static_cast<float>(s->slotNo);
            // The position comes from slotNo, the stacking from the loop index: with x0 100 and
            // step 20, slot 3 lies at 160. The place is stored before the test for use, so open
            // slots get theirs as well.
            places.putX(s, x);
            if (!s->isUsed) continue;
            if (CardView* v = paeView(s->paeIdx1); v->pileImage) {
                v->pileImage->setPositionX(x);
                v->pileImage->setLocalZOrder(static_cast<int>(i));
            }
        }
    }

    // Expects the records to be exchanged already, since reload draws what they hold now. If
    // either record is missing, neither position is touched.
    void cardsExchanged(int i, int j) override {
        const objPae* a = Static::getPaeObj(i);
        const objPae* b = Static::getPaeObj(j);
        if (!a || !b) return;
        // The marks went with the cards: a position loses them when the card it had was one.
        if (MISSNUM_1 != 0) {
            // After the exchange b is the card that used to lie at i, so b tells whether position
            // i carries marks. Clearing comes before reload, which may add new ones. With i equal
            // to j the single position is cleared and reloaded once.
            if (Static::isMissionPae(b->paeNum)) clearMarks(paeView(i));
            if (i != j && Static::isMissionPae(a->paeNum)) clearMarks(paeView(j));
        }
        reload(a);
        if (i != j) reload(b);
    }
};

}  // namespace

void useCardViews(std::vector<CardView>* views) {
    // Static, so the pointer handed to the rules stays valid after this call returns. Passing null
    // detaches both the views and the layout.
    static TableCards table;
    paeViews = views;
    Static::getInstance()->cardLayout = views ? &table : nullptr;
}
