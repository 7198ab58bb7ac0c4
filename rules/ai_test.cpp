
/*
 * Checks the opponent's card values, its choice of move and its Go or Stop against worked numbers,
 * then checks that the decisions do not depend on whose view or which storage they are read from.
 * The early tests write tallies, mission and visible months into the table's globals and compare
 * results with sums of the round-numbered weights. The move tests feed hand-made candidates
 * straight to the chooser. The last tests run candidates, move, pick of two and Go or Stop in
 * sequence for two equivalent views and compare the lists of results. State set by one case
 * carries into the next unless it is reset, so the loops clear what they vary.
 */
#include "rules/round.h"
#include "test_support/rules_fixture.h"
#include "util/user_math.h"

namespace {

// Weights are 10 x (k + 1): W0 10, W1 20, W2 30, W3 40, W7 80, W8 90, W9 100, W10 110,
// W11 120, W12 130, W13 140, W14 150, W16 170, W17 180, W18 190, W19 200.
using RulesAi = RulesTest;

// The base worth is a weight chosen by the card's slot, plus one for a bird: card 5 is W1 + 1 = 21
// while card 17 is plain W1 = 20. Ribbons carry a built-in extra one, so card 2 gives 30 + 1 = 31.
// Card 50 has a fixed 3 that no weight changes.
TEST_F(RulesAi, OwnWorthOfEveryKind) {
    struct Case {
        int card, worth;
    };
    for (Case c :
         {Case{1, 10}, Case{45, 10}, Case{5, 21}, Case{13, 21}, Case{30, 21}, Case{17, 20},
          Case{46, 20}, Case{2, 31}, Case{47, 31}, Case{38, 31}, Case{42, 40}, Case{48, 40},
          Case{49, 40}, Case{33, 40}, Case{3, 40}, Case{44, 40}, Case{50, 3}}) {
        EXPECT_EQ(Static::AI_getGibonJumsu(c.card), c.worth) << "card " << c.card;
    }
    // A mission card is worth W7 more, only while the mission is open.
    MISSNUM_1 = 45;
    MISSNUM_2 = 1;
    MISSNUM_3 = 41;
    // The mission cards are set but the mission is not yet shown, so card 45 keeps its plain W0 of
    // 10.
    EXPECT_EQ(Static::AI_getGibonJumsu(45), 10);
    isViewMission = true;
    EXPECT_EQ(Static::AI_getGibonJumsu(45), 90);
    // Card 9 is not among the mission cards, so an open mission adds nothing to it.
    EXPECT_EQ(Static::AI_getGibonJumsu(9), 10);
    // A mission counts as open only while its condition is 0, so any other value removes the extra
    // 80 even though the mission is still shown.
    MISS_CONDISION = 3;
    EXPECT_EQ(Static::AI_getGibonJumsu(45), 10);
}

// The bonus is a flat weight per kind plus extras when the opponent's own tally is one short of a
// score. Extras add up: a bright with 4 held gets W8 90, W16 170 for being near and W12 130 for
// holding more than three, 390 in all. Pee cards get 0 here because their gain is valued
// separately by the pee bonus.
TEST_F(RulesAi, KindBonusFromTheOpponentsTally) {
    objJumsu& t = Static::tally(1);
    struct Case {
        const char* what;
        void (*setup)(objJumsu&);
        int card, bonus;
    };
    const Case cases[] = {
        {"ribbon", [](objJumsu&) {}, 22, 110},
        {"ribbon, 4 held", [](objJumsu& j) { j.fiveCount = 4; }, 22, 110 + 190},
        {"ribbon completing blue", [](objJumsu& j) { j.chungdanCount = 2; }, 22, 110 + 150},
        {"ribbon of another set", [](objJumsu& j) { j.chungdanCount = 2; }, 14, 110},
        {"ribbon 47 is in no set", [](objJumsu& j) { j.hongdanCount = j.chodanCount = 2; }, 47,
         110},
        {"animal", [](objJumsu&) {}, 17, 100},
        {"animal, 4 held", [](objJumsu& j) { j.tenCount = 4; }, 17, 100 + 180},
        {"third bird", [](objJumsu& j) { j.godoriCount = 2; }, 30, 100 + 140},
        {"not a bird", [](objJumsu& j) { j.godoriCount = 2; }, 17, 100},
        {"card 33 is an animal here", [](objJumsu&) {}, 33, 100},
        {"bright", [](objJumsu& j) { j.gwangCount = 1; }, 1, 90},
        {"bright, 2 held", [](objJumsu& j) { j.gwangCount = 2; }, 1, 90 + 170},
        {"bright, 4 held", [](objJumsu& j) { j.gwangCount = 4; }, 1, 90 + 170 + 130},
        {"pee", [](objJumsu& j) { j.peePoints = 12; }, 3, 0},
        {"double pee", [](objJumsu&) {}, 42, 0},
    };
    for (const Case& c : cases) {
        // The setups only write the fields they need, so the tally must be cleared first or an
        // earlier near score would raise the next bonus.
        t.resetJumsu();
        c.setup(t);
        EXPECT_EQ(Static::AI_getKindBonus(c.card), c.bonus) << c.what;
    }
    // The user's tally plays no part.
    t.resetJumsu();
    // Nine ribbons would add W18 if this tally were read; the bonus staying at 110 shows that only
    // the opponent's own side counts.
    Static::tally(0).fiveCount = 9;
    EXPECT_EQ(Static::AI_getKindBonus(22), 110);
}

// A take is the worth and kind bonus of both cards plus one pee bonus on their combined gain. The
// gain must be summed before the bonus is worked out, because the W19 extra is added once and
// depends on whether the total reaches 10.
TEST_F(RulesAi, WorthOfTakingAFloorCard) {
    objJumsu& t = Static::tally(1);
    // Two single pees: own 40 + 40, pee bonus 2 x W11.
    EXPECT_EQ(Static::AI_getComputeJumsu(3, 4), 40 + 40 + 240);
    // Reaching 10 pee points adds W19; so does holding 9 already.
    t.peePoints = 8;
    // 8 held plus a gain of 2 reaches 10, so W19 is added although 8 alone is below the near mark
    // of 9.
    EXPECT_EQ(Static::AI_getComputeJumsu(3, 4), 40 + 40 + 240 + 200);
    t.peePoints = 9;
    EXPECT_EQ(Static::AI_getComputeJumsu(3), 40 + 120 + 200);
    // 7 + 2 is only 9, and 7 is itself below 9, so neither condition for W19 holds.
    t.peePoints = 7;
    EXPECT_EQ(Static::AI_getComputeJumsu(3, 4), 40 + 40 + 240);
    // Card 33 counts no pee here; the single pee beside it does.
    t.peePoints = 0;
    // The sum is 40 for each card, W9 100 for the animal and W11 120 for the one pee point that
    // card 35 brings.
    EXPECT_EQ(Static::AI_getComputeJumsu(33, 35), 40 + 40 + 100 + 120);
    // Card 50 counts nothing but its own 3; a double pee counts 2.
    EXPECT_EQ(Static::AI_getComputeJumsu(50), 3);
    EXPECT_EQ(Static::AI_getComputeJumsu(42), 40 + 240);
    // A bright and a ribbon: own worth and kind bonus of both, no pee.
    EXPECT_EQ(Static::AI_getComputeJumsu(1, 2), 10 + 31 + 90 + 110);
    // A gain of zero returns before the near-score test, so a capture without pee never collects
    // W19.
    EXPECT_EQ(Static::AI_getPeeBonus(0), 0);
}

// A discard is valued by what it would give the user: its base worth plus the near-score extras
// taken from the user's tally. The flat kind bonus is left out, so a ribbon starts at 31 rather
// than 141. A double pee costs one more than a single, 41 against 40, so the single is thrown
// first when all else is equal.
TEST_F(RulesAi, DangerOfADiscardFromTheUsersTally) {
    objJumsu& u = Static::tally(0);
    struct Case {
        const char* what;
        void (*setup)(objJumsu&);
        int card, out;
    };
    const Case cases[] = {
        {"single pee", [](objJumsu&) {}, 3, 40},
        {"single pee, user at 9", [](objJumsu& j) { j.peePoints = 9; }, 3, 40 + 200},
        {"double pee", [](objJumsu&) {}, 42, 41},
        {"double pee, user at 9", [](objJumsu& j) { j.peePoints = 9; }, 48, 41 + 200},
        {"ribbon, user holds 4", [](objJumsu& j) { j.fiveCount = 4; }, 26, 31 + 190},
        {"ribbon completing the user's grass", [](objJumsu& j) { j.chodanCount = 2; }, 26,
         31 + 150},
        {"animal, user holds 4", [](objJumsu& j) { j.tenCount = 4; }, 37, 20 + 180},
        {"third bird for the user", [](objJumsu& j) { j.godoriCount = 2; }, 5, 21 + 140},
        {"bright, user holds 1", [](objJumsu& j) { j.gwangCount = 1; }, 41, 10},
        {"bright, user holds 2", [](objJumsu& j) { j.gwangCount = 2; }, 41, 10 + 170},
        {"bright, user holds 4", [](objJumsu& j) { j.gwangCount = 4; }, 41, 10 + 170 + 130},
        {"card 50", [](objJumsu& j) { j.peePoints = 12; }, 50, 3},
        {"card 33 as an animal", [](objJumsu& j) { j.peePoints = 12; }, 33, 40},
    };
    for (const Case& c : cases) {
        u.resetJumsu();
        c.setup(u);
        objAI a;
        // The card number is the only field the discard valuation reads, so the rest of the record
        // can stay at its defaults.
        a.paeNum = c.card;
        Static::AI_checkAiOutJumsu(&a);
        EXPECT_EQ(a.outValue, c.out) << c.what;
    }
}

// Floor: slot 0 month 1 (card 1), slot 1 month 7 (cards 25, 27 and a bonus card on top).
TEST_F(RulesAi, FloorMatchAndCandidates) {
    // The hand below holds one card for each path through the filling of a candidate: capture,
    // bonus, safe card, discard and bomb token. The expected fields show where each path returns
    // early.
    dealOrdered();
    PosArray* floor = slots(12);
    put((*floor)[0], {1});
    put((*floor)[1], {25, 27});
    (*floor)[1]->bonusIdx1 = 48;
    (*floor)[1]->bonusNum1 = 49;
    put((*floor)[3], {26});
    (*floor)[3]->isUsed = false;  // not in use: never matched
    OPEN_OTHE[2] = 4;             // February fully visible to the opponent

    PosArray* hand = slots(10);
    put((*hand)[0], {26});  // matches month 7
    put((*hand)[1], {49});  // bonus
    put((*hand)[2], {5});   // February, safe, no match
    put((*hand)[3], {40});  // October, a discard
    put((*hand)[4], {9});   // bomb token place-holder
    (*hand)[4]->isBombToken = true;
    put((*hand)[5], {2});  // matches month 1, one card
    Static::AI_buildCandidates(hand, floor, aiAry);
    // Slots not in use are skipped, so the list has one record per held card, in hand order.
    ASSERT_EQ(aiAry->size(), 6u);

    const objAI* m = (*aiAry)[0];
    // The index is one less than the card number: card 26 has index 25. Moves are reported by
    // index while values are looked up by number.
    EXPECT_EQ(m->paeIdx, 25);
    EXPECT_EQ(m->month, 7);
    EXPECT_EQ(m->matchCount, 2);  // the bonus card is not counted
    EXPECT_EQ(m->floorPae1, 25);
    EXPECT_EQ(m->floorPae2, 27);
    // The candidate works out its take values with its own copy of the sum, reusing the played
    // card's worth for both floor cards. Comparing with the two-card function keeps the two
    // calculations in step.
    EXPECT_EQ(m->takeValue1, Static::AI_getComputeJumsu(26, 25));
    EXPECT_EQ(m->takeValue2, Static::AI_getComputeJumsu(26, 27));
    // The discard value is only worked out when there is neither a pile to take from nor a safe
    // month, so a matching card keeps the reset value.
    EXPECT_EQ(m->outValue, 9999);

    const objAI* b = (*aiAry)[1];
    EXPECT_TRUE(b->isBonus);
    // A bonus card returns before the month is stored but after its base value is, hence month 0
    // with a base of 40.
    EXPECT_EQ(b->month, 0);
    EXPECT_EQ(b->baseValue, 40);
    EXPECT_EQ(b->matchCount, 0);

    const objAI* s = (*aiAry)[2];
    EXPECT_TRUE(s->isSafe);
    EXPECT_EQ(s->outValue, 9999);  // safe cards are not valued as discards

    const objAI* d = (*aiAry)[3];
    EXPECT_FALSE(d->isSafe);
    EXPECT_EQ(d->matchCount, 0);
    // A pee of a month that is absent from the floor and not fully visible: base 40, with no W19
    // because the user is not near ten pee points.
    EXPECT_EQ(d->outValue, 40);

    const objAI* t = (*aiAry)[4];
    EXPECT_TRUE(t->isBombToken);
    // A token keeps its index, which the move needs, but returns before any valuation, so month
    // and base value stay 0.
    EXPECT_EQ(t->paeIdx, 8);
    EXPECT_EQ(t->month, 0);
    EXPECT_EQ(t->baseValue, 0);

    const objAI* one = (*aiAry)[5];
    EXPECT_EQ(one->matchCount, 1);
    // The -1 matters to the chooser, which looks at the second take value for its fallback capture
    // only when a second floor card is present.
    EXPECT_EQ(one->floorPae2, -1);
    EXPECT_EQ(one->takeValue2, 0);

    // Rebuilt with other cards: the records are refilled in place and keep nothing of their
    // last card.
    const objAI* wasMatch = (*aiAry)[0];
    const objAI* wasBonus = (*aiAry)[1];
    const objAI* wasToken = (*aiAry)[4];
    put((*hand)[0], {40});  // a discard where the match was
    put((*hand)[1], {26});  // a match where the bonus card was
    put((*hand)[4], {5});   // a safe card where the place-holder was
    (*hand)[4]->isBombToken = false;
    (*hand)[5]->isUsed = false;
    Static::AI_buildCandidates(hand, floor, aiAry);
    // The sixth slot is no longer in use, so the list is cut from six records to five after
    // refilling.
    ASSERT_EQ(aiAry->size(), 5u);
    // The same address shows the record was reused rather than replaced. Reuse is only sound if
    // the reset clears every flag, since the filling sets flags to true and returns early on some
    // paths.
    EXPECT_EQ((*aiAry)[0], wasMatch);
    EXPECT_EQ((*aiAry)[0]->matchCount, 0);
    EXPECT_EQ((*aiAry)[0]->outValue, 40);
    EXPECT_EQ((*aiAry)[1], wasBonus);
    EXPECT_FALSE((*aiAry)[1]->isBonus);
    EXPECT_EQ((*aiAry)[1]->month, 7);
    EXPECT_EQ((*aiAry)[1]->matchCount, 2);
    EXPECT_EQ((*aiAry)[4], wasToken);
    EXPECT_FALSE((*aiAry)[4]->isBombToken);
    EXPECT_TRUE((*aiAry)[4]->isSafe);
    EXPECT_EQ((*aiAry)[4]->month, 2);

    // A missing hand leaves the array empty.
    Static::AI_buildCandidates(nullptr, floor, aiAry);
    EXPECT_TRUE(aiAry->empty());
}

// A short form of a candidate for the table below; the brace lists there follow this field order.
// The default danger of 9999 is still under the chooser's starting limit of 10000, so a card left
// at the default can be picked as a discard.
struct C {
    int idx;
    int match = 0, take1 = 0, take2 = 0, out = 9999;
    bool token = false, bonus = false, safe = false;
};

// Builds full records from the short forms and asks for the move. The card number is kept one
// above the index, as in real candidates.
AiMove choose(RecordList<objAI>& ary, const std::vector<C>& cs) {
    ary.clear();
    for (const C& c : cs) {
        auto* a = new objAI();
        a->paeIdx = c.idx;
        a->paeNum = c.idx + 1;
        a->matchCount = c.match;
        a->takeValue1 = c.take1;
        a->takeValue2 = c.take2;
        // Any value from 0 up marks a second floor card as present; which card it is plays no part
        // in the choice.
        if (c.match >= 2) a->floorPae2 = 1;
        a->outValue = c.out;
        a->isBombToken = c.token;
        a->isBonus = c.bonus;
        a->isSafe = c.safe;
        ary.push_back(a);
    }
    return Static::AI_chooseMove(&ary);
}

// The order tested is positive capture, bonus, safe, bomb token, lowest danger, then the best
// capture of any value, then the first candidate. The best capture starts at 0 and must be beaten
// strictly, so captures worth 0 or less drop to the fallback: of -5, -1 and -3 the second is
// played. Dangers of 10000 and more never beat the starting limit, so the first card is played.
TEST_F(RulesAi, ChoosingTheMove) {
    const AiMove None{};
    auto click = [](int i) { return AiMove{AiMove::Click, i}; };
    auto bomb = [](int i) { return AiMove{AiMove::Poktan, i}; };
    struct Case {
        const char* what;
        std::vector<C> cands;
        AiMove want;
    };
    // clang-format off
    const Case cases[] = {
        {"equal captures keep the earlier card", {{1, 1, 50}, {2, 1, 50}}, click(1)},
        {"second floor card counts too", {{1, 1, 50}, {2, 2, 10, 60}}, click(2)},
        {"capture beats everything", {{1, 0, 0, 0, 1, false, true}, {2, 1, 1}}, click(2)},
        {"a zero capture is no capture: bonus", {{1, 1, 0}, {2, 0, 0, 0, 9999, false, true}},
         click(2)},
        {"a negative capture is no capture: safe", {{1, 1, -5}, {2, 0, 0, 0, 9999, false, false, true}},
         click(2)},
        {"bonus before safe", {{1, 0, 0, 0, 9999, false, false, true}, {2, 0, 0, 0, 9999, false, true}},
         click(2)},
        {"safe before bomb token", {{1, 0, 0, 0, 9999, true}, {2, 0, 0, 0, 9999, false, false, true}},
         click(2)},
        {"a safe card that matches still counts as safe", {{1, 0, 0, 0, 9999, true}, {2, 1, 0, 0, 9999, false, false, true}},
         click(2)},
        {"bomb token before discard", {{1, 0, 0, 0, 5}, {2, 0, 0, 0, 9999, true}}, bomb(2)},
        {"the last bonus card is kept", {{1, 0, 0, 0, 9999, false, true}, {2, 0, 0, 0, 9999, false, true}},
         click(2)},
        {"lowest danger discard", {{1, 0, 0, 0, 30}, {2, 0, 0, 0, 10}, {3, 0, 0, 0, 20}}, click(2)},
        {"equal danger keeps the earlier", {{1, 0, 0, 0, 10}, {2, 0, 0, 0, 10}}, click(1)},
        // Nothing hands over a move: play the best capture anyway, never stall.
        {"only worthless captures", {{1, 1, -5}, {2, 1, -1}, {3, 1, -3}}, click(2)},
        {"only zero captures keep the first", {{1, 1, 0}, {2, 2, 0, 0}}, click(1)},
        {"discards off the scale", {{4, 0, 0, 0, 10000}, {5, 0, 0, 0, 20000}}, click(4)},
        {"empty hand", {}, None},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(choose(cands_, c.cands), c.want) << c.what;
    // A null list gives the same empty move as an empty one, before any candidate is looked at.
    EXPECT_EQ(Static::AI_chooseMove(nullptr), None);
}

TEST_F(RulesAi, OneOfTwoFloorCards) {
    EXPECT_EQ(Static::AI_selectOneOfTwo(3, 4), 0);   // equal worth: the first
    // Card 3 is 40 + 120 = 160 and the double pee is 40 + 2 x 120 = 280. The second is chosen only
    // when strictly greater, which is why the equal pair above gives 0.
    EXPECT_EQ(Static::AI_selectOneOfTwo(3, 42), 1);  // the double pee is worth more
    EXPECT_EQ(Static::AI_selectOneOfTwo(42, 3), 0);
    EXPECT_EQ(Static::AI_selectOneOfTwo(30, 32), 1);  // bird 121 against pee 160
}

// A seed whose next draws of randomLimit(0, 10) are the given values.
unsigned seedFor(const std::vector<int>& draws) {
    // Tries seeds in turn, restarting the shared stream for each and comparing its first draws.
    // The stream is left advanced past those draws, so the caller has to seed it again with the
    // returned value.
    for (unsigned s = 1; s < 200000; ++s) {
        UserMath::stream().seed(s);
        bool ok = true;
        for (int d : draws)
            if (UserMath::randomLimit(0, 10) != d) {
                ok = false;
                break;
            }
        if (ok) return s;
    }
    // The failure is recorded without leaving the function, so a usable seed is still returned and
    // the remaining cases run.
    ADD_FAILURE() << "no seed";
    return 1;
}

TEST_F(RulesAi, GoOrStopByLevelAndKind) {
    Static* st = Static::getInstance();
    // J is the user's points and plays the count of turns tested against the early limit of 5. The
    // wanted result is 1 for Go and 0 for Stop.
    struct Case {
        const char* what;
        int level, kind, J, plays;
        std::vector<int> draws;  // random draws pinned through srand
        void (*setup)(Static*);
        int want;
    };
    auto nothing = [](Static*) {};
    // Three months on the floor skip the branch for two or fewer, together with its random draw,
    // so such a case tests only the early window or the levels beyond.
    auto threeMonths = [](Static* s) { s->floorMonths = {1, 2, 3}; };
    // clang-format off
    const Case cases[] = {
        {"user at 5 points: stop", 1, 2, 5, 8, {}, nothing, 0},
        {"level 1 goes", 1, 0, 4, 8, {}, nothing, 1},
        {"level 2 goes", 2, 0, 0, 1, {}, nothing, 1},
        {"early, kind 2 goes", 6, 2, 3, 5, {}, threeMonths, 1},
        {"early, kind 1, r 4 goes", 6, 1, 3, 5, {4}, threeMonths, 1},
        {"early, kind 1, r 5 passes on", 6, 1, 3, 5, {5}, threeMonths, 0},
        {"early, kind 0, r 1 goes", 6, 0, 0, 2, {1}, threeMonths, 1},
        {"early, kind 0, r 2 passes on", 6, 0, 0, 2, {2}, threeMonths, 0},
        {"not early: 6 plays", 6, 2, 3, 6, {}, threeMonths, 0},
        {"not early: user at 4", 6, 2, 4, 5, {}, threeMonths, 0},
        {"level 3 goes", 3, 0, 4, 8, {}, nothing, 1},
        {"gwang-bak chance: stop",
         4, 0, 4, 8, {}, [](Static* s) {
             // Three brights against none, with a bright month on the floor: the user could still
             // escape, so level 4 stops. The next two cases each remove one of these conditions
             // and fall through to Go.
             s->aiJumsu->gwangCount = 3;
             s->gwangMonths = {8};
         }, 0},
        {"gwang-bak, no bright on the floor",
         4, 0, 4, 8, {}, [](Static* s) { s->aiJumsu->gwangCount = 3; }, 1},
        {"gwang-bak, user holds one",
         4, 0, 4, 8, {}, [](Static* s) {
             s->aiJumsu->gwangCount = 3;
             s->myJumsu->gwangCount = 1;
             s->gwangMonths = {8};
         }, 1},
        {"meong-bak chance: stop",
         4, 0, 4, 8, {}, [](Static* s) {
             s->aiJumsu->tenCount = 7;
             // The animal check needs the user at exactly 4, one short of scoring; the case with 3
             // falls through to Go.
             s->myJumsu->tenCount = 4;
             s->tenMonths = {5};
         }, 0},
        {"user at 3 animals",
         4, 0, 4, 8, {}, [](Static* s) {
             s->aiJumsu->tenCount = 7;
             s->myJumsu->tenCount = 3;
             s->tenMonths = {5};
         }, 1},
        {"pee-bak chance: stop",
         4, 0, 4, 8, {}, [](Static* s) {
             s->aiJumsu->peePoints = 10;
             // The user's pee points must equal the bak limit less two, so 6 stops here and
             // another count would not.
             s->myJumsu->peePoints = 6;
             s->peeMonths = {5};
         }, 0},
        {"level 4 goes", 4, 0, 4, 8, {}, nothing, 1},
        {"few months, one fully seen: go", 6, 0, 4, 8, {}, [](Static* s) {
             s->floorMonths = {3, 4};
             // More than three visible cards of a floor month give Go at once, before any draw is
             // made and before level 6 looks for a floor match.
             OPEN_OTHE[4] = 4;
         }, 1},
        {"few months, kind 0 stops", 5, 0, 4, 8, {9}, [](Static* s) { s->floorMonths = {3}; }, 0},
        {"few months, kind 2, r 7 stops", 5, 2, 4, 8, {7}, [](Static* s) { s->floorMonths = {3}; }, 0},
        {"few months, kind 2, r 8 goes", 5, 2, 4, 8, {8}, [](Static* s) { s->floorMonths = {3}; }, 1},
        {"few months, kind 1, r 2 stops", 5, 1, 4, 8, {2}, [](Static* s) { s->floorMonths = {}; }, 0},
        {"few months, kind 1, r 3 goes", 5, 1, 4, 8, {3}, [](Static* s) { s->floorMonths = {}; }, 1},
        {"level 5 goes", 5, 0, 4, 8, {}, threeMonths, 1},
        {"level 6, no floor match: stop", 6, 0, 4, 8, {}, threeMonths, 0},
        {"level 9, no floor match: stop", 9, 2, 4, 8, {}, threeMonths, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Tallies, month lists and visible months are cleared before the setup runs, since the
        // setup only adds what its case needs.
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        Static::clearVecIDX();
        for (int& v : OPEN_OTHE) v = 0;
        c.setup(st);
        PC_LEVEL = c.level;
        PC_KIND = c.kind;
        JUM_My = c.J;
        // Seeding comes last because the search for a seed uses up draws from the same stream.
        // Cases without pinned draws get a fixed seed so that they repeat exactly.
        UserMath::stream().seed(c.draws.size() ? seedFor(c.draws) : 1);
        EXPECT_EQ(Static::checkGoStopAI(c.plays), c.want) << c.what;
    }
}

// The bot asks the opponent's rules with the user's view: every decision must come out as the
// opponent's own would if the two sides traded places (tallies, visible months, points, Gos).
TEST_F(RulesAi, TheUsersViewDecidesAsTheOpponentWouldInItsPlace) {
    dealOrdered();
    // The thirteen columns 0 to 12 get different values from 1 to 13, for example 1, 8 and 2 for
    // the first three, so most mix-ups between columns change a result.
    setWeights([](int k) { return 1 + (7 * k) % 13; });
    Static* st = Static::getInstance();
    // With three months on the floor and 8 plays below, Go or Stop makes no random draw, so the
    // two sides can be compared without pinning a seed.
    st->floorMonths = {1, 2, 3};
    PosArray* floor = slots(12);
    put((*floor)[0], {1});
    put((*floor)[1], {25, 27});
    put((*floor)[2], {17});
    PosArray* hand = slots(10);
    // Cards 2, 26 and 18 match the floor, while 5, 40 and 33 do not. February is fully visible
    // only to the user and October only to the opponent, so reading the wrong side's months would
    // swap which of 5 and 40 is safe.
    const int held[] = {2, 26, 5, 40, 18, 33};
    for (std::size_t k = 0; k < 6; ++k) put((*hand)[k], {held[k]});
    // The sides differ in every field a decision reads.
    objJumsu &user = Static::tally(0), &opp = Static::tally(1);
    user.gwangCount = 2, user.peePoints = 9, user.fiveCount = 4, user.chodanCount = 2;
    opp.tenCount = 4, opp.godoriCount = 2, opp.peePoints = 3;
    OPEN_MINE[2] = 4, OPEN_OTHE[10] = 4;
    GO_My = 1;
    struct Seen {
        std::vector<int> values;
        std::vector<int> goStop;
    };
    // Runs every decision for one view and collects the numbers. The list passed in must be the
    // one the view points to, because Go or Stop looks for floor matches through the view.
    auto decide = [&](const AiView& v, RecordList<objAI>& cands) {
        Seen seen;
        Static::AI_buildCandidates(v, hand, floor, &cands);
        for (const objAI* c : cands)
            seen.values.insert(seen.values.end(), {c->baseValue, c->matchCount, c->takeValue1,
                                                   c->takeValue2, c->outValue, c->isSafe});
        seen.values.push_back(Static::AI_chooseMove(&cands).paeIdx);
        for (int a : {1, 5, 17, 33})
            for (int b : {25, 18, 40}) seen.values.push_back(Static::AI_selectOneOfTwo(v, a, b));
        for (int rival : {3, 5}) {
            (v.own == &user ? JUM_Ai : JUM_My) = rival;
            // A view copies the points when it is made but only points to the tallies, so it has
            // to be made again after the rival's points change.
            const AiView again =
                v.own == &user ? AiView::user(v.level, v.candidates) : AiView::opponent();
            seen.goStop.push_back(Static::checkGoStopAI(again, 8));
        }
        return seen;
    };
    cands_.clear();  // the opponent's own list holds nothing: the user's view must not read it
    RecordList<objAI> mine;
    // The same list is given to the view and to the builder, so the view sees the candidates once
    // they are built. With the rival at 3 points a match gives Go; at 5 the limit of 4 is passed
    // and it stops.
    const Seen asUser = decide(AiView::user(9, &mine), mine);
    EXPECT_EQ(asUser.goStop, (std::vector<int>{1, 0}));  // a floor match in its own list: Go

    // The same state with the sides traded, decided by the opponent at the table.
    std::swap(*st->myJumsu, *st->aiJumsu);
    // The tallies above are swapped by content, so the addresses stay put and the opponent's view
    // still points to side 1, now holding the user's numbers. The visible months must move with
    // them.
    std::swap(OPEN_MINE, OPEN_OTHE);
    std::swap(GO_My, GO_Ai);
    PC_LEVEL = 9;
    // The user's view takes its kind from the level, so the opponent's kind has to be set from the
    // same level for the two to agree.
    PC_KIND = LevelData::getInstance()->getLevelType(9);
    RecordList<objAI> theirs;
    // The opponent's view takes its candidates from this global, so it must point to the new list
    // before the view is made.
    aiAry = &theirs;
    const Seen asOpponent = decide(AiView::opponent(), theirs);
    EXPECT_EQ(asUser.values, asOpponent.values);
    EXPECT_EQ(asUser.goStop, asOpponent.goStop);
    // The local list ends with the test, so the global is put back to a list that outlives it.
    aiAry = &cands_;
}

// At level 6 and above the last question is whether a held card can still take from the floor: one
// match turns Stop into Go. A null list counts as no match.
TEST_F(RulesAi, HighLevelGoesOnWhileAFloorMatchRemains) {
    Static::getInstance()->floorMonths = {1, 2, 3};
    PC_LEVEL = 7;
    JUM_My = 4;
    auto* a = new objAI();
    cands_.push_back(a);
    EXPECT_EQ(Static::checkGoStopAI(8), 0);
    a->matchCount = 1;
    EXPECT_EQ(Static::checkGoStopAI(8), 1);
    aiAry = nullptr;
    EXPECT_EQ(Static::checkGoStopAI(8), 0);
}

// The simulator decides on the round's state itself (AiView::ofRound and its slots); the table on
// the globals and slot lists the same state is written to. Every decision must come out the same,
// at every step of many rounds.
TEST_F(RulesAi, TheRoundsOwnViewDecidesAsTheTablesCopyOfIt) {
    setWeights([](int k) { return 1 + (7 * k) % 13; });
    PosArray* hand[2] = {slots(kHandSlots), slots(kHandSlots)};
    PosArray* floor = slots(kFloorPlaces);
    Static* st = Static::getInstance();
    // Copies a round into the table's globals, slots and month lists. The casts assign only the
    // slot part that both kinds of record share, leaving the table's own fields alone.
    auto toTable = [&](const Round& r) {
        const RoundState& s = r.state();
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < kHandSlots; ++i)
                static_cast<RoundSlot&>(*(*hand[side])[static_cast<std::size_t>(i)]) =
                    s.sides[side].hand[i];
            Static::tally(side) = s.sides[side].tally;
            std::copy(s.sides[side].open, s.sides[side].open + 13, side ? OPEN_OTHE : OPEN_MINE);
        }
        for (int i = 0; i < kFloorPlaces; ++i)
            static_cast<RoundSlot&>(*(*floor)[static_cast<std::size_t>(i)]) = s.floor[i];
        JUM_My = s.sides[0].points, JUM_Ai = s.sides[1].points;
        GO_My = s.sides[0].go, GO_Ai = s.sides[1].go;
        MISSNUM_1 = s.mission.cards[0], MISSNUM_2 = s.mission.cards[1];
        MISSNUM_3 = s.mission.cards[2], MISSNUM_4 = s.mission.cards[3];
        MISS_CONDISION = s.mission.condition;
        isViewMission = s.mission.shown;
        const Round::FloorMonths& m = r.floorMonths();
        st->gwangMonths.assign(m.gwang, m.gwang + m.nGwang);
        st->tenMonths.assign(m.ten, m.ten + m.nTen);
        st->peeMonths.assign(m.pee, m.pee + m.nPee);
        st->floorMonths.assign(m.floor, m.floor + m.nFloor);
    };
    // Candidates, the move, the pick of two and Go or Stop (on the same draws), as numbers.
    auto decide = [](const AiView& v, const std::vector<const objAI*>& cands, AiMove move) {
        std::vector<int> seen;
        for (const objAI* c : cands)
            seen.insert(seen.end(), {c->paeNum, c->baseValue, c->matchCount, c->takeValue1,
                                     c->takeValue2, c->outValue, c->isSafe, c->isBonus});
        seen.push_back(move.paeIdx);
        for (int a : {1, 6, 21, 33, 42}) seen.push_back(Static::AI_selectOneOfTwo(v, a, 3));
        // 2 plays fall in the early window, where a random draw may decide, and 7 plays lie past
        // it.
        for (int plays : {2, 7}) {
            // The seed is fixed again before each call so that both views get the same draws;
            // otherwise the second view would continue where the first left off.
            UserMath::fixSeed(11);
            seen.push_back(Static::checkGoStopAI(v, plays));
        }
        return seen;
    };
    int compared = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Moves are picked from a separate stream, so the picks do not shift the draws used for
        // the deal.
        RandomStream game(seed), pick(seed * 7919u);
        RoundSetup setup;
        setup.leader = static_cast<int>(seed % 2);
        // Levels run from 1 to 9 over the seeds, for example seed 8 gives 9 and seed 9 gives 1,
        // while the kind cycles through 0 to 2 on its own.
        setup.opponent = 1 + static_cast<int>(seed % 9);
        setup.moneyUser = setup.moneyOpponent = 1000000;
        PC_LEVEL = setup.opponent;
        PC_KIND = static_cast<int>(seed % 3);
        Round r;
        r.deal(setup, game);
        // The step limit keeps the loop finite even if a round does not reach an end phase.
        for (int step = 0; step < 100 && r.phase() != Phase::Over && r.phase() != Phase::CarryOver;
             ++step) {
            toTable(r);
            for (int side = 0; side < 2; ++side) {
                const int level = side ? PC_LEVEL : 1 + static_cast<int>((seed + step) % 9);
                const int kind = side ? PC_KIND : LevelData::getInstance()->getLevelType(level);
                AiView round = AiView::ofRound(r.state(), side, level, kind, nullptr);
                const AiView table = side ? AiView::opponent() : AiView::user(level, nullptr);
                // A view made from the round alone does not fill in the floor's month summary, so
                // it is copied from the table's view. The comparison therefore covers everything
                // else.
                round.gwangOnFloor = table.gwangOnFloor, round.tenOnFloor = table.tenOnFloor;
                round.peeOnFloor = table.peeOnFloor;
                round.floorMonthCount = table.floorMonthCount;
                std::copy(table.floorMonths, table.floorMonths + 2, round.floorMonths);
                RecordList<objAI> list;
                Static::AI_buildCandidates(table, hand[side], floor, &list);
                // The table's view was made without candidates, so a copy is given the list just
                // built; Go or Stop at high levels would otherwise see no match.
                AiView withList = table;
                withList.candidates = &list;
                const std::vector<int> fromTable =
                    decide(withList, {list.begin(), list.end()}, Static::AI_chooseMove(&list));
                // With the floor scanned, and where the simulator decides (the floor as last
                // arranged) with the round's first place of each month.
                const bool arranged = r.phase() == Phase::Play || r.phase() == Phase::GoStop;
                // The first pass scans the floor and the second uses the round's stored places. In
                // phases where those are not current, both passes scan.
                for (const int8_t* places : {static_cast<const int8_t*>(nullptr),
                                             arranged ? r.floorFirstPlaces() : nullptr}) {
                    objAI array[kHandSlots];
                    const int n = Static::AI_buildCandidates(round, r.state().sides[side].hand,
                                                             r.state().floor, array, places);
                    // The round's candidates are a plain array with a count instead of a list. The
                    // array lives for one pass only, so the view is pointed at the new one each
                    // time.
                    round.candidateArray = array;
                    round.candidateCount = n;
                    std::vector<const objAI*> inArray;
                    for (int k = 0; k < n; ++k) inArray.push_back(&array[k]);
                    const std::vector<int> fromRound =
                        decide(round, inArray, Static::AI_chooseMove(array, n));
                    ASSERT_EQ(fromTable, fromRound)
                        << "seed " << seed << " step " << step << (places ? " (places)" : "");
                }
                ++compared;
            }
            // Moves the round on by a random legal choice, so the comparison meets states that the
            // opponent's own play might not reach.
            if (r.phase() == Phase::Play) {
                int legal[kHandSlots];
                const int n = r.legalPlays(legal);
                r.apply(legal[pick.randomIndex(n)]);
            } else if (r.phase() == Phase::OneOfTwo) {
                int x = -1, y = -1;
                r.oneOfTwoCards(x, y);
                // This phase expects one of the two offered cards, whereas the other choices below
                // take 0 or 1.
                r.choose(pick.randomIndex(2) ? y : x);
            } else {
                r.choose(pick.randomIndex(2));
            }
        }
    }
    // Guards against rounds that end at once and leave nothing compared: with 60 rounds and two
    // sides per step, it takes more than 8 steps a round on average.
    EXPECT_GT(compared, 1000);
    // Releases the fixed seed so that it does not carry over into later tests.
    UserMath::unfixSeed();
}

}  // namespace
