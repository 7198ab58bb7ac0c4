/*
 * Turns match events into text and JSON. Each on method calls its write method, which builds both
 * forms and passes them to emit, and then forwards the event to the next observer. Cards, money
 * and scores are read from the game and from globals at that moment, so an event must be reported
 * while the state it describes still stands. The JSON is assembled by hand: helpers return either
 * complete values or fragments, and the commas between them are part of what each helper promises.
 */
#include "app/transcript.h"

#include <vector>

#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Any side other than 0 or 1, such as -1, reads as "none".
const char* sideName(int side) {
    return side == 0 ? "user" : side == 1 ? "opponent" : "none";
}

// Takes 64 bits so that money amounts and plain ints go through the same helper without being cut
// short.
std::string num(int64_t v) {
    return std::to_string(v);
}

// Builds a JSON array by putting a comma before every element but the first: 3 and 17 give [3,17],
// and an empty vector gives [].
std::string list(const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

// The readable counterpart of list: numbers separated by spaces, with a dash for none so that the
// text never shows a blank gap.
std::string words(const std::vector<int>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + std::to_string(v[i]);
    return s.empty() ? "-" : s;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // The cast is needed where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there and would be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string stringList(const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + quoted(v[i]);
    return s + "]";
}

// Converts a deck position to the number of the card lying there, or -1 when there is no card
// object. Slots store positions, while the transcript reports card numbers.
int cardAt(int deckIdx) {
    objPae* p = Static::getPaeObj(deckIdx);
    return p ? p->paeNum : -1;
}

std::vector<int> handCards(const PosArray& hand) {
    std::vector<int> v;
    for (objPos* s : hand)
        if (s->isUsed) v.push_back(s->isBombToken ? 52 : cardAt(s->paeIdx1));
    return v;
}

// Skips unused slots and keeps slot order, so the result lists just the captured cards.
std::vector<int> pileCards(const PosArray& pile) {
    std::vector<int> v;
    for (objPos* s : pile)
        if (s->isUsed) v.push_back(cardAt(s->paeIdx1));
    return v;
}

// Collects the cards lying at one floor place, the four ordinary positions first and then the two
// bonus ones. An unused place gives an empty list.
std::vector<int> floorPlace(const objPos* s) {
    std::vector<int> v;
    if (!s->isUsed) return v;
    // Positions outside 0 to 49 mark nothing to look up and are dropped: 12, 30 and four times -1
    // yield two cards.
    for (int idx : {s->paeIdx1, s->paeIdx2, s->paeIdx3, s->paeIdx4, s->bonusIdx1, s->bonusIdx2})
        if (idx >= 0 && idx < 50) v.push_back(cardAt(idx));
    return v;
}

// Lists what is still to be drawn, next card first. With deckPos at 48 that is two cards, and at
// 50 the list is empty.
std::vector<int> remainingDeck(const gameRun& g) {
    std::vector<int> v;
    for (int i = g.deckPos; i < 50; ++i) v.push_back(cardAt(i));
    return v;
}

// Any nonzero side selects the opponent's piles, so callers should pass just 0 or 1.
std::string piles(const gameRun& g, int side) {
    const PosArray& gw = side ? g.othGwangPile : g.myGwangPile;
    const PosArray& te = side ? g.othTenPile : g.myTenPile;
    const PosArray& fi = side ? g.othFivePile : g.myFivePile;
    const PosArray& pe = side ? g.othPeePile : g.myPeePile;
    return "{\"gwang\":" + list(pileCards(gw)) + ",\"ten\":" + list(pileCards(te)) +
           ",\"five\":" + list(pileCards(fi)) + ",\"pee\":" + list(pileCards(pe)) + "}";
}

// Returns a run of JSON fields without enclosing braces or a comma at either end; the caller
// supplies both.
std::string table(const gameRun& g) {
    std::string floor = "[";
    for (std::size_t i = 0; i < g.badak.size(); ++i)
        floor += (i ? "," : "") + list(floorPlace(g.badak[i]));
    floor += "]";
    return "\"floor\":" + floor + ",\"hand_user\":" + list(handCards(g.myHand)) +
           ",\"hand_opponent\":" + list(handCards(g.othHand)) + ",\"piles_user\":" + piles(g, 0) +
           ",\"piles_opponent\":" + piles(g, 1);
}

std::string floorWords(const gameRun& g) {
    std::string s;
    for (objPos* p : g.badak) {
        const auto v = floorPlace(p);
        if (v.empty()) continue;
        if (!s.empty()) s += " | ";
        s += words(v);
    }
    return s.empty() ? "-" : s;
}

// Unlike table, this fragment brings its own leading comma, so it must follow another field and
// needs no comma before it.
std::string moneys() {
    return ",\"money_user\":" + num(GUM_MY) + ",\"money_opponent\":" + num(GUM_AI);
}

}  // namespace

