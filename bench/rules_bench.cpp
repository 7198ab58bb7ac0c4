// Cost of one opponent decision and of one score tally, in nanoseconds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/level_data.h"
#include "engine/ref.h"
#include "engine/testing/driver.h"
#include "match/test_layer.h"
#include "rules/caller_game.h"
#include "rules/records.h"
#include "rules/static.h"
#include "state/globals.h"

namespace {

// When char.dat is missing, the stream yields no text, and nine identical rows of twenty weights
// stand in for it, so the benchmark still runs without resources.
void loadWeights() {
    std::ifstream in(GOSTOP_RES_DIR "/char.dat");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.empty())  // no generated resources: one strong row
        for (int r = 0; r < 9; ++r) s += "9,8,6,5,0,0,0,8,7,7,6,6,9,9,8,0,7,6,6,8\n";
    LevelData::getInstance()->readCharFrom(s);
    PC_LEVEL = 9;
}

// Builds n fresh slots whose slotNo equals their index in the array.
PosArray* slotArray(int n) {
    auto* a = new PosArray();
    for (int i = 0; i < n; ++i) {
        auto* s = new objPos();
        s->slotNo = i;
        a->push_back(s);
    }
    return a;
}

// Takes one to three cards: there are only three index/number pairs, and the month is read from
// the first card, so the list can't be empty and its cards should share a month. With {9, 11, 12}
// the numbers are 9, 11, 12 and the indexes 8, 10, 11.
void put(objPos* s, std::initializer_list<int> cards) {
    s->isUsed = true;
    int* idx[] = {&s->paeIdx1, &s->paeIdx2, &s->paeIdx3};
    int* num[] = {&s->paeNum1, &s->paeNum2, &s->paeNum3};
    int k = 0;
    for (int c : cards) {
        *idx[k] = c - 1;
        *num[k] = c;
        ++k;
    }
    s->month = Static::getMonthOfPae(*cards.begin());
}

// A full floor of 12 piles (one per month, some of two or three cards) and a 10-card hand of
// which six match, mid-round tallies on both sides.
struct Table {
    std::unique_ptr<PosArray> floor{slotArray(12)}, hand{slotArray(10)};
    RecordList<objAI> cands;
    Table() {
        const std::initializer_list<int> piles[12] = {
            {1, 3}, {7}, {9, 11, 12}, {15}, {18}, {23, 24}, {27}, {31}, {34}, {39}, {43, 44}, {47}};
        for (int i = 0; i < 12; ++i) put((*floor)[static_cast<std::size_t>(i)], piles[i]);
        const int handCards[10] = {2, 5, 10, 13, 21, 33, 38, 42, 49, 46};
        for (int i = 0; i < 10; ++i) put((*hand)[static_cast<std::size_t>(i)], {handCards[i]});
        // The global points into this object, so the Table has to outlive each move played with
        // it.
        aiAry = &cands;
        objJumsu& ai = Static::tally(1);
        ai.peePoints = 8;
        ai.fiveCount = 3;
        ai.hongdanCount = 2;
        ai.gwangCount = 2;
        objJumsu& me = Static::tally(0);
        me.peePoints = 9;
        me.tenCount = 4;
        me.godoriCount = 2;
        OPEN_OTHE[12] = 4;
    }
    ~Table() {
        // The global is cleared before the list it points to goes away. The pool is drained last,
        // after the arrays are released.
        aiAry = nullptr;
        cands.clear();
        floor.reset();
        hand.reset();
        eng::drainPool();
    }
};

// Takes the driver's move and nothing else.
class MoveSink : public CallerGame {
  public:
    // Holds the latest move, or -1 before the first one. The benchmark reads it so that the
    // decision has a visible result.
    int last = -1;
    void callSetOtherClick(int i) override { last = i; }
    void callSetOtherPoktan(int i) override { last = i; }
    void callSetFromTestLay() override {}
    void callSetHundle(int, bool) override {}
    void callSetOneOfTwoPae(int) override {}
    void callSetHundleAI(int) override {}
    void callSetNineToDoublePee(bool) override {}
    void callSetOkBtn(int) override {}
    void callChangeInfo() override {}
    void callMoneyMoved(const char*) override {}
};

// Locals are destroyed in reverse order: the driver goes before its parent sink, and the Table
// drains the pool while the engine still exists.
void BM_OpponentDecision(benchmark::State& st) {
    eng::testing::Driver engine;  // the driver layer is a real engine layer
    loadWeights();
    Table t;
    MoveSink sink;
    eng::Ptr<testLayer> driver(testLayer::create());
    driver->setParentNode(&sink);
    for (auto _ : st) {
        // Candidates are rebuilt on each pass, so the time covers building them, choosing a move
        // and draining the pool.
        Static::AI_buildCandidates(t.hand.get(), t.floor.get(), &t.cands);
        driver->playAi();
        benchmark::DoNotOptimize(sink.last);
        eng::drainPool();  // the frame's end frees last turn's candidates
    }
}
BENCHMARK(BM_OpponentDecision)->Unit(benchmark::kNanosecond);

void BM_ScoreTally(benchmark::State& st) {
    objJumsu& me = Static::tally(0);
    objJumsu& ai = Static::tally(1);
    // The tallies are shared statics that the decision benchmark also fills, so both are reset
    // before this position is set up.
    me.resetJumsu();
    ai.resetJumsu();
    me.gwangCount = 3;
    me.hasRainGwang = true;
    me.tenCount = 7;
    me.godoriCount = 3;
    me.fiveCount = 6;
    me.hongdanCount = 3;
    me.peePoints = 12;
    ai.peePoints = 5;
    ai.tenCount = 2;
    GO_My = 3;
    HUN_My = 1;
    MILLGI = 2;
    for (auto _ : st) {
        // One pass makes three calls, two scores and one getBaesu, and the reported time is their
        // sum. Both score globals are written before getBaesu runs.
        benchmark::DoNotOptimize(JUM_My = Static::getJumsu(me));
        benchmark::DoNotOptimize(JUM_Ai = Static::getJumsu(ai));
        benchmark::DoNotOptimize(Static::getBaesu(0));
    }
}
BENCHMARK(BM_ScoreTally)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
