#pragma once
// The round as one plain value: where each of the 50 cards lies, both sides' counts and flags,
// the mission, the stake and the choice the round waits for. No engine and no widgets: the
// table animates it, the simulator and the tests play it directly, and it copies as a whole.
//
// Cards are named by deck index (0..49, the position the shuffle gave them); `deck[i]` is the
// card number (1..50) now at index i, so a level arrangement that swaps two deck cards changes
// numbers, never indices. -1 is "no card" everywhere.
#include <cstdint>

inline constexpr int kRoundCards = 50;
inline constexpr int kFloorPlaces = 12;
inline constexpr int kHandSlots = 10;
inline constexpr int kBombTokenCard = 52;  // how a place-holder is named in the transcript

// A hand slot or a floor place. The field names are those of the table's slot records, so a
// rule written for one reads the other.
struct RoundSlot {
    bool isUsed = false;
    bool isStacked = false;    // floor: a stuck pile of three that the fourth card takes
    int stackOwner = -1;       // 0 user, 1 opponent, -1 dealt that way
    bool isBombToken = false;  // hand: a bomb's place-holder (plays without a card)
    int slotNo = -1;
    int month = 0;
    int paeIdx1 = -1, paeNum1 = -1;
    int paeIdx2 = -1, paeNum2 = -1;
    int paeIdx3 = -1, paeNum3 = -1;
    int paeIdx4 = -1, paeNum4 = -1;
    int bonusIdx1 = -1, bonusIdx2 = -1;
    int bonusNum1 = -1, bonusNum2 = -1;
    int peeValue = 0;
    bool bombMark = false;  // hand hints: a bomb or a shake could be played
    bool shakeMark = false;
    bool bombPending = false;  // floor: the pile waits for the bomb's three cards

    // Empties the slot; keeps slotNo.
    void reset() {
        const int no = slotNo;
        *this = RoundSlot();
        slotNo = no;
    }
    // Every card field (four places and both bonus places) to -1.
    void clearCards() {
        paeIdx1 = paeNum1 = paeIdx2 = paeNum2 = paeIdx3 = paeNum3 = paeIdx4 = paeNum4 = -1;
        bonusIdx1 = bonusIdx2 = bonusNum1 = bonusNum2 = -1;
    }
};

// One side's running tally of its captures (what the score is computed from).
struct RoundTally {
    int gwangCount = 0;
    int tenCount = 0;
    int fiveCount = 0;
    int peePoints = 0;
    int godoriCount = 0;
    int chungdanCount = 0;
    int chodanCount = 0;
    int hongdanCount = 0;
    bool hasRainGwang = false;  // the rain bright 45 is among the brights
    int missionGwang = 0, missionTen = 0, missionFive = 0, missionPee = 0;
    int lastGoScore = 0;  // points at the side's last Go

    void resetJumsu() { *this = RoundTally(); }
};

// A capture pile: deck indices in pile order. 26 holds every pee, both bonus cards and the
// nine-month animal at once.
struct RoundPile {
    static constexpr int kCap = 28;
    int8_t idx[kCap] = {};
    int n = 0;

    void push(int deckIdx) {
        if (n < kCap) idx[n++] = static_cast<int8_t>(deckIdx);
    }
    // Takes out the card at place k, keeping the order of the rest.
    void eraseAt(int k) {
        if (k < 0 || k >= n) return;
        for (int i = k + 1; i < n; ++i) idx[i - 1] = idx[i];
        --n;
    }
    int find(int deckIdx) const {
        for (int i = 0; i < n; ++i)
            if (idx[i] == deckIdx) return i;
        return -1;
    }
    const int8_t* begin() const { return idx; }
    const int8_t* end() const { return idx + n; }
};

enum class PileKind : uint8_t { Gwang, Ten, Five, Pee };

// Everything of one side in this round.
struct RoundSide {
    RoundSlot hand[kHandSlots];  // slot order, as the hand was last arranged
    RoundPile piles[4];          // by PileKind
    RoundTally tally;
    int points = 0;              // JUM_
    int go = 0;                  // GO_
    int shakes = 0;              // HUN_: shakes and bombs
    int bombs = 0;               // BOMB_: of those, the bombs
    int ppuk = 0;                // PPUK_: stuck piles made
    int plays = 0;               // cards played this round (a hand bonus card is no play)
    int handCount = 0;           // cards in hand when the hand was last arranged
    int open[13] = {};           // OPEN_: cards of each month this side can see
    bool ppukShown = false;      // its first-play ppuk was paid
    bool nineAsked = false;      // the nine-month animal question was settled
    bool goStopPending = false;  // a Go/Stop waits for a dialog to close