// Writes to whichever streams exist and ends each entry with a newline. The text may contain line
// breaks of its own, but the JSON must not, since one line is one object.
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

// Goes to the readable stream alone, so the JSON file holds nothing but events. The fixed format
// keeps percent signs in the line literal.
void Transcript::note(const std::string& line) {
    if (text_) std::fprintf(text_, "%s\n", line.c_str());
}

void Transcript::writeRound(gameRun& g) {
    // Counted before the quiet check, so rounds() is right even when both streams are null. The
    // other two counters follow the same pattern.
    ++round_;
    if (quiet()) return;
    std::vector<int> deck;
    // Records all 50 positions regardless of deckPos, giving the complete order of the deck for
    // this round; later events list only what remains.
    for (int i = 0; i < 50; ++i) deck.push_back(cardAt(i));
    const int stake = Static::getJum_Gumek();
    emit("{\"event\":\"round\",\"round\":" + num(round_) + ",\"leader\":" + num(g.firstPlayer) +
             ",\"opponent\":" + num(PC_LEVEL) + ",\"char_level\":" + num(CHAR_LEVEL) +
             ",\"millgi\":" + num(MILLGI) + ",\"stake\":" + num(stake) + moneys() +
             ",\"deck\":" + list(deck) + "}",
         "round " + num(round_) + ": opponent " + num(PC_LEVEL) + " (deal profile " +
             num(CHAR_LEVEL) + "), " + sideName(g.firstPlayer) + " leads, stake " + num(stake) +
             ", carry-over x" + num(MILLGI) + ", money user " + num(GUM_MY) + " / opponent " +
             num(GUM_AI) + "\n  deck: " + words(deck));
}

// Shows the dealt state: the floor, both hands and the undrawn rest of the deck. The rest of the
// deck and the piles go to the JSON alone.
void Transcript::writeSetup(gameRun& g) {
    if (quiet()) return;
    emit("{\"event\":\"setup\",\"round\":" + num(round_) + "," + table(g) +
             ",\"deck\":" + list(remainingDeck(g)) + "}",
         "  floor: " + floorWords(g) + "\n  user hand: " + words(handCards(g.myHand)) +
             "\n  opponent hand: " + words(handCards(g.othHand)));
}

// Writes the whole remaining order again, because the one reported earlier no longer holds. The
// reason must not be null, as strings are built from it.
void Transcript::writeDeckChanged(gameRun& g, const char* why) {
    if (quiet()) return;
    emit("{\"event\":\"deck\",\"round\":" + num(round_) + ",\"why\":" + quoted(why) +
             ",\"deck\":" + list(remainingDeck(g)) + "}",
         std::string("  deck rearranged (") + why + "): " + words(remainingDeck(g)));
}

void Transcript::writePlay(gameRun& g, const PlayRecord& p) {
    ++plays_;
    if (quiet()) return;
    std::string events;
    // Each event gets a space in front, so two events a and b become " a b". The substr(1) further
    // down drops the first space and runs only when there is at least one event.
    for (const auto& e : p.events) events += " " + e;
    // The text names the place-holder in words, while the JSON keeps 52 as the card and adds a
    // flag for it.
    const std::string played = p.card == 52 ? std::string("bomb place-holder") : num(p.card);
    // A negative pick or drawn card means there was none and becomes null. Zero counts as a real
    // value, which is why the tests are for zero or more.
    emit("{\"event\":\"play\",\"round\":" + num(round_) + ",\"side\":" + num(p.side) +
             ",\"card\":" + num(p.card) + ",\"bomb_token\":" + (p.card == 52 ? "true" : "false") +
             ",\"bonus_from_hand\":" + (p.fromHandBonus ? "true" : "false") +
             ",\"turned_up\":" + list(p.turnedUp) + ",\"captured\":" + list(p.captured) +
             ",\"pee_taken\":" + list(p.peeTaken) + ",\"events\":" + stringList(p.events) +
             ",\"pick\":" + (p.oneOfTwoPick >= 0 ? num(p.oneOfTwoPick) : "null") +
             ",\"drawn\":" + (p.drawn >= 0 ? num(p.drawn) : "null") + "," + table(g) + "}",
         std::string("  ") + sideName(p.side) + " plays " + played + ", turns " +
             words(p.turnedUp) + ", takes " + words(p.captured) +
             (p.peeTaken.empty() ? "" : ", pee from the other " + words(p.peeTaken)) +
             (events.empty() ? "" : " [" + events.substr(1) + "]") +
             (p.oneOfTwoPick >= 0 ? " (picked " + num(p.oneOfTwoPick) + ")" : "") +
             "\n    floor: " + floorWords(g));
}

