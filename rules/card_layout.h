#pragma once
// What the table draws when the rules rearrange cards. The match installs its table here
// (Static::setCardLayout); without one, as in a round played without a screen, the rules keep
// their records only.
#include "rules/records.h"

class CardLayout {
  public:
    enum Pile { Gwang, Ten, Five, Pee };

    virtual ~CardLayout() = default;
    // A floor pile after its gaps were closed: firstMoved / secondMoved say which of its first
    // two cards came down from a later place.
    virtual void floorPileLaidOut(const objPos& slot, bool firstMoved, bool secondMoved) = 0;
    // A capture pile was counted. For the animal and pee rows every slot has its new slotNo
    // (occupied ones first) and the pile is still in its old order.
    virtual void pileLaidOut(Pile pile, int isAi, RecordList<objPos>& slots) = 0;
    // The cards at deck positions i and j were exchanged (i may equal j).
    virtual void cardsExchanged(int i, int j) = 0;
};
