/*
 * Writes the events of a match as a transcript, in two optional forms: one JSON object per line,
 * and indented text for reading. The on... handlers take what they need from the live table and
 * the globals and pass it as plain data to the write... methods, which need no gameRun. Each of
 * those builds its line in a reused buffer through Line and ends with emit(). A handler then
 * passes the event to next_, whether or not anything was written. Rounds, plays and round ends are
 * counted even when quiet() holds.
 */
#include "app/transcript.h"

#include <charconv>
#include <type_traits>
#include <vector>

#include "app/replay_file.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

// Any side other than 0 or 1, such as a negative winner, reads as none.
const char* sideName(int side) {
    return side == 0 ? "user" : side == 1 ? "opponent" : "none";
}

// Turns a position in the shuffled deck into the number of the card lying there, or -1 if there is
// no card object. The transcript's card lists hold these numbers, not deck positions.
int cardAt(int deckIdx) {
    objPae* p = Static::getPaeObj(deckIdx);
    return p ? p->paeNum : -1;
}

// Refills v in place, so its storage is kept from event to event. Unused slots are skipped, which
// means an entry's position in the list is not its slot number. A bomb token has no card to look
// up and is written as 52, the number writePlay() also tests for.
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

// Lists the up to four cards and two bonus cards of one floor place. Clearing comes before the
// isUsed test, so a place that has emptied does not keep the cards of an earlier event.
void floorPlace(const objPos* s, std::vector<int>& v) {
    v.clear();
    if (!s->isUsed) return;
    // An index outside 0 to 49 marks an unfilled position: with 7 and 30 in the first two and -1
    // in the rest, two cards are listed.
    for (int idx : {s->paeIdx1, s->paeIdx2, s->paeIdx3, s->paeIdx4, s->bonusIdx1, s->bonusIdx2})
        if (idx >= 0 && idx < 50) v.push_back(cardAt(idx));
}

// The table's snapshot in the transcript's terms.
const TranscriptTable& tableOf(const gameRun& g) {
    // One table shared by all calls: the returned reference shows the new state after the next
    // call, so a caller has to use it up before asking again.
    static TranscriptTable t;
    // The transcript has twelve places whatever the size of badak; places beyond it are cleared,
    // not left with old cards.
    for (std::size_t i = 0; i < 12; ++i) {
        if (i < g.badak.size())
            floorPlace(g.badak[i], t.floor[i]);
        else
            t.floor[i].clear();
    }
    handCards(g.myHand, t.hands[0]);
    handCards(g.othHand, t.hands[1]);
    // The order gwang, ten, five, pee is a contract with Line, which prints piles 0 to 3 under
    // those names.
    const PosArray* piles[2][4] = {{&g.myGwangPile, &g.myTenPile, &g.myFivePile, &g.myPeePile},
                                   {&g.othGwangPile, &g.othTenPile, &g.othFivePile, &g.othPeePile}};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k) pileCards(*piles[side][k], t.piles[side][k]);
    t.deck.clear();
    // The cards not yet drawn, next one first. With deckPos at 28 there are 22 entries, at 50
    // there are none.
    for (int i = g.deckPos; i < 50; ++i) t.deck.push_back(cardAt(i));
    return t;
}

// The pieces a line is made of, appended in place: a line is built in one reused buffer, so
// writing an event allocates nothing once the buffer has grown.
struct List {  // [1,2,3]
    // A reference, as in the other wrappers that hold a vector or a table: they pick an output
    // format without copying, so what they refer to must outlive the expression.
    const std::vector<int>& v;
};
struct Words {  // 1 2 3, or - for none
    const std::vector<int>& v;
};
struct Quoted {  // a JSON string
    const char* s;
};
struct QuotedList {  // ["a","b"]
    const std::vector<std::string>& v;
};
struct Bool {  // true, false
    bool b;
};
// Gives the fields without the surrounding braces or a leading comma; the caller adds both.
struct Table {  // the floor, the hands and the piles as JSON fields
    const TranscriptTable& t;
};
struct FloorWords {  // the floor's places as words, | between them
    const TranscriptTable& t;
};
// Holds nothing, since the amounts are read from GUM_MY and GUM_AI at the moment of writing. Its
// text begins with a comma, so it has to follow another field.
struct Moneys {  // both sides' money as JSON fields
};

