#pragma once
// Process-wide state shared between scenes, grouped by the owner of its meaning.
#include <cstdint>
#include <string>

#include "util/record_list.h"

class objPae;
class objAI;

// --- Saved state (mirrored in the store) ---
extern int64_t GUM_MY;  // the user's money
extern int64_t CH1_GUM, CH2_GUM, CH3_GUM, CH4_GUM, CH5_GUM, CH6_GUM, CH7_GUM, CH8_GUM,
    CH9_GUM;  // money of opponents 1 to 9
extern int CH1_PSN, CH2_PSN, CH3_PSN, CH4_PSN, CH5_PSN, CH6_PSN, CH7_PSN, CH8_PSN,
    CH9_PSN;              // bankruptcies of opponents 1 to 9
extern int JUM_GUMEK;     // stake: money per score point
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
extern int PC_LEVEL;    // current opponent 1..9
extern int CHAR_LEVEL;  // deal profile row of this round
extern int PC_KIND;     // opponent temperament 0..2
extern int PC_CHANGE;   // percent chance of a random deal profile
extern int PER_Gwang, PER_DblPee, PER_Miss, PER_Pee, PER_Five, PER_Ten, PER_Not, PER_Zzok;
extern int64_t GUM_AI;  // the current opponent's money during a match

// --- Match ---
extern int WHO_WIN;                       // winner of the last round, -1 none
extern int MILLGI;                        // carried-over multiplier
extern int JUM_My, JUM_Ai;                // score points
extern int GO_My, GO_Ai;                  // Go calls
extern int HUN_My, HUN_Ai;                // shakes and bombs
extern int BOMB_My, BOMB_Ai;              // of those, the bombs (for the score line)
extern int PPUK_My, PPUK_Ai;              // stuck piles made
extern int OPEN_MINE[13], OPEN_OTHE[13];  // cards of each month visible to each side
extern bool isINGAME;                     // true while the match scene exists
extern bool isExit;                       // the quit dialog is open
extern RecordList<objPae>* centAry;       // the 50 cards of the round in deck order
extern RecordList<objAI>* aiAry;          // the opponent's candidate moves
extern int allPaes[50];                   // shuffle buffer of card numbers

// --- Missions ---
extern int MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4;
extern int MISS_CONDISION;
extern int MissBaeNum;
extern bool isViewMission;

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
