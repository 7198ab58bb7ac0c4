#pragma once
// One round played as pure steps on a RoundState: deal, then a play or a choice at a time, each
// step returning the events it caused in the order the table reports them. No engine, no clock:
// the table animates what these steps decide, the simulator and the tests call them directly.
//
// Every chance comes from the RandomStream handed to deal(), in the order the table draws:
// the deal profile, the shuffle, the mission, and the level arrangements of the turn-ups at each
// of the opponent's turns. The opponent's Go/Stop draws are its own decision's (the caller asks
// the opponent's rules with the same stream and applies the answer).
#include <cstdint>
#include <vector>

#include "rules/landing.h"
#include "rules/round_end.h"
#include "rules/rulebook.h"
#include "state/round_state.h"
#include "util/random_stream.h"

struct RoundSetup {
    int leader = 0;    // 0 the user plays first
    int opponent = 1;  // PC_LEVEL: 1..9
    int change = 0;    // PC_CHANGE: percent chance of another deal profile
    int millgi = 1;    // the carried-over multiplier
    int stake = 100;   // money per point (JUM_GUMEK)
    int64_t moneyUser = 0, moneyOpponent = 0;
    bool levelArrangements = true;  // the opponent's deal profile may rearrange the turn-ups
    // The round follows another of the same match: the table resets when the result closes
    // and again as it shuffles, so the deal profile is drawn twice (the second counts).
    bool followsRound = false;
    const int* fixedDeck = nullptr;  // 50 card numbers instead of a shuffle (tests)
};

struct RoundEvent {
    // Arranged is no transcript event: the opponent's hand was sorted, and the opponent's
    // candidate moves are taken now (it plays them after its wait, whatever changed since).
    enum class Kind : uint8_t {
        Round,
        Setup,
        Deck,
        Play,
        Score,
        Decision,
        Mission,
        End,
        Money,
        Arranged
    };
    Kind kind = Kind::Round;
    int side = -1;
    const char* what = "";  // Deck: why; Decision: what; Mission: what; Money: why
    int value = 0;          // Decision: the value
};

// The play of a turn, as reported when it has settled.
struct RoundPlayRecord {
    static constexpr int kCap = 16;
    struct Cards {
        int v[kCap] = {};
        int n = 0;
        void push(int c) {
            if (n < kCap) v[n++] = c;
        }
        const int* begin() const { return v; }
        const int* end() const { return v + n; }
    };
    int side = -1;
    int card = -1;  // card number; kBombTokenCard for a place-holder
    bool fromHandBonus = false;
    Cards turnedUp, captured, peeTaken;
    const char* events[12] = {};
    int eventCount = 0;
    int pick = -1;   // card picked from a pile of two
    int drawn = -1;  // the deck card a hand bonus card draws
    // What a record holds is read up to the counts only.
    void clear() {
        side = card = pick = drawn = -1;
        fromHandBonus = false;
        turnedUp.n = captured.n = peeTaken.n = eventCount = 0;
    }
    bool has(const char* e) const;
    void add(const char* e);   // once
    void push(const char* e);  // even when already there
};

// Sees every event as it happens, with the state as it stands then (the transcript).
class RoundSink {
  public:
    virtual ~RoundSink() = default;
    virtual void onEvent(const class Round& round, const RoundEvent& e) = 0;
    // The kinds it is handed (bit k for Kind k), asked once as it is set: without a transcript
    // most events are wanted by no one, and each would be a call.
    virtual uint32_t kinds() const { return ~uint32_t{0}; }
};

class Round {
  public:
    using Events = std::vector<RoundEvent>;

    Round();
    void setSink(RoundSink* sink) {
        sink_ = sink;
        sinkKinds_ = sink ? sink->kinds() : 0;
    }

    // Shuffles (or takes the fixed deck), draws the mission and deals; ends waiting for the
    // leader's play or the user's chongtong answer.
    const Events& deal(const RoundSetup& setup, RandomStream& rng);
    // The mover plays the card (or place-holder) of this deck index from its hand.
    const Events& apply(int deckIdx);
    // Answers the choice the round waits for: Shake 1/0, OneOfTwo the deck index picked,
    // NineMonth 1 as double pee, GoStop 1 Go, Chongtong 1 claim, Mission any, CarryOver 1/0.
    const Events& choose(int value);
    // The user does something else for this many frames before touching a card (a peek, a
    // purchase): what the table finishes meanwhile (the mission panel's tally) comes sooner.
    const Events& wait(int frames);