// Appends to a string it does not own. Constructing a Line empties that string, so each output
// line is built by a single Line; the text stays behind for emit() when the Line is gone.
class Line {
  public:
    explicit Line(std::string& s) : s_(s) { s_.clear(); }
    Line& operator<<(const char* t) {
        s_ += t;
        return *this;
    }
    Line& operator<<(const std::string& t) {
        s_ += t;
        return *this;
    }
    Line& operator<<(char c) {
        s_ += c;
        return *this;
    }
    // Takes the integer types. A char has its own overload and comes out as a letter, and truth
    // values are passed through Bool to be written as words.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) Line&
    operator<<(T v) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot
        // run out of room and its error code needs no check.
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, static_cast<int64_t>(v));
        s_.append(b, static_cast<std::size_t>(r.ptr - b));
        return *this;
    }
    Line& operator<<(Bool v) { return *this << (v.b ? "true" : "false"); }
    Line& operator<<(List l) {
        s_ += '[';
        for (std::size_t i = 0; i < l.v.size(); ++i) {
            if (i) s_ += ',';
            *this << l.v[i];
        }
        s_ += ']';
        return *this;
    }
    Line& operator<<(Words w) {
        if (w.v.empty()) return *this << '-';
        for (std::size_t i = 0; i < w.v.size(); ++i) {
            if (i) s_ += ' ';
            *this << w.v[i];
        }
        return *this;
    }
    Line& operator<<(Quoted q) { return *this << jsonQuoted(q.s); }
    Line& operator<<(QuotedList l) {
        s_ += '[';
        for (std::size_t i = 0; i < l.v.size(); ++i) {
            if (i) s_ += ',';
            *this << jsonQuoted(l.v[i]);
        }
        s_ += ']';
        return *this;
    }
    Line& operator<<(Table w) {
        const TranscriptTable& t = w.t;
        *this << "\"floor\":[";
        for (std::size_t i = 0; i < 12; ++i) {
            if (i) s_ += ',';
            *this << List{t.floor[i]};
        }
        return *this << "],\"hand_user\":" << List{t.hands[0]}
                     << ",\"hand_opponent\":" << List{t.hands[1]}
                     << ",\"piles_user\":" << piles(t, 0) << ",\"piles_opponent\":" << piles(t, 1);
    }
    // Empty places are dropped here: {3,7}, {} and {12} become 3 7 | 12. The JSON form keeps them
    // as empty lists, so only there can a place's number be read off.
    Line& operator<<(FloorWords w) {
        bool any = false;
        for (const auto& v : w.t.floor) {
            if (v.empty()) continue;
            if (any) s_ += " | ";
            any = true;
            *this << Words{v};
        }
        // With no card on the floor a dash stands in, as Words does for an empty list.
        return any ? *this : *this << '-';
    }
    Line& operator<<(Moneys) {
        return *this << ",\"money_user\":" << GUM_MY << ",\"money_opponent\":" << GUM_AI;
    }

  private:
    // Picks one side's four piles out of the table, so that the Table overload can print them as a
    // nested object.
    struct Piles {
        const TranscriptTable& t;
        int side;
    };
    static Piles piles(const TranscriptTable& t, int side) { return {t, side}; }
    Line& operator<<(Piles p) {
        const auto& k = p.t.piles[p.side];
        return *this << "{\"gwang\":" << List{k[0]} << ",\"ten\":" << List{k[1]}
                     << ",\"five\":" << List{k[2]} << ",\"pee\":" << List{k[3]} << '}';
    }
    std::string& s_;
};

}  // namespace