// Computes the points and multiplier afresh through Static and takes the other counts from the
// globals for that side; the game object is not needed.
void Transcript::writeScore(gameRun&, int side) {
    if (quiet()) return;
    const objJumsu& t = Static::tally(side);
    const int points = Static::getJumsu(t);
    const int go = side ? GO_Ai : GO_My;
    const int shakes = side ? HUN_Ai : HUN_My;
    const int ppuk = side ? PPUK_Ai : PPUK_My;
    const int baesu = Static::getBaesu(side);
    emit("{\"event\":\"score\",\"round\":" + num(round_) + ",\"side\":" + num(side) +
             ",\"points\":" + num(points) + ",\"go\":" + num(go) + ",\"shakes\":" + num(shakes) +
             ",\"ppuk\":" + num(ppuk) + ",\"baesu\":" + num(baesu) +
             ",\"pee_points\":" + num(t.peePoints) + "}",
         std::string("    score ") + sideName(side) + ": " + num(points) + " points, Go " +
             num(go) + ", shakes " + num(shakes) + ", ppuk " + num(ppuk) + ", multiplier " +
             num(baesu));
}

// The name and value of the decision are written as passed, without being interpreted here.
void Transcript::writeDecision(gameRun&, int side, const char* what, int value) {
    if (quiet()) return;
    emit("{\"event\":\"decision\",\"round\":" + num(round_) + ",\"side\":" + num(side) +
             ",\"what\":" + quoted(what) + ",\"value\":" + num(value) + "}",
         std::string("  ") + sideName(side) + " decides " + what + ": " + num(value));
}

void Transcript::writeMission(gameRun&, const char* what) {
    if (quiet()) return;
    // All four card slots are written as they stand, so the array has a fixed length.
    const std::vector<int> cards = {MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4};
    emit("{\"event\":\"mission\",\"round\":" + num(round_) + ",\"what\":" + quoted(what) +
             ",\"cards\":" + list(cards) + ",\"condition\":" + num(MISS_CONDISION) +
             ",\"multiplier\":" + num(MissBaeNum) + "}",
         std::string("  mission ") + what + ": cards " + words(cards) + ", condition " +
             num(MISS_CONDISION) + ", x" + num(MissBaeNum));
}

// The round number is not advanced here, so this entry carries the same number as the round event
// it closes.
void Transcript::writeRoundEnd(gameRun&, const RoundEndRecord& r) {
    ++ended_;
    if (quiet()) return;
    // Gives bare JSON booleans; passing a bool to num would print 1 or 0.
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    // The JSON has every field in each round, so readers need not test for missing keys. The text
    // mentions the refill and new stake only after a bankruptcy. A negative winner reads as
    // "drawn" in the text but stays a number in the JSON.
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

// Reports both balances without needing a game, so it also works outside a match; before the first
// round it carries round 0.
void Transcript::writeMoney(const char* why) {
    if (quiet()) return;
    emit("{\"event\":\"money\",\"round\":" + num(round_) + ",\"why\":" + quoted(why) + moneys() +
             "}",
         std::string("  money (") + why + "): user " + num(GUM_MY) + " / opponent " + num(GUM_AI));
}

// Each event is written, then handed on.
void Transcript::onRound(gameRun& g) {
    // Writing comes first in all these handlers, so the entry shows the state before the next
    // observer can act on it, and is already written if that observer then stops the run.
    writeRound(g);
    if (next_) next_->onRound(g);
}

void Transcript::onSetup(gameRun& g) {
    writeSetup(g);
    if (next_) next_->onSetup(g);
}

void Transcript::onDeckChanged(gameRun& g, const char* why) {
    writeDeckChanged(g, why);
    if (next_) next_->onDeckChanged(g, why);
}

void Transcript::onPlay(gameRun& g, const PlayRecord& p) {
    // The record is only borrowed for the call: its lists are turned into strings here and nothing
    // of it is kept.
    writePlay(g, p);
    if (next_) next_->onPlay(g, p);
}

void Transcript::onScore(gameRun& g, int side) {
    writeScore(g, side);
    if (next_) next_->onScore(g, side);
}

void Transcript::onDecision(gameRun& g, int side, const char* what, int value) {
    writeDecision(g, side, what, value);
    if (next_) next_->onDecision(g, side, what, value);
}

void Transcript::onMission(gameRun& g, const char* what) {
    writeMission(g, what);
    if (next_) next_->onMission(g, what);
}

void Transcript::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    writeRoundEnd(g, r);
    if (next_) next_->onRoundEnd(g, r);
}

void Transcript::onMoney(const char* why) {
    writeMoney(why);
    // With no observer set the event simply ends here.
    if (next_) next_->onMoney(why);
}
