#include "app/transcript.h"

#include <vector>

#include "app/replay_file.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

const char* sideName(int side) {
    return side == 0 ? "user" : side == 1 ? "opponent" : "none";
}

std::string num(int64_t v) {
    return std::to_string(v);
}

std::string list(const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

std::string words(const std::vector<int>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + std::to_string(v[i]);
    return s.empty() ? "-" : s;
}

std::string quoted(const std::string& s) {
    return jsonQuoted(s);
}

std::string stringList(const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + quoted(v[i]);
    return s + "]";
}

int cardAt(int deckIdx) {
    objPae* p = Static::getPaeObj(deckIdx);
    return p ? p->paeNum : -1;
}

void handCards(const PosArray& hand, std::vector<int>& v) {
    v.clear();
    for (objPos* s : hand)
        if (s->isUsed) v.push_back(s->isBombToken ? 52 : cardAt(s->paeIdx1));
}

void pileCards(const PosArray& pile, std::vector<int>& v) {
    v.clear();
    for (objPos* s : pile)
        if (s->isUsed) v.push_back(cardAt(s->paeIdx1));
}

void floorPlace(const objPos* s, std::vector<int>& v) {
    v.clear();
    if (!s->isUsed) return;
    for (int idx : {s->paeIdx1, s->paeIdx2, s->paeIdx3, s->paeIdx4, s->bonusIdx1, s->bonusIdx2})
        if (idx >= 0 && idx < 50) v.push_back(cardAt(idx));
}

// The table's snapshot in the transcript's terms.
const TranscriptTable& tableOf(const gameRun& g) {
    static TranscriptTable t;
    for (std::size_t i = 0; i < 12; ++i) {
        if (i < g.badak.size())
            floorPlace(g.badak[i], t.floor[i]);
        else
            t.floor[i].clear();
    }
    handCards(g.myHand, t.hands[0]);
    handCards(g.othHand, t.hands[1]);
    const PosArray* piles[2][4] = {{&g.myGwangPile, &g.myTenPile, &g.myFivePile, &g.myPeePile},
                                   {&g.othGwangPile, &g.othTenPile, &g.othFivePile, &g.othPeePile}};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k) pileCards(*piles[side][k], t.piles[side][k]);
    t.deck.clear();
    for (int i = g.deckPos; i < 50; ++i) t.deck.push_back(cardAt(i));
    return t;
}

std::string piles(const TranscriptTable& t, int side) {
    return "{\"gwang\":" + list(t.piles[side][0]) + ",\"ten\":" + list(t.piles[side][1]) +
           ",\"five\":" + list(t.piles[side][2]) + ",\"pee\":" + list(t.piles[side][3]) + "}";
}

std::string table(const TranscriptTable& t) {
    std::string floor = "[";
    for (std::size_t i = 0; i < 12; ++i) floor += (i ? "," : "") + list(t.floor[i]);
    floor += "]";
    return "\"floor\":" + floor + ",\"hand_user\":" + list(t.hands[0]) +
           ",\"hand_opponent\":" + list(t.hands[1]) + ",\"piles_user\":" + piles(t, 0) +
           ",\"piles_opponent\":" + piles(t, 1);
}

std::string floorWords(const TranscriptTable& t) {
    std::string s;
    for (const auto& v : t.floor) {
        if (v.empty()) continue;
        if (!s.empty()) s += " | ";
        s += words(v);
    }
    return s.empty() ? "-" : s;
}

std::string moneys() {
    return ",\"money_user\":" + num(GUM_MY) + ",\"money_opponent\":" + num(GUM_AI);
}

}  // namespace

void Transcript::emit(const std::string& json, const std::string& text) {
    if (json_) {
        std::fputs(json.c_str(), json_);
        std::fputc('\n', json_);
    }
    if (text_) {
        std::fputs(text.c_str(), text_);
        std::fputc('\n', text_);
    }
}

void Transcript::note(const std::string& line) {
    if (text_) std::fprintf(text_, "%s\n", line.c_str());
}

void Transcript::writeRound(int leader, int charLevel, int millgi, int stake,
                            const int deck50[50]) {
    ++round_;
    if (quiet()) return;
    const std::vector<int> deck(deck50, deck50 + 50);
    emit("{\"event\":\"round\",\"round\":" + num(round_) + ",\"leader\":" + num(leader) +
             ",\"opponent\":" + num(PC_LEVEL) + ",\"char_level\":" + num(charLevel) +
             ",\"millgi\":" + num(millgi) + ",\"stake\":" + num(stake) + moneys() +
             ",\"deck\":" + list(deck) + "}",
         "round " + num(round_) + ": opponent " + num(PC_LEVEL) + " (deal profile " +
             num(charLevel) + "), " + sideName(leader) + " leads, stake " + num(stake) +
             ", carry-over x" + num(millgi) + ", money user " + num(GUM_MY) + " / opponent " +
             num(GUM_AI) + "\n  deck: " + words(deck));
}

