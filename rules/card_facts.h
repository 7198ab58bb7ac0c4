#pragma once
// What the round's hot path and the opponent's valuation ask of a card number, in one look-up
// instead of the catalogue's range checks. Index 0 answers for every number outside 1..50 (it
// reads as the catalogue reads such a number: a pee of no month that counts nothing).
#include <array>
#include <cstdint>

#include "rules/static.h"
#include "state/round_state.h"

struct CardFacts {
    uint8_t kind = Static::KIND_PEE;
    uint8_t month = 0;
    uint8_t gain = 1;       // the opponent's pee count for its pee bonus (card 33 an animal there)
    uint8_t worthSlot = 3;  // the opponent's worth column: 0 bright, 1 animal, 2 ribbon, 3 pee
                            // (and card 33), 4 card 50
    uint8_t set = 0;        // ribbon set: 1 chodan, 2 chungdan, 3 hongdan
    bool godori = false;    // a bird: worth one more than another animal to the opponent
    bool bonus = false;
    uint8_t peeValue = 0;  // what it adds to a pee pile's count
};

namespace cardFacts {

inline int peeGainOf(int kind) {
    switch (kind) {
        case Static::KIND_PEE:
            return 1;
        case Static::KIND_DBLPEE:
            return 2;
        default:
            return 0;  // card 33 is an animal here, card 50 counts nothing
    }
}

using Table = std::array<CardFacts, 51>;

// The table of cards 1..50. A file that reads it in a hot loop keeps its own copy, made as the
// program starts: the loops then keep what they read of it in registers across their stores (one
// table shared by both files measured slower).
inline Table build() {
    static_assert(sizeof(CardFacts) == 8, "eight bytes: an entry is one scaled load away");
    Table t{};
    for (int c = 1; c <= 50; ++c) {
        CardFacts& f = t[c];
        f.kind = static_cast<uint8_t>(Static::findPaeKind(c));
        f.month = static_cast<uint8_t>(Static::getMonthOfPae(c));
        f.peeValue = static_cast<uint8_t>(Static::getOneValue(c));
        f.gain = static_cast<uint8_t>(peeGainOf(f.kind));
        f.godori = Static::isGodori(c);
        f.bonus = Static::isBonusPae(c);
        f.set = Static::isChodan(c) ? 1 : Static::isChungdan(c) ? 2 : Static::isHongdan(c) ? 3 : 0;
        if (c == 50)
            f.worthSlot = 4;
        else if (f.kind == Static::KIND_GWANG)
            f.worthSlot = 0;
        else if (f.kind == Static::KIND_TEN && c != 33)  // the nine-month animal is a pee here
            f.worthSlot = 1;
        else if (f.kind == Static::KIND_FIVE)
            f.worthSlot = 2;
        else
            f.worthSlot = 3;  // single and double pees, and card 33
    }
    return t;
}

inline const CardFacts& of(const Table& t, int card) {
    return t[card >= 1 && card <= 50 ? card : 0];
}

}  // namespace cardFacts