    const RoundState& state() const { return s_; }
    Phase phase() const { return s_.phase; }
    const RoundPlayRecord& lastPlay() const { return play_; }
    const RoundEnd& end() const { return end_; }
    int64_t moneyUser() const { return money_[0]; }
    int64_t moneyOpponent() const { return money_[1]; }
    // The multiplier side would get if it won now (the score line's).
    int baesuOf(int side) const;
    rulebook::Baesu baesuFor(int side) const;
    // Hand slots the mover may play now (Phase::Play): deck indices into out, returns the count.
    int legalPlays(int out[kHandSlots]) const;
    // The two floor cards of a pending one-of-two (deck indices).
    void oneOfTwoCards(int& first, int& second) const;

    // Months of the floor cards by kind as of the floor's last arrangement (what the level
    // arrangements and the opponent's Go/Stop read).
    struct FloorMonths {
        int8_t gwang[12], dblPee[12], pee[12], five[12], ten[12], floor[36], mission[36];
        int nGwang = 0, nDblPee = 0, nPee = 0, nFive = 0, nTen = 0, nFloor = 0, nMission = 0;
        void clear() { nGwang = nDblPee = nPee = nFive = nTen = nFloor = nMission = 0; }
    };
    const FloorMonths& floorMonths() const;
    // The first floor place of each month as of the floor's last arrangement, by month (-1
    // none): the bots look their hand's months up here instead of scanning the floor.
    const int8_t* floorFirstPlaces() const { return floorFirst_; }
    // Counts the arrangements of the opponent's hand: the opponent decides on its candidates
    // as they were when its hand was last arranged.
    int opponentArrangements() const { return arrangedOpp_; }

  private:
    // Some seventy a round, from some forty places: inline everywhere (measured), the sink's
    // call out of line.
    [[gnu::always_inline]] void emit(RoundEvent::Kind k, int side = -1, const char* what = "",
                                     int value = 0) {
        events_.push_back(RoundEvent{k, side, what, value});
        if (((sinkKinds_ >> static_cast<unsigned>(k)) & 1) != 0) toSink(events_.back());
    }
    void toSink(const RoundEvent& e);
    void startRound(const RoundSetup& setup);
    void drawMission();
    void dealCards();
    void arrangeFloorAtStart();
    bool replaceFloorBonus();
    void checkGoodunja();
    void arrangeHand(int side);
    void checkChongtong();
    void beginPlay();
    void levelArrangement();
    template <typename Wanted>
    bool bringToTop(Wanted wanted);

    void playStep(int deckIdx);
    void startTurn(int side, int card);
    void playBonusFromHand(int side, int slot);
    void playToEmpty(int side, int slot);
    void playOntoPile(int side, int slot, int place);
    void playBomb(int side, int slot, int place);
    void playShaken(int side);
    void land(landing::From from, int played, int place);
    int upSetPae(int place);
    void settleTurn();
    void settlePpukTurn();
    void handOverPpukTurn();
    void endOfTurn();
    void bonusContinuation(int side);
    void takeOneOfTwo(int side, int deckIdx);
    void moveNineToPee(int side);
    void getOtherPees(int n);
    void capture(int deckIdx, bool fromFloor);
    void arrangeFloor();
    int arrangeFloorCount();
    int walkFloor();
    bool floorWalked_ = false;  // arrangeFloorCount walked the floor for the arrangement next
    void arrangePiles(int side);
    void tallySides();
    void tallySide(int side, bool withMission);
    void checkMission();
    void payFirstPpuk(int payee);
    bool goStopOrEnd();  // a Go/Stop asked or the round ended: true
    void declareGo(int side);
    void finish(int winner, rulebook::EndWay way);
    void afterDialog();
    int handSlotOf(int side, int deckIdx) const;
    int floorPlaceOfMonth(int month) const;
    int sameMonthInHand(int side, int month) const;

