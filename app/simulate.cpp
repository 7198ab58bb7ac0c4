#include "app/simulate.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "app/run_summary.h"
#include "app/title_scene.h"
#include "app/transcript.h"
#include "data/level_data.h"
#include "engine/ref.h"
#include "engine/store.h"
#include "match/deal_fixture.h"
#include "rules/settlement.h"
#include "rules/static.h"
#include "state/globals.h"
#include "state/opponent.h"
#include "state/records.h"
#include "ui/util_image.h"
#include "util/user_math.h"

// --- The bots --------------------------------------------------------------------------------

SimBots::SimBots(bool randomUser, int userLevel, uint32_t seed)
    : randomUser_(randomUser),
      userLevel_(userLevel),
      userKind_(LevelData::getInstance()->getLevelType(userLevel)),
      rng_(seed) {}

AiView SimBots::viewOf(const Round& r, int side) const {
    AiView v = side == 0 ? AiView::ofRound(r.state(), 0, userLevel_, userKind_, nullptr)
                         : AiView::ofRound(r.state(), 1, PC_LEVEL, PC_KIND, nullptr);
    v.candidateArray = cands_[side];
    v.candidateCount = nCands_[side];
    return v;
}

namespace {

// The fields of a slot that the opponent's candidates are built from.
[[maybe_unused]] bool sameForCandidates(const RoundSlot* a, const RoundSlot* b, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i].isUsed != b[i].isUsed || a[i].isBombToken != b[i].isBombToken ||
            a[i].month != b[i].month || a[i].paeIdx1 != b[i].paeIdx1 ||
            a[i].paeNum1 != b[i].paeNum1 || a[i].paeIdx2 != b[i].paeIdx2 ||
            a[i].paeNum2 != b[i].paeNum2 || a[i].paeIdx3 != b[i].paeIdx3)
            return false;
    return true;
}

// The floor's first place of each month as the round listed it at its last arrangement; the
// floor must still be as arranged then.
const int8_t* firstPlaces(const Round& r) {
#ifndef NDEBUG
    const RoundState& s = r.state();
    for (int m = 1; m <= 12; ++m) {
        int first = -1;
        for (int i = 0; i < kFloorPlaces && first < 0; ++i)
            if (AiFloor::takes(s.floor[i]) && s.floor[i].month == m) first = i;
        assert(r.floorFirstPlaces()[m] == first);
    }
#endif
    return r.floorFirstPlaces();
}

}  // namespace

// Only what building the candidates reads: the cards, tallies, months and the mission.
AiView SimBots::candidateView(int level, int kind, const RoundTally& own, const RoundTally& rival,
                              const int* open, const RoundMission& m) {
    AiView v;
    v.level = level;
    v.kind = kind;
    v.own = &own;
    v.rival = &rival;
    v.open = open;
    v.missionOpen = m.shown && m.condition == 0 && m.cards[0] != 0;
    std::copy(m.cards, m.cards + 4, v.mission);
    return v;
}

void SimBots::opponentArranged(const Round& r) {
    const RoundState& s = r.state();
    // Between the arrangement and the opponent's next decision only the tallies, the months it
    // sees and the mission change (the hand and the floor change by plays, and every play ends
    // in another arrangement): those are kept, the hand and the floor are read as they stand.
    snap_.own = s.sides[1].tally;
    snap_.rival = s.sides[0].tally;
    std::copy(s.sides[1].open, s.sides[1].open + 13, snap_.open);
    snap_.mission = s.mission;
#ifndef NDEBUG
    std::copy(s.sides[1].hand, s.sides[1].hand + kHandSlots, snap_.hand);
    std::copy(s.floor, s.floor + kFloorPlaces, snap_.floor);
#endif
    stale_ = true;
}

void SimBots::opponentCandidates(const Round& r) {
    const RoundState& s = r.state();
    if (!stale_) return;
    stale_ = false;
    assert(sameForCandidates(snap_.hand, s.sides[1].hand, kHandSlots) &&
           sameForCandidates(snap_.floor, s.floor, kFloorPlaces));
    nCands_[1] = Static::AI_buildCandidates(
        candidateView(PC_LEVEL, PC_KIND, snap_.own, snap_.rival, snap_.open, snap_.mission),
        s.sides[1].hand, s.floor, cands_[1], firstPlaces(r));
}

