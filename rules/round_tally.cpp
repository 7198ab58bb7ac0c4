/*
 * Turns capture piles into counts and judges what those counts mean. tallyPile is called once per
 * pile kind and fills that kind's share of a RoundTally; scoreEvents then compares the tallies of
 * both sides, and missionOutcome works from the number of mission cards each side holds. The only
 * memory between calls is the caller's shown array, which must last the whole round for an event
 * to be raised once.
 */
#include "rules/round_tally.h"

#include "rules/static.h"

namespace roundTally {

bool isMissionCard(const RoundMission& m, int card) {
    // A first card of 0 means the mission has no cards. Rejecting card numbers below 1 keeps a 0
    // from matching the unused fourth place of a three-card mission.
    if (m.cards[0] == 0 || card < 1) return false;
    for (int c : m.cards)
        if (c == card) return true;
    return false;
}

bool missionOpen(const RoundMission& m) {
    return m.shown && m.condition == 0;
}

// Values are assigned, not added, so a pile can be tallied again after each capture, and the
// fields of other kinds stay as they were.
void tallyPile(PileKind k, const int* cards, int n, const RoundMission& m, RoundTally& t) {
    const bool open = missionOpen(m);
    int mission = 0;
    for (int i = 0; i < n; ++i)
        if (open && isMissionCard(m, cards[i])) ++mission;
    switch (k) {
        case PileKind::Gwang: {
            bool rain = false;
            for (int i = 0; i < n; ++i) rain = rain || cards[i] == 45;
            t.gwangCount = n;
            t.hasRainGwang = rain;
            t.missionGwang = mission;
            break;
        }
        case PileKind::Ten: {
            int godori = 0;
            // Each match adds 1, so the result is the number of set cards in the pile.
            for (int i = 0; i < n; ++i) godori += Static::isGodori(cards[i]);
            t.tenCount = n;
            t.godoriCount = godori;
            t.missionTen = mission;
            break;
        }
        case PileKind::Five: {
            int chung = 0, cho = 0, hong = 0;
            for (int i = 0; i < n; ++i) {
                chung += Static::isChungdan(cards[i]);
                cho += Static::isChodan(cards[i]);
                hong += Static::isHongdan(cards[i]);
            }
            t.fiveCount = n;
            t.chungdanCount = chung;
            t.chodanCount = cho;
            t.hongdanCount = hong;
            t.missionFive = mission;
            break;
        }
        case PileKind::Pee: {
            int points = 0;
            // Pee is scored by value, not by number of cards: 3, 4, 42 and 50 give 1 + 1 + 2 + 3 =
            // 7.
            for (int i = 0; i < n; ++i) points += Static::getOneValue(cards[i]);
            t.peePoints = points;
            t.missionPee = mission;
            break;
        }
    }
}

ScoreEvents scoreEvents(int side, const RoundTally& s, const RoundTally& o, bool shown[13]) {
    // Each hint and set has its flag among the round's 13; the two-brights hint one per side.
    // Written out: every side's tally is looked at after every turn.
    ScoreEvents e;
    auto raise = [&](bool now, int flag, uint32_t& bits, int k) {
        // The flag is set only when the event is really raised, so a condition not met now can
        // still be announced later.
        if (!now || shown[flag]) return;
        shown[flag] = true;
        bits |= 1u << k;
    };
    // Flag numbers do not follow the enum order: Chungdan is bit 1 but flag 2, Hongdan bit 2 but
    // flag 1.
    raise(s.chodanCount == 2 && o.chodanCount == 0, 0, e.hints, kHintChodan);
    raise(s.chungdanCount == 2 && o.chungdanCount == 0, 2, e.hints, kHintChungdan);
    raise(s.hongdanCount == 2 && o.hongdanCount == 0, 1, e.hints, kHintHongdan);
    raise(s.godoriCount == 2 && o.godoriCount == 0, 3, e.hints, kHintGodori);
    raise(s.gwangCount == 2 && o.gwangCount < 2, side ? 4 : 5, e.hints, kHintGwang);
    // Set flags are shared by both sides. Counts are compared exactly, so going from 2 brights
    // straight to 4 raises only the four-brights set.
    raise(s.chodanCount == 3, 6, e.sets, kSetChodan);
    raise(s.chungdanCount == 3, 8, e.sets, kSetChungdan);
    raise(s.hongdanCount == 3, 7, e.sets, kSetHongdan);
    raise(s.godoriCount == 3, 9, e.sets, kSetGodori);
    raise(s.gwangCount == 3, 10, e.sets, kSet3Gwang);
    raise(s.gwangCount == 4, 11, e.sets, kSet4Gwang);
    raise(s.gwangCount == 5, 12, e.sets, kSet5Gwang);
    return e;
}

int missionOutcome(const RoundMission& m, int heldUser, int heldOpponent) {
    if (!m.shown || m.condition != 0 || m.cards[0] == 0) return m.condition;
    // The fourth place tells a month mission from a three-card one.
    const int n = m.cards[3] ? 4 : 3;
    // One card on each side already makes completion impossible, whatever the split: 3 against 1
    // is lost too.
    if (heldOpponent >= 1 && heldUser >= 1) return 1;
    if (heldOpponent >= n) return 3;
    if (heldUser >= n) return 2;
    return 0;
}

}  // namespace roundTally