// Ends and writes the lines just built. The write... methods fill each buffer under the same json_
// and text_ tests as here, so an old line is never sent again. The newline goes into the buffer
// first, which lets each stream get its line in one write.
void Transcript::emit() {
    if (json_) {
        jsonLine_ += '\n';
        std::fwrite(jsonLine_.data(), 1, jsonLine_.size(), json_);
    }
    if (text_) {
        textLine_ += '\n';
        std::fwrite(textLine_.data(), 1, textLine_.size(), text_);
    }
}

// Goes to the readable transcript alone; the JSON Lines stream gets no entry for it.
void Transcript::note(const std::string& line) {
    if (text_) std::fprintf(text_, "%s\n", line.c_str());
}

// Opens a round. The money and the opponent's number come from the globals, not from the
// arguments, so they must be up to date before the call.
void Transcript::writeRound(int leader, int charLevel, int millgi, int stake,
                            const int deck50[50]) {
    // Counted before the quiet test, because the later events carry this number and the count must
    // hold without any output.
    ++round_;
    if (quiet()) return;
    // List and Words take a vector, so the array is copied into a member whose storage is reused;
    // writeMission() borrows the same one for its four cards.
    deck_.assign(deck50, deck50 + 50);
    if (json_)
        Line(jsonLine_) << "{\"event\":\"round\",\"round\":" << round_ << ",\"leader\":" << leader
                        << ",\"opponent\":" << PC_LEVEL << ",\"char_level\":" << charLevel
                        << ",\"millgi\":" << millgi << ",\"stake\":" << stake << Moneys{}
                        << ",\"deck\":" << List{deck_} << '}';
    if (text_)
        Line(textLine_) << "round " << round_ << ": opponent " << PC_LEVEL << " (deal profile "
                        << charLevel << "), " << sideName(leader) << " leads, stake " << stake
                        << ", carry-over x" << millgi << ", money user " << GUM_MY << " / opponent "
                        << GUM_AI << "\n  deck: " << Words{deck_};
    emit();
}

// Records the dealt table. The remaining deck goes into the JSON line but not into the text.
void Transcript::writeSetup(const TranscriptTable& t) {
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"setup\",\"round\":" << round_ << ',' << Table{t}
                        << ",\"deck\":" << List{t.deck} << '}';
    if (text_)
        Line(textLine_) << "  floor: " << FloorWords{t} << "\n  user hand: " << Words{t.hands[0]}
                        << "\n  opponent hand: " << Words{t.hands[1]};
    emit();
}

// Lists the whole remaining deck again, so a reader can replace the earlier order instead of
// working out the change.
void Transcript::writeDeckChanged(const TranscriptTable& t, const char* why) {
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"deck\",\"round\":" << round_ << ",\"why\":" << Quoted{why}
                        << ",\"deck\":" << List{t.deck} << '}';
    if (text_) Line(textLine_) << "  deck rearranged (" << why << "): " << Words{t.deck};
    emit();
}