int SimBots::play(const Round& r) {
    const RoundState& s = r.state();
    const int side = s.whoseTurn;
    int legal[kHandSlots];
    if (side == 0 && randomUser_) {
        const int n = r.legalPlays(legal);
        return n == 0 ? -1 : legal[randomIndex(n)];
    }
    if (side == 1) {
        opponentCandidates(r);
    } else {
        const RoundSide& me = s.sides[0];
        nCands_[0] = Static::AI_buildCandidates(
            candidateView(userLevel_, userKind_, me.tally, s.sides[1].tally, me.open, s.mission),
            me.hand, s.floor, cands_[0], firstPlaces(r));
    }
    const AiMove mv = Static::AI_chooseMove(cands_[side], nCands_[side]);
    // The move names a card of the mover's hand (the candidates are its used slots): there is a
    // legal play, and this is it.
    if (mv.kind != AiMove::None && mv.paeIdx >= 0 && mv.paeIdx < kRoundCards &&
        r.phase() == Phase::Play) {
        assert(r.legalPlays(legal) > 0);
        return mv.paeIdx;
    }
    const int n = r.legalPlays(legal);
    if (n == 0) return -1;
    return mv.kind == AiMove::None ? legal[0] : mv.paeIdx;
}

int SimBots::choose(const Round& r) {
    const RoundState& s = r.state();
    const int side = s.pending.side;
    const bool user = side == 0 || r.phase() == Phase::NineMonth || r.phase() == Phase::Mission ||
                      r.phase() == Phase::Chongtong;
    if (user && randomUser_) {
        if (r.phase() == Phase::Mission) return 1;
        if (r.phase() == Phase::OneOfTwo) {
            int a = -1, b = -1;
            r.oneOfTwoCards(a, b);
            return randomIndex(2) ? b : a;
        }
        return randomIndex(2);
    }
    if (!user && r.phase() == Phase::GoStop) opponentCandidates(r);
    AiView v = viewOf(r, user ? 0 : 1);
    switch (r.phase()) {
        case Phase::Shake:
        case Phase::Chongtong:
        case Phase::Mission:
            return 1;
        case Phase::NineMonth:
            return rulebook::nineMonthOffered(v.own->peePoints) ? 1 : 0;
        case Phase::OneOfTwo: {
            int a = -1, b = -1;
            r.oneOfTwoCards(a, b);
            return Static::AI_selectOneOfTwo(v, s.cardAt(a), s.cardAt(b)) ? b : a;
        }
        case Phase::GoStop: {
            const Round::FloorMonths& m = r.floorMonths();
            v.gwangOnFloor = m.nGwang > 0;
            v.tenOnFloor = m.nTen > 0;
            v.peeOnFloor = m.nPee > 0;
            v.floorMonthCount = m.nFloor;
            for (int i = 0; i < 2 && i < m.nFloor; ++i) v.floorMonths[i] = m.floor[i];
            if (side == 1) return Static::checkGoStopAI(v, s.sides[1].plays) != 0 ? 1 : 0;
            // No Go on the last card.
            return Static::checkGoStopAI(v, s.sides[0].plays) == 1 &&
                           s.sides[0].plays < rulebook::kPlaysPerRound
                       ? 1
                       : 0;
        }
        default:
            return 0;
    }
}

int SimBots::beforeUserPlay(const Round& r, bool save) {
    const int plays = r.state().sides[0].plays;
    if (itemsTurn_ == plays) return false;
    itemsTurn_ = plays;
    int late = 0;
    if (randomUser_) {
        // One try in eight each of the shop, the deck peek and the hand peek; in the shop every
        // button is as likely as any other.
        const int wish = randomIndex(8);
        if (wish == 0) {
            // Each dialog of the shop is answered on its sixth frame.
            late = 1;
            for (;;) {
                late += 6;
                const int item = randomIndex(3);  // deck peek, hand peek, close
                if (item == 2) break;
                late += 6;
                if (randomIndex(2) == 1) {  // cancel, buy
                    (item == 0 ? GBACKVIEW : GOTHVIEW) += 20;
                    late += 6;  // the purchase's notice
                    break;
                }
            }
        } else if (wish == 1 && GBACKVIEW >= 1 && !deckPeeked_) {
            --GBACKVIEW;
            deckPeeked_ = true;
            late = 1;
        } else if (wish == 2 && GOTHVIEW >= 1) {
            --GOTHVIEW;
            late = 6;  // the view opens and is closed before the card is touched
        }
    } else {
        // The shop when either item has run out (it buys the deck peek first), the hand peek
        // at the first play, the deck peek once a round from the fifth.
        if (GBACKVIEW < 1 || GOTHVIEW < 1) {
            (GBACKVIEW < 1 ? GBACKVIEW : GOTHVIEW) += 20;
            late += 19;  // three dialogs: the shop, the purchase, its notice
        }
        if (plays >= 4 && GBACKVIEW >= 1 && !deckPeeked_) {
            --GBACKVIEW;
            deckPeeked_ = true;
            late += 1;
        }
        if (plays == 0 && GOTHVIEW >= 1) {
            --GOTHVIEW;
            late += 6;
        }
    }
    if (save && (!viewsSaved_ || savedBackView_ != GBACKVIEW || savedOthView_ != GOTHVIEW)) {
        UtilImage::saveVIEWS();
        viewsSaved_ = true;
        savedBackView_ = GBACKVIEW;
        savedOthView_ = GOTHVIEW;
    }
    return late;
}

