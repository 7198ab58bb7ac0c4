#pragma once
// A fixed deal for scenario tests: while set, every shuffle of the match lays out exactly these
// 50 card numbers as the deck order (allPaes / centAry) instead of shuffling, and the opponent's
// level deck arrangements (checkChangePaeFromLevel and the rigged kiss) are skipped unless a
// test turns them back on, so the table is exactly the one the test lays out.
//
// How the deck order is dealt (deck index = position in the 50 numbers):
//   0-3    floor places 0-3
//   4-8    hand slots 0-4 of the side dealt first: the opponent when the user leads
//          (firstPlayer 0), the user when the opponent leads
//   9-13   hand slots 0-4 of the leader
//   14-17  floor places 4-7
//   18-22  hand slots 5-9 of the side dealt first
//   23-27  hand slots 5-9 of the leader
//   28-49  the deck; 28 is turned up first (and replaces the first bonus card dealt to the
//          floor, if any)
// Floor places on screen: 0 (320,150) 1 (540,326) 2 (320,326) 3 (540,150) 4 (200,150)
// 5 (660,326) 6 (200,326) 7 (660,150) (y from the top). After the deal, floor cards of one
// month gather on the earliest place of that month and four of a month go to the leader.
#include <vector>

// Throws std::invalid_argument unless cards50 holds every card 1..50 exactly once.
void setFixedDeal(const std::vector<int>& cards50);
void clearFixedDeal();
bool hasFixedDeal();
const std::vector<int>& fixedDeal();

// With a fixed deal the level arrangements are off; a test of them turns them on.
void setFixedDealArrangements(bool on);
// What checkChangePaeFromLevel consults: true without a fixed deal.
bool levelArrangementsEnabled();

// Who leads the rounds dealt from the fixed deal: 0 the user, 1 the opponent, -1 (default) the
// match decides as usual.
void setFixedLeader(int side);
int fixedLeader();

// The 50 numbers for a table described by its parts: floor (places 0-7, up to 8 cards), both
// hands (slots 0-9, up to 10 cards each) and the top of the deck (turned up in this order).
// Places left open are filled with the unused cards in ascending order, the deck's end last.
// leader says which hand is dealt second (see above): pass the same leader to setFixedLeader,
// or use the FixedDealScope that takes the parts. Throws std::invalid_argument when a card
// is out of range, used twice or a part is too long.
std::vector<int> composeDeal(const std::vector<int>& floor, const std::vector<int>& myHand,
                             const std::vector<int>& othHand, const std::vector<int>& deckTop,
                             int leader = 0);

// Sets and clears a fixed deal (and leader, and arrangements) for one scope.
struct FixedDealScope {
    explicit FixedDealScope(const std::vector<int>& cards50, int leader = -1) {
        setFixedDeal(cards50);
        setFixedLeader(leader);
    }
    // The table by its parts, dealt with `leader` leading (composeDeal with the same leader).
    FixedDealScope(const std::vector<int>& floor, const std::vector<int>& myHand,
                   const std::vector<int>& othHand, const std::vector<int>& deckTop, int leader = 0)
        : FixedDealScope(composeDeal(floor, myHand, othHand, deckTop, leader), leader) {}
    ~FixedDealScope() { clearFixedDeal(); }
    FixedDealScope(const FixedDealScope&) = delete;
    FixedDealScope& operator=(const FixedDealScope&) = delete;
};
