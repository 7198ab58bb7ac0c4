#pragma once
// The rules engine: whose turn it is, both players' tallies, the months on the floor by kind,
// and every rule the match and the computer opponent ask about. One instance for the process.
//
// Operations are static members working on the one instance, so `Static::arrangeBadak(b)` and
// `Static::getInstance()->arrangeBadak(b)` mean the same. Slot arrays belong to the match; every
// operation accepts a missing (null) array.
#include <cstdint>
#include <vector>

#include "rules/ai_view.h"
#include "rules/card_layout.h"
#include "rules/records.h"
#include "rules/rulebook.h"
#include "state/table_round.h"
#include "util/singleton.h"

using PosArray = RecordList<objPos>;
using AiArray = RecordList<objAI>;

// The move the opponent hands over.
struct AiMove {
    enum Kind { None, Click, Poktan };
    Kind kind = None;
    int paeIdx = -1;
    bool operator==(const AiMove&) const = default;
};

class Static : public Singleton<Static> {
  public:
    Static();
    ~Static();

    char textBuf[100] = {};  // scratch for picture names
    // The round's parts are the table's round (state/table_round.h).
    int& whoseTurn = tableRound().whoseTurn;                 // 0 the user moves, 1 the opponent
    objJumsu* const myJumsu = &tableRound().sides[0].tally;  // the user's tally
    objJumsu* const aiJumsu = &tableRound().sides[1].tally;  // the opponent's
    // Months of the floor cards by kind, one entry per card, in floor-slot order.
    std::vector<int> gwangMonths, dblPeeMonths, peeMonths, fiveMonths, tenMonths, floorMonths,
        missionMonths;
    bool aiActive = true;
    // The table that draws what the rules rearrange; null when no table shows the round.
    CardLayout* cardLayout = nullptr;

    // Kind codes.
    static constexpr int KIND_GWANG = 50, KIND_TEN = 10, KIND_FIVE = 5, KIND_PEE = 1,
                         KIND_DBLPEE = 2, KIND_TRIPLE = 3;

    // --- Catalogue ---
    // The card look-ups are asked for every card weighed and every capture: inline below.
    static int findPaeKind(int card);
    static int getOneValue(int card);
    static bool isBonusPae(int card);
    static int getStartZZakNum(int card);
    static int getStartPnumFromZakNum(int month);
    static objPae* getPaeObjFromPaeNum(int card);
    static objPae* getPaeObj(int paeIdx);  // centAry entry, null when out of range

    // --- Floor ---
    static int arrangeBadak(PosArray* floor);
    static int arrangeBadakCount(PosArray* floor);
    static void clearBadakPae(PosArray* floor, int paeIdx);

    // --- Capture piles (isAi 0 the user's, 1 the opponent's) ---
    static void arrangeGWANG(PosArray* pile, int isAi);
    static void arrangeFive(PosArray* pile, int isAi);
    static void arrangeTEN(PosArray* pile, int isAi);
    static int arrangeOne(PosArray* pile, int isAi);
    static void clearAllPaes(PosArray* array);

    // --- Lookups ---
    static int checkBadakIdx(int month, PosArray* array);
    static int checkBadak_EmptyIDX(PosArray* array);
    static int checkBadakIdxFromPaeIdx(int paeIdx, PosArray* array);
    static int getIndexMyAry(PosArray* array, int paeIdx);
    static int getFindNinePae(PosArray* array);
    static int getCountSamePae(PosArray* array, int month);
    static int getSameIdx(PosArray* array, int card, int except);

    // --- Deck changes (positions are indices into centAry) ---
    // The one writer of which card lies at a deck index: the table's round's deck, and the card
    // record of that index (its number, month and pee value) from it.
    static void setDeckCard(objPae* p, int card);
    static void exchangePAE(int i, int j);
    static void changeCentAry_GWANG(int pos);
    static void changeCentAry_DPEE(int pos);
    static void changeCentAry_PEE(int pos);
    static void changeCentAry_FIVE(int pos);
    static void changeCentAry_TEN(int pos);
    static void changeCentAry_MISS(int pos);
    static void changeCentAry_NOTHING(int pos);
    static void changeCentAry_ZZOK(int pos, int month);
    static void clearVecIDX();

    // --- Score ---
    static int getBaesu(int isAi);
    // getBaesu's steps for this winner, read from the round's state (see rules/rulebook.h).
    static rulebook::Baesu getBaesuSteps(int isAi);
    static bool checkChongTong(PosArray* array, int month);
    static int getJum_Gumek();

    // --- Computer opponent ---
    // Each decision reads only the view it is given (rules/ai_view.h); the forms without one
    // decide for the opponent at the table (AiView::opponent()).
    static int AI_getGibonJumsu(int card);
    static int AI_getComputeJumsu(int card, int floorCard);
    static int AI_getComputeJumsu(int card);
    static void checkBadakToAI(PosArray* floor, objAI* cand);
    static void AI_checkAiOutJumsu(objAI* cand);
    static int checkGoStopAI(int aiPlayCount);
    static int AI_getGibonJumsu(const AiView& v, int card);
    static int AI_getComputeJumsu(const AiView& v, int card, int floorCard);
    static int AI_getComputeJumsu(const AiView& v, int card);
    static void checkBadakToAI(const AiView& v, PosArray* floor, objAI* cand);
    static void AI_checkAiOutJumsu(const AiView& v, objAI* cand);
    static int checkGoStopAI(const AiView& v, int playCount);