bool SimBots::winDialog(const Round& r, bool more) {
    const RoundEnd& e = r.end();
    const bool normal =
        std::strcmp(e.why, "chongtong") != 0 && std::strcmp(e.why, "three_ppuk") != 0;
    const bool canCarry = e.millgi < 16;
    for (;;) {
        // The free-item offer is drawn from the game's stream each time the win dialog opens.
        const bool offer = normal && UserMath::randomLimit(0, 100) <= 40;
        if (!more) return false;
        if (!randomUser_) {
            // The ai tries the offer (nothing comes headless), then carries a small win over
            // while the multiplier is below 4.
            const RoundSide& me = r.state().sides[0];
            const int64_t win = Static::getRoundMoney(me.points, me.go, r.baesuOf(0), e.stake);
            return canCarry && r.state().millgi < 4 && win * 10 <= GUM_AI;
        }
        for (;;) {
            int options[3], n = 0;  // 0 carry, 1 free item, 2 play on, as shown left to right
            if (canCarry) options[n++] = 0;
            if (offer) options[n++] = 1;
            options[n++] = 2;
            const int pick = options[randomIndex(n)];
            if (pick == 1) {
                while (randomIndex(2) == 1) {  // close, watch: a watch brings nothing here
                }
                continue;
            }
            if (pick == 2) return false;
            if (randomIndex(2) == 1) return true;  // cancel, confirm the carry-over
            break;                                 // cancelled: the win dialog opens afresh
        }
    }
}

// --- The transcript of a model ---------------------------------------------------------------

namespace {

// Both sides' money to the save in one batch, with the player's record of the round when a
// round's settlement moved it (as the result dialogs save it).
void saveMoney(bool save, bool settlesRecord) {
    if (!save) return;
    eng::Store::Batch batch;
    UtilImage::setCharGumek(PC_LEVEL, GUM_AI);
    UtilImage::saveCHARGUM();
    UtilImage::saveMYGUM();
    if (settlesRecord) records::settle(GUM_MY);
}

class RoundTranscript : public RoundSink {
  public:
    RoundTranscript(Transcript& t, SimBots& bots, bool save) : t_(t), bots_(bots), save_(save) {}
    void onEvent(const Round& r, const RoundEvent& e) override {
        if (e.kind == RoundEvent::Kind::Arranged)
            bots_.opponentArranged(r);
        else
            record(r, e);
    }
    // Without a transcript (the bench) only the bots' arrangements and the saved payments.
    uint32_t kinds() const override {
        using K = RoundEvent::Kind;
        return t_.writes() ? ~uint32_t{0} : bit(K::Arranged) | bit(K::Money);
    }

