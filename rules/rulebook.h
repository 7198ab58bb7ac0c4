#pragma once
// The rules a round is judged by, each in one place: the multiplier's steps (the baks among
// them), when a Go/Stop decision is due, and the ways a round is over. Pure functions of tallies
// and counts, so the score, the table's bak marks, the end of a turn, the settlement and the
// dialogs' explanation ask the same question and get the same answer.
#include "rules/records.h"

namespace rulebook {

inline constexpr int kGoStopPoints = 7;    // points from which a Go/Stop decision is due
inline constexpr int kPlaysPerRound = 10;  // hand cards each side plays in a round
inline constexpr int kPpukToWin = 3;       // stuck piles that win a round at once
// A chongtong or a third stuck pile wins this many points, multiplied by the carry-over alone;
// a stuck pile on the first play is paid the same points, without the carry-over.
inline constexpr int kInstantWinPoints = 5;
inline constexpr int kFirstPpukPoints = 5;
inline constexpr int kNineMonthPeePoints = 8;  // pee points from which the nine-month may count

// --- Points of a tally ----------------------------------------------------------------------
inline constexpr int kPeeFrom = 10;     // pee points from which pee score, one point each past 9
inline constexpr int kRibbonsFrom = 5;  // ribbons from which they score, one point each past 4
inline constexpr int kAnimalsFrom = 5;  // animals likewise
inline constexpr int kGwangFrom = 3;    // brights from which they score
inline constexpr int kThreeGwangPoints = 3;
inline constexpr int kThreeGwangRainPoints = 2;  // three brights, one of them the rain bright
inline constexpr int kFourGwangPoints = 4;
inline constexpr int kFiveGwangPoints = 15;
inline constexpr int kGodoriPoints = 5;     // the three birds
inline constexpr int kRibbonSetPoints = 3;  // each of the red, blue and grass ribbon sets
inline constexpr int kSetSize = 3;          // cards of godori and of each ribbon set

// A tally's points item by item (0 where an item does not score): the score sums them and the
// result dialogs list them.
struct Points {
    int gwang = 0, animals = 0, ribbons = 0, pee = 0;
    int godori = 0, hongdan = 0, chungdan = 0, chodan = 0;
    int total() const {
        return gwang + animals + ribbons + pee + godori + hongdan + chungdan + chodan;
    }
};
Points pointsOf(const RoundTally& t);

// --- What the multiplier asks of the winner and the loser ------------------------------------
inline constexpr int kPeeBakLoserBelow = 8;  // a winner scoring pee, a loser below this
inline constexpr int kMungBakAnimals = 7;    // a winner's animals, a loser below kAnimalsFrom
inline constexpr int kGoDoublesFrom = 3;     // from this Go on, each Go doubles
inline constexpr int kFiveGwangAlone = 5;    // five brights multiply by this when nothing else does

// --- Baks: penalties of the loser that double the winner's points -------------------------
bool peeBak(const RoundTally& winner, const RoundTally& loser);
bool mungBak(const RoundTally& winner, const RoundTally& loser);
bool gwangBak(const RoundTally& winner, const RoundTally& loser);
bool goBak(int loserGo);  // the loser had called Go

// The mission's multiplier applies to this winner: the mission was shown and won by them, or
// it was a mission without a card (MISSNUM_1 0). `condition` is MISS_CONDISION.
bool missionPays(bool shown, int condition, int missionCard, int winner);

// A won round's multiplier, step by step.
struct Baesu {
    int shakes = 0;   // the winner's shakes and bombs (never negative)
    int bombs = 0;    // ... of which bombs (0..shakes)
    int goSteps = 0;  // one per Go past the second
    bool peeBak = false, mungBak = false, gwangBak = false, goBak = false;
    bool fiveGwang = false;  // five brights double, or make five alone
    bool mission = false;    // the mission's multiplier applies
    int missionTimes = 0;    // ... and is this (never negative)
    int millgi = 0;          // the carried-over multiplier, when 2 or more, else 0
    int total = 0;           // the multiplier; 0 when no step applies
};
// Besides both tallies.
struct BaesuInput {
    int winnerGo = 0, loserGo = 0;
    int shakes = 0;
    int bombs = 0;  // of the shakes, how many were bombs
    bool missionPays = false;
    int missionTimes = 0;
    int millgi = 0;
};
Baesu baesu(const RoundTally& win, const RoundTally& lose, const BaesuInput& in);

// --- Carry-over (millgi): a won round's money forfeited for a doubled multiplier -----------
inline constexpr int kMaxMillgi = 16;  // 1, 2, 4, 8, 16: no carry-over past this
bool canCarryOver(int millgi);
int carriedOver(int millgi);  // the doubled multiplier, held at kMaxMillgi

// --- A hand card played -------------------------------------------------------------------
// What a played card of a month leads to: with no floor pile of its month it goes to an empty
// place, or (three of the month in hand) the shake question comes first; onto a pile of its
// month it goes alone, or with three in hand as a bomb.
enum class PlayKind { ToEmpty, ShakeAsked, OntoPile, Bomb };
PlayKind playKind(bool floorHasMonth, int sameMonthInHand);

// --- Go or Stop ---------------------------------------------------------------------------
// Due at kGoStopPoints or more; after a Go, only above the points of the last Go.
bool goStopDue(int points, int goCount, int lastGoScore);

// The nine-month animal may be counted as a double pee (the user is asked, the opponent moves it).
bool nineMonthOffered(int peePoints);

// --- Ways a round is over -----------------------------------------------------------------
enum class EndWay { Stop, Chongtong, ThreePpuk, LastCard, HandsEmpty };
const char* endWayName(EndWay w);  // the transcript's "why": "stop", "three_ppuk", ...

// A side's stuck piles win the round.
bool thirdPpuk(int ppuk);
// The side a third stuck pile wins for (the opponent's counted first), -1 while neither has.
int threePpukWinner(int ppukMine, int ppukAi);
// A due decision on the mover's last play ends the round for them instead of asking.
bool lastCardWins(int plays);
// Both hands played out: the higher score wins, a tie goes to the user; -1 while cards remain.
int handsEmptyWinner(int myPlays, int aiPlays, int myPoints, int aiPoints);
// Why a round the winner took ended, from what is known once it is over.
EndWay endWayOf(bool stopCalled, int winnerPpuk, int winnerPoints, int winnerGo,
                int winnerLastGoScore);

}  // namespace rulebook
