/*
 * Runs the records against the shared store, on a save file in a temporary folder. Rounds go in
 * through arm() and a settling call, or a whole tally through save(), and come back through load()
 * and moneyHistory(). The store and the armed round belong to the process, not to a test, so the
 * fixture opens a new file and disarms before each test, then closes the store and deletes the
 * folder after it. Reopening the file shows what was really written.
 */
#include "state/records.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store.h"
#include "state/saved_state.h"

namespace fs = std::filesystem;

namespace {

struct RecordsTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "records-XXXXXX").string();
        // mkdtemp() writes the final name into tmpl itself, so dir is copied after the call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_TRUE(eng::Store::shared().open(dir + "/save.db"));
        records::disarm();
    }
    void TearDown() override {
        eng::Store::shared().close();
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_F(RecordsTest, AStreakEndsAtALossAndACarryOverIsAWinWorthNothing) {
    records::arm({.opponent = 2, .winner = 0, .points = 9, .go = 2, .baks = 1}, 1000);
    records::settle(1900);
    records::arm({.opponent = 2, .winner = 0, .points = 4}, 1900);
    // The money stays at 1900, yet the win counts: it brings the streak to 2 and adds another 1900
    // to the history.
    records::settleCarryOver(1900);
    records::arm({.opponent = 5, .winner = 1, .points = 12, .baks = 2}, 1900);
    records::settle(1500);
    records::settle(100);  // nothing armed: nothing counted

    const records::Tally all = records::load(0), two = records::load(2), five = records::load(5);
    EXPECT_EQ(all.rounds, 3);
    EXPECT_EQ(all.won, 2);
    EXPECT_EQ(all.lost, 1);
    EXPECT_EQ(all.moneyWon, 900);
    EXPECT_EQ(all.moneyLost, 400);
    EXPECT_EQ(all.biggestWin, 900);
    EXPECT_EQ(all.longestStreak, 2);
    EXPECT_EQ(all.streak, 0);
    EXPECT_EQ(all.mostGo, 2);
    EXPECT_EQ(all.bestScore, 9);  // a loss's points are the opponent's
    EXPECT_EQ(all.baksInflicted, 1);
    EXPECT_EQ(all.baksSuffered, 2);
    EXPECT_EQ(two.rounds, 2);
    EXPECT_EQ(two.streak, 2);
    EXPECT_EQ(five.lost, 1);
    EXPECT_EQ(records::moneyHistory(), (std::vector<int64_t>{1900, 1900, 1500}));
}

TEST_F(RecordsTest, ARecordOnlyAFaultCouldWriteIsRefusedInOneLine) {
    records::Tally sound;
    sound.rounds = 5;
    sound.won = 3;
    sound.lost = 2;
    sound.streak = sound.longestStreak = 2;
    sound.moneyWon = sound.biggestWin = 700;
    EXPECT_EQ(records::fault(sound), "");

    // The values are chosen against the figures of sound: a longest streak of 4 exceeds its 3
    // wins, a current streak of 3 exceeds its longest of 2, 701 exceeds the 700 won, and 9 baks
    // exceed the 8 that 2 losses allow.
    struct Case {
        const char* what;
        int64_t records::Tally::*field;
        int64_t value;
    } cases[] = {
        {"negative count", &records::Tally::moneyLost, -1},
        {"more wins than rounds", &records::Tally::won, 9},
        {"streak above the wins", &records::Tally::longestStreak, 4},
        {"current streak above the longest", &records::Tally::streak, 3},
        {"biggest win above all wins", &records::Tally::biggestWin, 701},
        {"baks beyond four a round", &records::Tally::baksSuffered, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records::Tally bad = sound;
        bad.*c.field = c.value;
        // save() stores the tally unchecked; the refusal comes from load(), which drops all of it,
        // so rounds reads 0 and not 5.
        records::save(4, bad);
        std::string refused;
        const records::Tally read = records::load(4, &refused);
        EXPECT_EQ(read.rounds, 0);
        EXPECT_NE(refused.find("opponent 4"), std::string::npos) << refused;
        EXPECT_EQ(refused.find('\n'), std::string::npos);
    }
    records::save(4, sound);
    std::string refused;
    EXPECT_EQ(records::load(4, &refused).won, 3);
    EXPECT_EQ(refused, "");
}

TEST_F(RecordsTest, AResetForgetsEverythingAndTheSalvageKnowsTheKeys) {
    records::arm({.opponent = 1, .winner = 0, .points = 7}, 0);
    records::settle(700);
    records::reset();
    EXPECT_EQ(records::load(0).rounds, 0);
    EXPECT_TRUE(records::moneyHistory().empty());

    // The refused keys lie just past the known ones: slots end at 9 and history keys at 39.
    // RECHIST_N may still be 80, as the count runs on past the 40 entries kept.
    struct Case {
        const char* key;
        bool integer;
        double value;
        bool kept;
    } cases[] = {
        {"REC0_ROUNDS", true, 12, true},    {"REC9_BESTSCORE", true, 30, true},
        {"RECHIST_N", true, 80, true},      {"RECHIST_39", true, 5e9, true},
        {"REC3_WON", true, -1, false},      {"REC3_WON", false, 1.5, false},
        {"REC10_WON", true, 1, false},      {"RECHIST_40", true, 1, false},
        {"REC3_SOMETHING", true, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedState::salvageable(c.key, c.integer, c.value), c.kept)
            << c.key << " " << c.value;
}

// A round writes only the keys it changes and reads none back: the file must still hold every
// figure, and a file changed behind the records (another save opened, writes held, no save at
// all) must be read as it is.
TEST_F(RecordsTest, TheFileHoldsEveryFigureThoughARoundWritesOnlyWhatItChanged) {
    const records::Outcome rounds[] = {
        {.opponent = 3, .winner = 0, .points = 9, .go = 2, .baks = 1},
        {.opponent = 3, .winner = 1, .points = 4},
        {.opponent = 3, .winner = 0, .points = 3},
        {.opponent = 3, .winner = 0, .points = 12, .go = 1},
    };
    records::Tally expect;
    int64_t money = 1000;
    for (const records::Outcome& o : rounds) {
        records::Outcome settled = o;
        // The four rounds move 109, 104, 103 and 112, so the money goes from 1000 to 1220. add()
        // on the same figures gives the tally the store must match.
        settled.moved = 100 + o.points;
        expect = records::add(expect, settled);
        records::arm(o, money);
        money += o.winner == 0 ? settled.moved : -settled.moved;
        records::settle(money);
    }
    eng::Store& s = eng::Store::shared();
    const std::string path = dir + "/save.db", other = dir + "/other.db";
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(records::load(3), expect);
    // The overall record equals the opponent's because every round here is against opponent 3.
    EXPECT_EQ(records::load(0), expect);

    // Another save's records are its own, and this one's are read back from its file.
    ASSERT_TRUE(s.open(other));
    records::save(3, records::Tally());
    EXPECT_EQ(records::load(3), records::Tally());
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(records::load(3), expect);

    // Held writes leave the file, and what is read, as it was.
    s.holdWrites(true);
    records::arm({.opponent = 3, .winner = 1}, money);
    // Settling disarms the round even while writes are held, so the next one has to be armed
    // again.
    records::settle(money - 50);
    EXPECT_EQ(records::load(3), expect);
    s.holdWrites(false);
    records::arm({.opponent = 3, .winner = 1, .points = 2}, money);
    records::settle(money - 70);
    // money was not lowered for the held round, so this loss is measured from the same starting
    // sum and comes to 70.
    expect = records::add(expect, {.opponent = 3, .winner = 1, .points = 2, .moved = 70});
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(records::load(3), expect);

    // Without a save nothing is kept.
    s.close();
    records::arm({.opponent = 3, .winner = 0}, 0);
    records::settle(10);
    EXPECT_EQ(records::load(3), records::Tally());
}