    RoundPile& pile(PileKind k) { return piles[static_cast<int>(k)]; }
    const RoundPile& pile(PileKind k) const { return piles[static_cast<int>(k)]; }
};

// The round's mission (MISSNUM_1..4, MISS_CONDISION, MissBaeNum, isViewMission).
struct RoundMission {
    int cards[4] = {};  // card numbers; 0 none (cards[0] 0: a mission without a card)
    int condition =
        0;  // 0 open, 1 lost (both sides hold one), 2 won by the user, 3 by the opponent
    int multiplier = 2;  // 2..4
    bool shown = false;  // shown to both sides after their first plays
};

// What the round waits for. The first values are the table's step numbers 0..2; everything from
// Play to Mission is step 3 (playing), Over is step 4.
enum class Phase : uint8_t {
    Shuffle,    // step 0: nothing dealt yet
    DeckBuild,  // step 1: the deck is laid out
    Deal,       // step 2: hands and floor being dealt
    Play,       // the mover plays a hand card or a place-holder
    Shake,      // the user shakes or not (pending.card)
    OneOfTwo,   // the mover picks one of the two cards of pending.place
    NineMonth,  // the user counts the nine-month animal as a double pee or not
    GoStop,     // pending.side calls Go or Stop
    Chongtong,  // the user claims a chongtong or plays on
    Mission,    // the mission is shown and waits to be seen
    CarryOver,  // the won round is settled: carried over or played on
    Over,       // step 4: settled
};

// The table's step number of a phase.
constexpr int stepOf(Phase p) {
    return p == Phase::Shuffle     ? 0
           : p == Phase::DeckBuild ? 1
           : p == Phase::Deal      ? 2
           : p == Phase::Over      ? 4
                                   : 3;
}

// The choice in waiting: which side, and the card or floor place it is about.
struct RoundPending {
    int side = -1;
    int card = -1;   // deck index: the shaken card, the chongtong's first card
    int place = -1;  // floor place: the pile of two
};

// The play being resolved, between the touch and the end of the turn.
struct RoundTurn {
    static constexpr int kCap = 16;
    struct List {
        int8_t idx[kCap] = {};
        int n = 0;
        void push(int i) {
            if (n < kCap) idx[n++] = static_cast<int8_t>(i);
        }
        int pop() { return n > 0 ? idx[--n] : -1; }
        void clear() { n = 0; }
        bool empty() const { return n == 0; }
        // The table's names for the same (it kept these lists as vectors).
        void push_back(int i) { push(i); }
        void pop_back() { pop(); }
        int back() const { return n > 0 ? idx[n - 1] : -1; }
        int size() const { return n; }
        int operator[](int k) const { return idx[k]; }
        const int8_t* begin() const { return idx; }
        const int8_t* end() const { return idx + n; }
    };
    List played, gain, pending;  // turnPlayed, turnGain, turnPending
    int peeSteal = 0;            // pee points owed by the other side
    bool chooseOneOfTwo = false;
    bool ppuk = false;  // a stuck pile was made: nothing is captured
    bool pendingKiss = false, pendingGet = false, pendingBeat = false;
};

struct RoundState {
    int8_t deck[kRoundCards] = {};  // card number at each deck index
    int deckPos = 0;                // the next deck index to turn up
    RoundSlot floor[kFloorPlaces];
    RoundSide sides[2];  // 0 the user, 1 the opponent
    RoundMission mission;
    RoundTurn turn;
    RoundPending pending;
    Phase phase = Phase::Shuffle;

    int whoseTurn = 0;  // 0 the user moves, 1 the opponent
    int leader = 0;     // firstPlayer
    int turnCount = 0;
    int charLevel = 0;  // CHAR_LEVEL: the deal profile row of this round
    int millgi = 1;     // MILLGI: the carried-over multiplier
    int stake = 0;      // JUM_GUMEK: money per point
    int winner = -1;    // WHO_WIN
    bool stopCalled = false;

    // Once-per-round flags.
    bool scoreEventShown[13] = {};  // near-set hints and completed sets announced
    bool missionShown = false;
    bool chongtongAnnounced = false;
    bool zzokRigged = false;  // the opponent's next play to an empty place is kissed

    int step() const { return stepOf(phase); }
    RoundSide& side(int s) { return sides[s ? 1 : 0]; }
    const RoundSide& side(int s) const { return sides[s ? 1 : 0]; }
    // Card number at a deck index, -1 outside the deck.
    int cardAt(int deckIdx) const {
        return deckIdx >= 0 && deckIdx < kRoundCards ? deck[deckIdx] : -1;
    }
};
