#pragma once
// How the opponent driver and the dialog layer report back into the match scene.

#include "rules/result_codes.h"

namespace settlement {
struct Outcome;
}

class CallerGame {
  public:
    virtual ~CallerGame() = default;
    virtual void callSetOtherClick(int deckIdx) = 0;   // the opponent plays this hand card
    virtual void callSetOtherPoktan(int deckIdx) = 0;  // the opponent plays a bomb place-holder
    virtual void callSetFromTestLay() = 0;             // the opponent-hand view was closed
    virtual void callSetHundle(int deckIdx, bool shake) = 0;
    virtual void callSetOneOfTwoPae(int deckIdx) = 0;
    virtual void callSetHundleAI(int deckIdx) = 0;
    virtual void callSetNineToDoublePee(bool asPee) = 0;
    virtual void callSetOkBtn(int code) = 0;  // a dialog closed with a result code
    virtual void callChangeInfo() = 0;        // money changed: redraw both panels
    // Money moved outside a round's settlement (why: "opponent_refill", "first_ppuk"): the match
    // tells its observer.
    virtual void callMoneyMoved(const char* why) = 0;
    // A settlement has been applied to the money and is being saved: called inside the save's
    // batch, so whatever the match writes here reaches the save together with the money.
    virtual void callSettled(const settlement::Outcome&) {}
};
