#pragma once
// Process-wide state shared between scenes, grouped by the owner of its meaning.
#include <cstdint>
#include <string>

#include "state/table_round.h"
#include "util/record_list.h"

class objPae;
class objAI;

// --- Saved state (mirrored in the store) ---
extern int64_t GUM_MY;  // the user's money
extern int64_t CH1_GUM, CH2_GUM, CH3_GUM, CH4_GUM, CH5_GUM, CH6_GUM, CH7_GUM, CH8_GUM,
    CH9_GUM;  // money of opponents 1 to 9
extern int CH1_PSN, CH2_PSN, CH3_PSN, CH4_PSN, CH5_PSN, CH6_PSN, CH7_PSN, CH8_PSN,
    CH9_PSN;  // bankruptcies of opponents 1 to 9
// The stake, money per score point: the table's round's, kept across its rounds and tables.
inline constinit int& JUM_GUMEK = tableRound().stake;
extern int GBACKVIEW;     // stock of the next-deck-card peek item
extern int GOTHVIEW;      // stock of the opponent-hand peek item
extern int64_t CTIME;     // when the money video was last granted (s since 1970)
extern int64_t DTIME;     // when the item video was last granted
extern int TIME_24;       // seconds between two money videos
extern int TIME_D;        // seconds between two item videos
extern int gProlog;       // 1 once the prologue has been seen
extern int gSound;        // 1 sound on
extern int gSpeed;        // game speed switch
extern int gWho;          // announcer voice: 1 "_m", 0 "_w"
extern int gPan;          // table background 0..2
extern int GPAN2, GPAN3;  // table backgrounds 2 and 3 available
extern int GO_PYENGA;     // the rating prompt has been answered

// --- Start-up ---
extern int gINI;  // shared resources loaded once per process

// --- Opponent choice ---
extern int PC_LEVEL;                                        // current opponent 1..9
inline constinit int& CHAR_LEVEL = tableRound().charLevel;  // deal profile row of this round
extern int PC_KIND;                                         // opponent temperament 0..2
extern int PC_CHANGE;  // percent chance of a random deal profile
extern int PER_Gwang, PER_DblPee, PER_Miss, PER_Pee, PER_Five, PER_Ten, PER_Not, PER_Zzok;
extern int64_t GUM_AI;  // the current opponent's money during a match

// --- Match ---
// The round's names are fields of the table's round (state/table_round.h), not copies.
inline constinit int& WHO_WIN = tableRound().winner;  // winner of the last round, -1 none
inline constinit int& MILLGI = tableRound().millgi;   // carried-over multiplier
// Score points, Go calls, shakes and bombs, of those the bombs (for the score line), stuck piles.
inline constinit int &JUM_My = tableRound().sides[0].points, &JUM_Ai = tableRound().sides[1].points;
inline constinit int &GO_My = tableRound().sides[0].go, &GO_Ai = tableRound().sides[1].go;
inline constinit int &HUN_My = tableRound().sides[0].shakes, &HUN_Ai = tableRound().sides[1].shakes;
inline constinit int &BOMB_My = tableRound().sides[0].bombs, &BOMB_Ai = tableRound().sides[1].bombs;
inline constinit int &PPUK_My = tableRound().sides[0].ppuk, &PPUK_Ai = tableRound().sides[1].ppuk;
// Cards of each month visible to each side.
inline constinit int (&OPEN_MINE)[13] = tableRound().sides[0].open;
inline constinit int (&OPEN_OTHE)[13] = tableRound().sides[1].open;
extern bool isINGAME;  // true while the match scene exists
extern bool isExit;    // the quit dialog is open
// The 50 cards of the round in deck order; their numbers are written with the table's round's
// deck (Static::setDeckCard), never on their own.
extern RecordList<objPae>* centAry;
extern RecordList<objAI>* aiAry;  // the opponent's candidate moves
extern int allPaes[50];           // the shuffle's scratch; zero once the deck holds the cards

// --- Missions ---
// The round's mission: its cards, its outcome, its multiplier, shown to both sides.
inline constinit int &MISSNUM_1 = tableRound().mission.cards[0],
                     &MISSNUM_2 = tableRound().mission.cards[1],
                     &MISSNUM_3 = tableRound().mission.cards[2],
                     &MISSNUM_4 = tableRound().mission.cards[3];
inline constinit int& MISS_CONDISION = tableRound().mission.condition;
inline constinit int& MissBaeNum = tableRound().mission.multiplier;
inline constinit bool& isViewMission = tableRound().mission.shown;

// --- Rating prompt ---
extern std::string GO_URL;  // store page of the app (a build setting)

// --- Added by this project next to the specified globals ---

// Start values of money and stake, and the opponents' starting and refill money (index n - 1).
inline constexpr int64_t kUserStartGum = 50000;
inline constexpr int kStartStake = 100;
extern const int64_t kCharStartGum[9];
extern const int64_t kCharRefillGum[9];

// Puts every global above back to its start value, as in a new process.
void resetGlobalsToStart();

// Money of opponent n (1..9) by reference, for code that walks all nine; null otherwise.
int64_t* charGumSlot(int n);
int* charPasanSlot(int n);