  private:
    static uint32_t bit(RoundEvent::Kind k) { return uint32_t{1} << static_cast<unsigned>(k); }
    [[gnu::noinline]] void record(const Round& r, const RoundEvent& e);
    const TranscriptTable& table(const Round& r);
    Transcript& t_;
    SimBots& bots_;
    bool save_;
    TranscriptTable table_;
    PlayRecord play_;
};

const TranscriptTable& RoundTranscript::table(const Round& r) {
    const RoundState& s = r.state();
    for (int i = 0; i < kFloorPlaces; ++i) {
        std::vector<int>& v = table_.floor[i];
        v.clear();
        const RoundSlot& f = s.floor[i];
        if (!f.isUsed) continue;
        for (int idx : {f.paeIdx1, f.paeIdx2, f.paeIdx3, f.paeIdx4, f.bonusIdx1, f.bonusIdx2})
            if (idx >= 0 && idx < kRoundCards) v.push_back(s.deck[idx]);
    }
    for (int side = 0; side < 2; ++side) {
        std::vector<int>& h = table_.hands[side];
        h.clear();
        for (const RoundSlot& slot : s.sides[side].hand)
            if (slot.isUsed)
                h.push_back(slot.isBombToken ? kBombTokenCard : s.cardAt(slot.paeIdx1));
        for (int k = 0; k < 4; ++k) {
            std::vector<int>& p = table_.piles[side][k];
            p.clear();
            for (int idx : s.sides[side].piles[k]) p.push_back(s.deck[idx]);
        }
    }
    table_.deck.clear();
    for (int i = s.deckPos; i < kRoundCards; ++i) table_.deck.push_back(s.deck[i]);
    return table_;
}

void RoundTranscript::record(const Round& r, const RoundEvent& e) {
    const RoundState& s = r.state();
    using K = RoundEvent::Kind;
    if (e.kind == K::Money) {  // the first stuck pile's payment, saved as it is made
        GUM_MY = r.moneyUser();
        GUM_AI = r.moneyOpponent();
        saveMoney(save_, false);
    }
    if (!t_.writes()) return;
    switch (e.kind) {
        case K::Round: {
            int deck[kRoundCards];
            for (int i = 0; i < kRoundCards; ++i) deck[i] = s.deck[i];
            CHAR_LEVEL = s.charLevel;
            t_.writeRound(s.leader, s.charLevel, s.millgi, static_cast<int>(s.stake), deck);
            break;
        }
        case K::Setup:
            t_.writeSetup(table(r));
            break;
        case K::Deck:
            t_.writeDeckChanged(table(r), e.what);
            break;
        case K::Play: {
            const RoundPlayRecord& p = r.lastPlay();
            play_.clear();
            play_.side = p.side;
            play_.card = p.card;
            play_.fromHandBonus = p.fromHandBonus;
            play_.turnedUp.assign(p.turnedUp.begin(), p.turnedUp.end());
            play_.captured.assign(p.captured.begin(), p.captured.end());
            play_.peeTaken.assign(p.peeTaken.begin(), p.peeTaken.end());
            for (int i = 0; i < p.eventCount; ++i) play_.events.emplace_back(p.events[i]);
            play_.oneOfTwoPick = p.pick;
            play_.drawn = p.drawn;
            t_.writePlay(play_, table(r));
            break;
        }
        case K::Score: {
            const RoundSide& sd = s.side(e.side);
            TranscriptScore sc;
            sc.points = sd.points;
            sc.go = sd.go;
            sc.shakes = sd.shakes;
            sc.ppuk = sd.ppuk;
            sc.baesu = r.baesuOf(e.side);
            sc.peePoints = sd.tally.peePoints;
            t_.writeScore(e.side, sc);
            break;
        }
        case K::Decision:
            t_.writeDecision(e.side, e.what, e.value);
            break;
        case K::Mission:
            t_.writeMission(s.mission.cards, s.mission.condition, s.mission.multiplier, e.what);
            break;
        case K::Money:
            t_.writeMoney(e.what);
            break;
        default:
            break;
    }
}

}  // namespace

// --- The session -----------------------------------------------------------------------------

