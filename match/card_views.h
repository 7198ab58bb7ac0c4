#pragma once
// What the table draws for each card of the round, by deck index: the pictures and the button of
// the position. They stay with the position when the deck exchanges cards; the card's data is
// the objPae of the same deck index in centAry.
#include <vector>

#include "engine/ref.h"
#include "engine/widgets.h"
#include "rules/records.h"

struct CardView {
    eng::Ptr<eng::ImageView> backImage;    // face down
    eng::Ptr<eng::ImageView> faceImage;    // face up on the floor
    eng::Ptr<eng::ImageView> pileImage;    // in a capture pile
    eng::Ptr<eng::ImageView> miniImage;    // small back in the opponent's hand
    eng::Ptr<eng::ImageView> shadowImage;  // drop shadow
    eng::Ptr<eng::Button> handButton;      // touchable card in the user's hand
    eng::Ptr<eng::Button> tokenButton;     // bomb place-holder, unset for ordinary cards
};

// The views of the round on the table (the match's, or a test's), or null. useCardViews also
// makes the table draw what the rules rearrange (Static::cardLayout).
extern std::vector<CardView>* paeViews;
void useCardViews(std::vector<CardView>* views);

// The view of the card at deck index i; a view without widgets when the table has none.
CardView* paeView(int paeIdx);
inline CardView* paeView(const objPae* p) {
    return paeView(p ? p->paeIdx : -1);
}