    RoundState s_;
    RandomStream* rng_ = nullptr;
    RoundSink* sink_ = nullptr;
    uint32_t sinkKinds_ = 0;
    Events events_;
    RoundPlayRecord play_;
    onePees pees_;  // kept: a payment allocates nothing once warm
    RoundEnd end_;
    mutable FloorMonths months_;
    mutable bool monthsListed_ = true;
    uint64_t floorMission_ = 0;  // the mission's cards listed, as of the floor's arrangement
    void listFloorMonths(FloorMonths& m) const;
    uint64_t floorCardBits() const;
#ifndef NDEBUG
    FloorMonths monthsAtArrangement_;
#endif
    int64_t money_[2] = {};
    RoundSetup setup_;
    // Dialogs the table shows one after another; the phase is the first still open.
    Phase queued_[4] = {};
    int queuedCount_ = 0;
    int arrangedOpp_ = 0;
    // The tally the mission panel runs once it has slid in: it lands after a play that the
    // user starts at once and that captures nothing (that play settles sooner), else first.
    bool missionTallyDue_ = false;
    // The mission panel slides in over 43 frames from the answer; the user's card is touched
    // clickAt_ frames after it (1 at once) and lands at landAt_.
    static constexpr int kPanelFrames = 43;
    int clickAt_ = 1, landAt_ = 0;
    static constexpr int kSlowLanding = 15;  // a place-holder's or a bomb's card, from the touch
    bool lastWasHandBonus_ = false;
    int bonusSettles_ = 20;
    // After a hand bonus the hand slides into order: which deck index lay where before, the
    // bonus card's place and the card drawn into it; the next touch waits while that card
    // passes over the one touched.
    static constexpr int kSortFrames = 6, kHandSpacing = 112, kCardWidth = 100;
    int8_t handBeforeSort_[kHandSlots] = {};
    int bonusSlot_ = 0, drawnIdx_ = -1;
    bool touchAfterBonus_ = false;
    bool announced_ = false;  // this play's tally announced something that holds the table
    int touchDelayAfterBonus(int deckIdx) const;
    void missionTally();
    int per_[8] = {};  // the deal weights of this round's profile

    // What lies in the piles, counted as cards go in and out: the tallies, the months both
    // sides see and the mission are read from these instead of the piles.
    // Month counts 0..12, padded to a row that sums in whole vector steps.
    static constexpr int kMonthRow = 16;
    struct PileCounts {
        int gwang = 0, rain = 0, ten = 0, godori = 0, five = 0, chungdan = 0, chodan = 0,
            hongdan = 0, peePoints = 0;
        int mission[4] = {};  // mission cards by pile kind, whether the mission is open or not
    };
    PileCounts counts_[2];
    int pileMonths_[kMonthRow] = {};  // both sides' pile cards by month (0 the bonus cards)
    uint64_t missionBits_ = 0;
    void toPile(int side, PileKind k, int deckIdx);
    void countPile(int side, PileKind k, int card, int d);
    void checkPileCounts() const;
    // What changed in a hand since it was last arranged, and its months as last counted.
    struct HandCache {
        static constexpr int kNone = -1, kSeveral = kHandSlots;
        int changed = kSeveral;  // kNone, the one slot that changed, or kSeveral
        // The deal's hand: its months and used slots are counted afresh, then kept.
        bool monthsStale = true, usedStale = true;
        int months[kMonthRow] = {};
        int used = 0;  // slots holding a card or a place-holder
    };
    HandCache hand_[2];
    void handChanged(int side);
    void leaveHand(int side, int slot);
    void touchHand(int side, int slot);
    static int shownMonth(const RoundSlot& h);
    // The floor's cards by month as of its last arrangement (what both sides see of it).
    int floorMonthsSeen_[kMonthRow] = {};
    int8_t floorFirst_[kMonthRow] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1};
    RoundSlot* floorPlaces_[kFloorPlaces] = {};
    RoundSlot* const* floorPlaces();
    bool floorArranged_ = false;
    const int* handMonths(int side);
    static void assertEmptied(const RoundSlot& slot);
};