void Transcript::writeSetup(const TranscriptTable& t) {
    if (quiet()) return;
    emit("{\"event\":\"setup\",\"round\":" + num(round_) + "," + table(t) +
             ",\"deck\":" + list(t.deck) + "}",
         "  floor: " + floorWords(t) + "\n  user hand: " + words(t.hands[0]) +
             "\n  opponent hand: " + words(t.hands[1]));
}

void Transcript::writeDeckChanged(const TranscriptTable& t, const char* why) {
    if (quiet()) return;
    emit("{\"event\":\"deck\",\"round\":" + num(round_) + ",\"why\":" + quoted(why) +
             ",\"deck\":" + list(t.deck) + "}",
         std::string("  deck rearranged (") + why + "): " + words(t.deck));
}

void Transcript::writePlay(const PlayRecord& p, const TranscriptTable& t) {
    ++plays_;
    if (quiet()) return;
    std::string events;
    for (const auto& e : p.events) events += " " + e;
    const std::string played = p.card == 52 ? std::string("bomb place-holder") : num(p.card);
    emit("{\"event\":\"play\",\"round\":" + num(round_) + ",\"side\":" + num(p.side) +
             ",\"card\":" + num(p.card) + ",\"bomb_token\":" + (p.card == 52 ? "true" : "false") +
             ",\"bonus_from_hand\":" + (p.fromHandBonus ? "true" : "false") +
             ",\"turned_up\":" + list(p.turnedUp) + ",\"captured\":" + list(p.captured) +
             ",\"pee_taken\":" + list(p.peeTaken) + ",\"events\":" + stringList(p.events) +
             ",\"pick\":" + (p.oneOfTwoPick >= 0 ? num(p.oneOfTwoPick) : "null") +
             ",\"drawn\":" + (p.drawn >= 0 ? num(p.drawn) : "null") + "," + table(t) + "}",
         std::string("  ") + sideName(p.side) + " plays " + played + ", turns " +
             words(p.turnedUp) + ", takes " + words(p.captured) +
             (p.peeTaken.empty() ? "" : ", pee from the other " + words(p.peeTaken)) +
             (events.empty() ? "" : " [" + events.substr(1) + "]") +
             (p.oneOfTwoPick >= 0 ? " (picked " + num(p.oneOfTwoPick) + ")" : "") +
             "\n    floor: " + floorWords(t));
}

void Transcript::writeScore(int side, const TranscriptScore& s) {
    if (quiet()) return;
    emit("{\"event\":\"score\",\"round\":" + num(round_) + ",\"side\":" + num(side) +
             ",\"points\":" + num(s.points) + ",\"go\":" + num(s.go) +
             ",\"shakes\":" + num(s.shakes) + ",\"ppuk\":" + num(s.ppuk) +
             ",\"baesu\":" + num(s.baesu) + ",\"pee_points\":" + num(s.peePoints) + "}",
         std::string("    score ") + sideName(side) + ": " + num(s.points) + " points, Go " +
             num(s.go) + ", shakes " + num(s.shakes) + ", ppuk " + num(s.ppuk) + ", multiplier " +
             num(s.baesu));
}

void Transcript::writeDecision(int side, const char* what, int value) {
    if (quiet()) return;
    emit("{\"event\":\"decision\",\"round\":" + num(round_) + ",\"side\":" + num(side) +
             ",\"what\":" + quoted(what) + ",\"value\":" + num(value) + "}",
         std::string("  ") + sideName(side) + " decides " + what + ": " + num(value));
}

void Transcript::writeMission(const int cards4[4], int condition, int multiplier,
                              const char* what) {
    if (quiet()) return;
    const std::vector<int> cards(cards4, cards4 + 4);
    emit("{\"event\":\"mission\",\"round\":" + num(round_) + ",\"what\":" + quoted(what) +
             ",\"cards\":" + list(cards) + ",\"condition\":" + num(condition) +
             ",\"multiplier\":" + num(multiplier) + "}",
         std::string("  mission ") + what + ": cards " + words(cards) + ", condition " +
             num(condition) + ", x" + num(multiplier));
}

