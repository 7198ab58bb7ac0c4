#pragma once
// The small records a match passes around: one card of the round, one slot, one player's tally,
// one candidate move of the opponent, one queued animation, one pee payment.
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/widgets.h"
#include "rules/round_state.h"

// One card of the round, one per deck position. The widgets belong to the position: a deck
// exchange swaps the card numbers and reloads the pictures, never the widgets.
class objPae : public eng::Ref {
  public:
    int paeIdx = -1;  // deck index, fixed for the object's life
    int paeNum = -1;  // card now at this position (1..50)
    int month = 0;    // 0 for a bonus card
    int peeValue = 0;

    eng::Ptr<eng::ImageView> backImage;    // face down
    eng::Ptr<eng::ImageView> faceImage;    // face up on the floor
    eng::Ptr<eng::ImageView> pileImage;    // in a capture pile
    eng::Ptr<eng::ImageView> miniImage;    // small back in the opponent's hand
    eng::Ptr<eng::ImageView> shadowImage;  // drop shadow
    eng::Ptr<eng::Button> handButton;      // touchable card in the user's hand
    eng::Ptr<eng::Button> tokenButton;     // bomb place-holder, unset for ordinary cards
};

// A hand slot, a floor pile or one place of a capture pile: the round's slot (card fields, see
// rules/round_state.h) with the place it is drawn at.
class objPos : public eng::Ref, public RoundSlot {
  public:
    float posX = 0, posY = 0;  // y from the top edge: drawn at 640 - posY

    // Empties the slot; keeps slotNo and the position.
    void reSetVal();
};

// Running tally of one player's captures (the fields are the round's tally).
class objJumsu : public eng::Ref, public RoundTally {};

// One candidate move of the opponent (a list of them is built every turn: recycled memory).
class objAI : public eng::Ref, public eng::Recycled {
  public:
    int paeNum = -1;
    int paeIdx = -1;
    int month = 0;
    bool isBombToken = false;
    int baseValue = 0;
    int matchCount = 0;
    bool isSafe = false;
    bool isBonus = false;
    int floorPae1 = -1, floorPae2 = -1;
    int takeValue1 = 0, takeValue2 = 0;
    int outValue = 9999;

    // Back to the values above: candidate lists are refilled every turn, not reallocated.
    void reset() {
        paeNum = paeIdx = -1;
        month = 0;
        isBombToken = false;
        baseValue = matchCount = 0;
        isSafe = isBonus = false;
        floorPae1 = floorPae2 = -1;
        takeValue1 = takeValue2 = 0;
        outValue = 9999;
    }
};

// One queued animation or effect; the type codes are per queue. Several are queued each turn,
// so their memory is recycled.
class objAni : public eng::Ref, public eng::Recycled {
  public:
    int type = -1;
    int paeIdx = -1;
    float delay = 0;
    float fromX = 0, fromY = 0;
    float toX = 0, toY = 0;
    int param = 0;
    bool fromFloor = false;
    std::string name;
    bool withEffect = false;
};

// The pees one player hands over in one payment; slot numbers are places in the giver's pile.
class onePees : public eng::Ref {
  public:
    int takenValue = 0;
    int missionSingle1 = -1, missionSingle2 = -1;
    int missionDouble = -1;
    int tripleBonus = -1;
    std::vector<int> singles;
    std::vector<int> doubles;

    void removeAll();
    // Gives back the overshoot when more than `wanted` was collected.
    void removePee(int wanted);
};