// Writes one play together with the table as t shows it. The JSON line has every field each time,
// while the text leaves out what did not happen.
void Transcript::writePlay(const PlayRecord& p, const TranscriptTable& t) {
    ++plays_;
    if (quiet()) return;
    if (json_) {
        Line j(jsonLine_);
        j << "{\"event\":\"play\",\"round\":" << round_ << ",\"side\":" << p.side
          << ",\"card\":" << p.card << ",\"bomb_token\":" << Bool{p.card == 52}
          << ",\"bonus_from_hand\":" << Bool{p.fromHandBonus}
          << ",\"turned_up\":" << List{p.turnedUp} << ",\"captured\":" << List{p.captured}
          << ",\"pee_taken\":" << List{p.peeTaken} << ",\"events\":" << QuotedList{p.events}
          << ",\"pick\":";
        // A negative pick means that no choice between two cards was made. JSON says null, so that
        // it cannot be taken for a card; drawn is treated the same way.
        if (p.oneOfTwoPick >= 0)
            j << p.oneOfTwoPick;
        else
            j << "null";
        j << ",\"drawn\":";
        if (p.drawn >= 0)
            j << p.drawn;
        else
            j << "null";
        j << ',' << Table{t} << '}';
    }
    if (text_) {
        Line x(textLine_);
        x << "  " << sideName(p.side) << " plays ";
        if (p.card == 52)
            x << "bomb place-holder";
        else
            x << p.card;
        x << ", turns " << Words{p.turnedUp} << ", takes " << Words{p.captured};
        if (!p.peeTaken.empty()) x << ", pee from the other " << Words{p.peeTaken};
        // The first event opens the bracket and later ones are set off by a space: a and b give [a
        // b]. With no events neither bracket is written.
        for (std::size_t i = 0; i < p.events.size(); ++i) x << (i ? " " : " [") << p.events[i];
        if (!p.events.empty()) x << ']';
        if (p.oneOfTwoPick >= 0) x << " (picked " << p.oneOfTwoPick << ')';
        x << "\n    floor: " << FloorWords{t};
    }
    emit();
}

void Transcript::writeScore(int side, const TranscriptScore& s) {
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"score\",\"round\":" << round_ << ",\"side\":" << side
                        << ",\"points\":" << s.points << ",\"go\":" << s.go
                        << ",\"shakes\":" << s.shakes << ",\"ppuk\":" << s.ppuk
                        << ",\"baesu\":" << s.baesu << ",\"pee_points\":" << s.peePoints << '}';
    if (text_)
        Line(textLine_) << "    score " << sideName(side) << ": " << s.points << " points, Go "
                        << s.go << ", shakes " << s.shakes << ", ppuk " << s.ppuk << ", multiplier "
                        << s.baesu;
    emit();
}

// The value is written as the bare number it was given; its meaning depends on what.
void Transcript::writeDecision(int side, const char* what, int value) {
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"decision\",\"round\":" << round_ << ",\"side\":" << side
                        << ",\"what\":" << Quoted{what} << ",\"value\":" << value << '}';
    if (text_) Line(textLine_) << "  " << sideName(side) << " decides " << what << ": " << value;
    emit();
}

void Transcript::writeMission(const int cards4[4], int condition, int multiplier,
                              const char* what) {
    if (quiet()) return;
    deck_.assign(cards4, cards4 + 4);
    if (json_)
        Line(jsonLine_) << "{\"event\":\"mission\",\"round\":" << round_
                        << ",\"what\":" << Quoted{what} << ",\"cards\":" << List{deck_}
                        << ",\"condition\":" << condition << ",\"multiplier\":" << multiplier
                        << '}';
    if (text_)
        Line(textLine_) << "  mission " << what << ": cards " << Words{deck_} << ", condition "
                        << condition << ", x" << multiplier;
    emit();
}

