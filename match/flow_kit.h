#pragma once
// Small helpers shared by the turn-flow files (turn_flow.cpp, hands.cpp, end_of_turn.cpp).
#include <string>

#include "engine/widgets.h"
#include "match/slot_layout.h"
#include "rules/records.h"
#include "rules/round_turn.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"

namespace flowkit {

// Sound names past the short-string size, made once rather than on every play.
inline const std::string kFxPlayer = "fx/fx_player.mp3";

using roundTurn::kEmptyCard;  // card number and deck index of an empty hand slot

inline Static& rules() {
    return *Static::getInstance();
}

// Hand order: by card number, an empty slot last whatever its fields say.
inline int sortKey(const objPos* s) {
    return s->isUsed ? s->paeNum1 : kEmptyCard;
}

// Stable insertion sort in place (no allocation; a hand has ten slots).
inline void sortHand(PosArray& hand) {
    for (std::size_t i = 1; i < hand.size(); ++i) {
        objPos* p = hand[i];
        std::size_t j = i;
        while (j > 0 && sortKey(hand[j - 1]) > sortKey(p)) --j;
        if (j == i) continue;
        hand.move(i, j);
    }
}

inline void emptySlot(objPos* s) {
    roundTurn::emptyHandSlot(*s);
}

inline void fillSlot(objPos* s, const objPae* p) {
    roundTurn::fillSlot(*s, p->paeIdx, p->paeNum, p->month);
}

inline eng::Vec2 screenOf(const objPos* s, float dx = 0, float dy = 0) {
    const slotLayout::Place p = slotLayout::placeOf(s);
    return {p.x + dx, 640 - (p.y + dy)};
}

inline void playVoice(const std::string& base) {
    // One buffer for every voice name: it keeps its capacity, so a play builds no new string.
    static std::string name;
    name.assign(base).append(gWho == 1 ? "_m.mp3" : "_w.mp3");
    Sound::playEffect(name);
}

inline void setShown(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

inline void block(eng::Panel* p, bool on) {
    if (!p) return;
    p->setVisible(on);
    p->setTouchEnabled(on);
}

inline void removeHandIcons(eng::Button* b) {
    if (!b) return;
    b->removeChildByTag(1);
    b->removeChildByTag(2);
}

}  // namespace flowkit