    // ---------------------------------------------------------------------------------------
    // Added by this project next to the specified operations.
    // ---------------------------------------------------------------------------------------
    static int getMonthOfPae(int card);  // 1..12, 0 for bonus cards and non-cards
    static bool isGodori(int card);
    static bool isHongdan(int card);
    static bool isChungdan(int card);
    static bool isChodan(int card);
    // The round's mission names this card (MISSNUM_1 set).
    static bool isMissionPae(int card);
    // A mission is open: shown and undecided.
    static bool isMissionOpen();
    static int getJumsu(const RoundTally& t);  // points of a tally
    static int getJumsu(int isAi);
    // (points + Go) x max(baesu, 1), saturated to the int range (never negative).
    static int getShownScore(int points, int goCount, int baesu);
    // (points + Go) x max(baesu, 1) x stake in 64 bits, saturated at INT64_MAX; negative inputs
    // count as 0, so a settlement can never overflow into a wrong or negative amount.
    static int64_t getRoundMoney(int points, int goCount, int baesu, int64_t stake);
    // A chongtong's or a third stuck pile's money: five points at the stake, x MILLGI only.
    static int64_t getInstantWinMoney();
    static int AI_weight(int k);           // column k of the opponent's char.dat row
    static int AI_getKindBonus(int card);  // from the opponent's tally
    static int AI_getPeeGain(int card);    // pee value counted for the pee bonus
    static int AI_getPeeBonus(int v);
    static int AI_weight(const AiView& v, int k);           // column k of the view's char.dat row
    static int AI_getKindBonus(const AiView& v, int card);  // from the deciding side's tally
    static int AI_getPeeBonus(const AiView& v, int gain);
    // A new candidate for an occupied hand slot; the caller owns it (or hands it to a list).
    static objAI* AI_makeCandidate(const objPos* slot, PosArray* floor);
    static objAI* AI_makeCandidate(const AiView& v, const objPos* slot, PosArray* floor);
    // Empties ary and appends a candidate for every occupied slot of the hand, in hand order.
    static void AI_buildCandidates(PosArray* hand, PosArray* floor, AiArray* ary);
    static void AI_buildCandidates(const AiView& v, PosArray* hand, PosArray* floor, AiArray* ary);
    // The same from a round's hand slots and floor places into a plain array; returns the count.
    // firstPlaces (by month, -1 none), when given, names the first floor place of each month as
    // the floor stands, so the floor is not scanned.
    static int AI_buildCandidates(const AiView& v, const RoundSlot* hand, const RoundSlot* floor,
                                  objAI out[kHandSlots], const int8_t* firstPlaces = nullptr);
    static AiMove AI_chooseMove(const AiArray* ary);
    static AiMove AI_chooseMove(const objAI* cands, int n);
    // 1 when the second of two floor cards is taken, else 0 (ties keep the first).
    static int AI_selectOneOfTwo(int firstCard, int secondCard);
    static int AI_selectOneOfTwo(const AiView& v, int firstCard, int secondCard);
    static objJumsu& tally(int isAi);

  private:
    // Kind code of cards 1..50 (index 0 unused).
    // clang-format off
    static constexpr int kKind_[51] = {
        1,
        50, 5,  1,  1,   // 1  January
        10, 5,  1,  1,   // 2  February
        50, 5,  1,  1,   // 3  March
        10, 5,  1,  1,   // 4  April
        10, 5,  1,  1,   // 5  May
        10, 5,  1,  1,   // 6  June
        10, 5,  1,  1,   // 7  July
        50, 10, 1,  1,   // 8  August
        10, 5,  1,  1,   // 9  September
        10, 5,  1,  1,   // 10 October
        50, 2,  1,  1,   // 11 November
        50, 10, 5,  2,   // 12 December
        2,  3,           // bonus cards
    };
    // clang-format on
    static void changeCentAryTo(int pos, const std::vector<int>& months, bool wantIn);
};

inline int Static::findPaeKind(int card) {
    if (card < 1 || card > 50) return KIND_PEE;
    return kKind_[card];
}

inline int Static::getOneValue(int card) {
    if (card < 3 || card > 50) return 0;
    if (card == 33 || card == 42 || card == 48 || card == 49) return 2;
    if (card == 50) return 3;
    return kKind_[card] == KIND_PEE ? 1 : 0;
}

inline bool Static::isBonusPae(int card) {
    return card == 49 || card == 50;
}

inline int Static::getMonthOfPae(int card) {
    if (card < 1 || card > 48) return 0;
    return (card - 1) / 4 + 1;
}

inline bool Static::isGodori(int card) {
    return card == 5 || card == 13 || card == 30;
}
inline bool Static::isHongdan(int card) {
    return card == 2 || card == 6 || card == 10;
}
inline bool Static::isChungdan(int card) {
    return card == 22 || card == 34 || card == 38;
}
inline bool Static::isChodan(int card) {
    return card == 14 || card == 18 || card == 26;
}