// Closes a round. The two moneys are read as the line is written, so the settlement must already
// be in the globals if the line is to show its result.
void Transcript::writeRoundEnd(const RoundEndRecord& r) {
    ++ended_;
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"end\",\"round\":" << round_ << ",\"winner\":" << r.winner
                        << ",\"why\":" << Quoted{r.why.c_str()} << ",\"points\":" << r.points
                        << ",\"go\":" << r.go << ",\"baesu\":" << r.baesu
                        << ",\"pee_bak\":" << Bool{r.peeBak}
                        << ",\"gwang_bak\":" << Bool{r.gwangBak}
                        << ",\"mung_bak\":" << Bool{r.mungBak} << ",\"go_bak\":" << Bool{r.goBak}
                        << ",\"shakes\":" << r.shakes << ",\"millgi\":" << r.millgi
                        << ",\"mission\":" << r.mission << ",\"stake\":" << r.stake
                        << ",\"amount\":" << r.amount << ",\"moved\":" << r.moved << Moneys{}
                        << ",\"carry_over\":" << Bool{r.carryOver}
                        << ",\"opponent_bankrupt\":" << Bool{r.opponentBankrupt}
                        << ",\"bankruptcies\":" << r.bankruptcies << ",\"refill\":" << r.refill
                        << ",\"new_stake\":" << r.newStake << '}';
    if (text_) {
        Line x(textLine_);
        x << "  end of round " << round_ << ": ";
        // A negative winner is a drawn round; the JSON line keeps the number itself.
        if (r.winner < 0)
            x << "drawn";
        else
            x << sideName(r.winner) << " wins";
        x << " (" << r.why << "), " << r.points << " points, Go " << r.go << ", x" << r.baesu
          << ", stake " << r.stake << ", amount " << r.amount << ", moved " << r.moved;
        if (r.carryOver) x << ", carried over";
        // The text names the refill and the new stake only after a bankruptcy, whereas the JSON
        // line always carries both.
        if (r.opponentBankrupt)
            x << ", opponent bankrupt (" << r.bankruptcies << "), refilled " << r.refill
              << ", new stake " << r.newStake;
        x << "; money user " << GUM_MY << " / opponent " << GUM_AI;
    }
    emit();
}

void Transcript::writeMoney(const char* why) {
    if (quiet()) return;
    if (json_)
        Line(jsonLine_) << "{\"event\":\"money\",\"round\":" << round_ << ",\"why\":" << Quoted{why}
                        << Moneys{} << '}';
    if (text_)
        Line(textLine_) << "  money (" << why << "): user " << GUM_MY << " / opponent " << GUM_AI;
    emit();
}

// Each event is written, then handed on.
void Transcript::onRound(gameRun& g) {
    int deck[50];
    // Starts at 0 rather than at deckPos, so the round's line holds the full order of all 50
    // cards.
    for (int i = 0; i < 50; ++i) deck[i] = cardAt(i);
    writeRound(g.firstPlayer, CHAR_LEVEL, MILLGI, Static::getJum_Gumek(), deck);
    if (next_) next_->onRound(g);
}

void Transcript::onSetup(gameRun& g) {
    // writeSetup() tests quiet() too; testing it here first saves walking the whole table for
    // nothing.
    if (!quiet()) writeSetup(tableOf(g));
    if (next_) next_->onSetup(g);
}

void Transcript::onDeckChanged(gameRun& g, const char* why) {
    if (!quiet()) writeDeckChanged(tableOf(g), why);
    if (next_) next_->onDeckChanged(g, why);
}

void Transcript::onPlay(gameRun& g, const PlayRecord& p) {
    // writePlay() does its own counting, so the quiet branch adds the play itself. Either way each
    // play counts once.
    if (quiet())
        ++plays_;
    else
        writePlay(p, tableOf(g));
    if (next_) next_->onPlay(g, p);
}

void Transcript::onScore(gameRun& g, int side) {
    // Collects one side's standing from the tally and the per-side globals, where a side other
    // than 0 selects the opponent's. Skipped when quiet, as there is nothing to count.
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
    // Needs no quiet test here: the arguments are ready to hand and writeDecision() makes the test
    // itself.
    writeDecision(side, what, value);
    if (next_) next_->onDecision(g, side, what, value);
}

void Transcript::onMission(gameRun& g, const char* what) {
    const int cards[4] = {MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4};
    writeMission(cards, MISS_CONDISION, MissBaeNum, what);
    if (next_) next_->onMission(g, what);
}

void Transcript::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    // Also called when quiet, since the number of ended rounds is kept inside it.
    writeRoundEnd(r);
    if (next_) next_->onRoundEnd(g, r);
}

void Transcript::onMoney(const char* why) {
    writeMoney(why);
    if (next_) next_->onMoney(why);
}