int runSimulation(const SimulateSession& session) {
    if (LevelData::getInstance()->levelRows() == 0) LevelData::getInstance()->readLevel();
    if (LevelData::getInstance()->charRows() == 0) LevelData::getInstance()->readChar();
    if (session.save) {
        loadStartupState();
        // Headless walks the story before the first game; its end is kept in the save.
        if (gProlog == 0) {
            gProlog = 1;
            UtilImage::saveConf();
        }
    }
    const int k = session.opponent;
    if (k >= 2 && GUM_MY < UtilImage::getCharINIGUM(k)) {
        std::fprintf(stderr,
                     "gostop: opponent %d is locked: it needs %lld money, the user has %lld "
                     "(try --money)\n",
                     k, static_cast<long long>(UtilImage::getCharINIGUM(k)),
                     static_cast<long long>(GUM_MY));
        return 4;
    }
    Transcript log(session.out, session.jsonl);
    SimBots bots(session.player == "random", session.playerLevel, session.botSeed);
    RoundTranscript sink(log, bots, session.save);
    Round round;
    round.setSink(&sink);

    bool entering = true, firstOfMatch = true;
    int leader = 0;
    for (int played = 0; played < session.rounds;) {
        if (entering) {
            // A match begins: the menu's choice, the carry-over reset, the user leads.
            setOpponentParams(k);
            GUM_AI = UtilImage::getCharGum(PC_LEVEL);
            MILLGI = 1;
            leader = 0;
            entering = false;
            firstOfMatch = true;
        }
        RoundSetup setup;
        setup.leader = leader;
        setup.opponent = PC_LEVEL;
        setup.change = PC_CHANGE;
        setup.millgi = MILLGI;
        setup.stake = JUM_GUMEK;
        setup.moneyUser = GUM_MY;
        setup.moneyOpponent = GUM_AI;
        setup.levelArrangements = levelArrangementsEnabled();
        setup.followsRound = !firstOfMatch;
        firstOfMatch = false;
        if (session.summary) session.summary->roundStarted();
        bots.newRound();
        round.deal(setup, UserMath::stream());
        for (int steps = 0; round.phase() != Phase::Over && round.phase() != Phase::CarryOver;
             ++steps) {
            if (round.phase() == Phase::Play && round.state().whoseTurn == 0)
                if (const int late = bots.beforeUserPlay(round, session.save)) round.wait(late);
            if (round.phase() == Phase::Play)
                round.apply(bots.play(round));
            else
                round.choose(bots.choose(round));
            if (steps > 1000) {
                std::fprintf(stderr, "gostop: round %d did not finish\n", log.rounds());
                return 1;
            }
        }
        ++played;
        const bool more = played < session.rounds;
        const RoundEnd& e = round.end();
        GUM_MY = round.moneyUser();
        GUM_AI = round.moneyOpponent();
        RoundEndRecord rec = RoundEndRecord::of(e);
        bool bankrupt = false;
        if (session.save)
            records::arm({.opponent = PC_LEVEL,
                          .winner = e.winner,
                          .points = e.points,
                          .go = e.go,
                          .baks = e.peeBak + e.gwangBak + e.mungBak + e.goBak},
                         GUM_MY);
        // The loser pays the winner, the money is saved and the winner leads the next round;
        // true when the loser is broke.
        auto pay = [&](int winner) {
            int64_t& w = winner == 0 ? GUM_MY : GUM_AI;
            int64_t& l = winner == 0 ? GUM_AI : GUM_MY;
            const settlement::Transfer t = settlement::transfer(e.amount, w, l);
            w = t.winner;
            l = t.loser;
            rec.moved = t.moved;
            saveMoney(session.save, true);
            MILLGI = 1;
            leader = winner;
            return t.loserBroke;
        };
        if (e.winner == 0) {
            const bool carry = bots.winDialog(round, more);
            if (round.phase() == Phase::CarryOver) round.choose(carry ? 1 : 0);
            if (carry) {
                rec.carryOver = true;
                MILLGI = settlement::carryOver(settlement::Purse{.millgi = MILLGI}).after.millgi;
                if (session.save) records::settleCarryOver(GUM_MY);
                leader = 0;
            } else {
                bankrupt = pay(0);
            }
        } else {
            if (pay(1)) {
                if (session.summary) session.summary->roundEnded(rec);
                log.writeRoundEnd(rec);
                log.note("the user's money ran out after " + std::to_string(played) + " of " +
                         std::to_string(session.rounds) +
                         " rounds; stopping (more money: --money)");
                return 0;
            }
        }
        if (bankrupt) {
            const int* count = charPasanSlot(PC_LEVEL);
            const settlement::Bankruptcy bk = settlement::bankruptcy(
                UtilImage::getCharStartGum(PC_LEVEL), count ? *count : 0, JUM_GUMEK);
            const int n = bk.count;
            const int stake = bk.stake;
            const int64_t refill = bk.refill;
            {
                eng::Store::Batch batch;
                if (session.save) UtilImage::setPasanCount(PC_LEVEL);
                JUM_GUMEK = stake;
                UtilImage::setCharGumek(PC_LEVEL, refill);
                GUM_AI = refill;
                if (session.save) {
                    UtilImage::saveCHARGUM();
                    UtilImage::saveJUM_GUM();
                }
            }
            // At the first opponent the rating question follows, once.
            if (PC_LEVEL == 1 && GO_PYENGA == 0 && bots.rates()) {
                GO_PYENGA = 1;
                if (session.save) UtilImage::saveConf();
            }
            rec.opponentBankrupt = true;
            rec.bankruptcies = n;
            rec.refill = refill;
            rec.newStake = JUM_GUMEK;
            entering = true;
        }
        if (session.summary) session.summary->roundEnded(rec);
        log.writeRoundEnd(rec);
        if (bankrupt) log.writeMoney("opponent_refill");
        // What the rules made and let go this round (candidate records) is freed, as the
        // frame loop would: the memory is reused, nothing piles up.
        eng::drainPool();
        if (session.roundDone) session.roundDone(played, session.context);
        if (!more) break;
    }
    return 0;
}