void Transcript::writeRoundEnd(const RoundEndRecord& r) {
    ++ended_;
    if (quiet()) return;
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    emit("{\"event\":\"end\",\"round\":" + num(round_) + ",\"winner\":" + num(r.winner) +
             ",\"why\":" + quoted(r.why) + ",\"points\":" + num(r.points) + ",\"go\":" + num(r.go) +
             ",\"baesu\":" + num(r.baesu) + ",\"pee_bak\":" + b(r.peeBak) +
             ",\"gwang_bak\":" + b(r.gwangBak) + ",\"mung_bak\":" + b(r.mungBak) +
             ",\"go_bak\":" + b(r.goBak) + ",\"shakes\":" + num(r.shakes) +
             ",\"millgi\":" + num(r.millgi) + ",\"mission\":" + num(r.mission) +
             ",\"stake\":" + num(r.stake) + ",\"amount\":" + num(r.amount) +
             ",\"moved\":" + num(r.moved) + moneys() + ",\"carry_over\":" + b(r.carryOver) +
             ",\"opponent_bankrupt\":" + b(r.opponentBankrupt) +
             ",\"bankruptcies\":" + num(r.bankruptcies) + ",\"refill\":" + num(r.refill) +
             ",\"new_stake\":" + num(r.newStake) + "}",
         "  end of round " + num(round_) + ": " +
             (r.winner < 0 ? std::string("drawn") : std::string(sideName(r.winner)) + " wins") +
             " (" + r.why + "), " + num(r.points) + " points, Go " + num(r.go) + ", x" +
             num(r.baesu) + ", stake " + num(r.stake) + ", amount " + num(r.amount) + ", moved " +
             num(r.moved) + (r.carryOver ? ", carried over" : "") +
             (r.opponentBankrupt ? ", opponent bankrupt (" + num(r.bankruptcies) + "), refilled " +
                                       num(r.refill) + ", new stake " + num(r.newStake)
                                 : std::string()) +
             "; money user " + num(GUM_MY) + " / opponent " + num(GUM_AI));
}

void Transcript::writeMoney(const char* why) {
    if (quiet()) return;
    emit("{\"event\":\"money\",\"round\":" + num(round_) + ",\"why\":" + quoted(why) + moneys() +
             "}",
         std::string("  money (") + why + "): user " + num(GUM_MY) + " / opponent " + num(GUM_AI));
}

// Each event is written, then handed on.
void Transcript::onRound(gameRun& g) {
    int deck[50];
    for (int i = 0; i < 50; ++i) deck[i] = cardAt(i);
    writeRound(g.firstPlayer, CHAR_LEVEL, MILLGI, Static::getJum_Gumek(), deck);
    if (next_) next_->onRound(g);
}

void Transcript::onSetup(gameRun& g) {
    if (!quiet()) writeSetup(tableOf(g));
    if (next_) next_->onSetup(g);
}

void Transcript::onDeckChanged(gameRun& g, const char* why) {
    if (!quiet()) writeDeckChanged(tableOf(g), why);
    if (next_) next_->onDeckChanged(g, why);
}

void Transcript::onPlay(gameRun& g, const PlayRecord& p) {
    if (quiet())
        ++plays_;
    else
        writePlay(p, tableOf(g));
    if (next_) next_->onPlay(g, p);
}

void Transcript::onScore(gameRun& g, int side) {
    if (!quiet()) {
        const objJumsu& t = Static::tally(side);
        TranscriptScore s;
        s.points = Static::getJumsu(t);
        s.go = side ? GO_Ai : GO_My;
        s.shakes = side ? HUN_Ai : HUN_My;
        s.ppuk = side ? PPUK_Ai : PPUK_My;
        s.baesu = Static::getBaesu(side);
        s.peePoints = t.peePoints;
        writeScore(side, s);
    }
    if (next_) next_->onScore(g, side);
}

void Transcript::onDecision(gameRun& g, int side, const char* what, int value) {
    writeDecision(side, what, value);
    if (next_) next_->onDecision(g, side, what, value);
}

void Transcript::onMission(gameRun& g, const char* what) {
    const int cards[4] = {MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4};
    writeMission(cards, MISS_CONDISION, MissBaeNum, what);
    if (next_) next_->onMission(g, what);
}

void Transcript::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    writeRoundEnd(r);
    if (next_) next_->onRoundEnd(g, r);
}

void Transcript::onMoney(const char* why) {
    writeMoney(why);
    if (next_) next_->onMoney(why);
}
