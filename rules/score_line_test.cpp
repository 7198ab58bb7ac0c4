// The score line names every step the multiplier applies and shows how the figure is made.
#include "rules/score_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/global_string.h"
#include "rules/rulebook.h"

namespace {

using rulebook::Baesu;
using rulebook::BaesuInput;

// Loads the Korean string table into the shared GlobalString instance and returns a lookup that
// reads from it. The lambda captures nothing, so its answers follow whatever that instance holds
// when it is called.
rulebook::TextOf realTexts() {
    std::ifstream f(std::string(GOSTOP_RES_DIR) + "/string_ko.dat");
    std::stringstream ss;
    ss << f.rdbuf();
    GlobalString::getInstance()->readFrom(ss.str());
    return [](int id) { return std::string(GlobalString::getInstance()->getString(id)); };
}

// The three counts the bak and five-bright rules look at.
struct Counts {
    int pee, ten, gwang;
};

// One expected line: both sides' counts and the remaining multiplier input go to baesu, while
// points and go are used by scoreLine alone. That is why a row can show Go calls in the figure
// without a Go step in the multiplier.
struct Case {
    const char* what;
    Counts win, lose;
    BaesuInput in;
    int points, go;
    const char* line;
};

// Sets only these three counts, so it relies on a freshly constructed tally for the rest.
void fill(objJumsu& t, const Counts& c) {
    t.peePoints = c.pee;
    t.tenCount = c.ten;
    t.gwangCount = c.gwang;
}

}  // namespace

// Compares whole strings, so separators, spacing and step order are checked along with the
// numbers. In the row with every bak, four doublings give 16 and 9 × 16 = 144.
TEST(ScoreLine, NamesEachStepAndTheFigure) {
    const rulebook::TextOf text = realTexts();
    // As winner these counts reach no bak threshold, and as loser the one bright prevents a
    // gwang-bak. That lets the row with five brights alone show ×5 rather than ×2.
    const Counts plain{5, 2, 1};
    BaesuInput oneGoBak;
    oneGoBak.loserGo = 1;
    BaesuInput shakeBomb;
    // The bomb is one of these three, leaving two plain shakes.
    shakeBomb.shakes = 3;
    shakeBomb.bombs = 1;
    BaesuInput fourGo;
    fourGo.winnerGo = 4;
    BaesuInput mission;
    mission.missionPays = true;
    mission.missionTimes = 3;
    mission.shakes = 1;
    BaesuInput millgi;
    millgi.millgi = 4;
    const Case cases[] = {
        {"nothing in force", plain, plain, {}, 7, 0, "배수 없음  →  7점"},
        {"a Go, no multiplier", plain, plain, {}, 7, 1, "배수 없음  →  7점 + 1고 = 8점"},
        {"pee-bak after one Go",
         Counts{10, 2, 1},
         Counts{7, 2, 1},
         {},
         7,
         1,
         "피박 ×2  →  (7점 + 1고) × 2배 = 16점"},
        {"every bak", Counts{12, 7, 3}, Counts{3, 4, 0}, oneGoBak, 9, 0,
         "피박 ×2 · 광박 ×2 · 멍박 ×2 · 고박 ×2 = 16배  →  9점 × 16배 = 144점"},
        {"two shakes and a bomb", plain, plain, shakeBomb, 8, 0,
         "흔들기 2번 ×4 · 폭탄 ×2 = 8배  →  8점 × 8배 = 64점"},
        {"four Go", plain, plain, fourGo, 10, 4, "4고 ×4  →  (10점 + 4고) × 4배 = 56점"},
        {"five brights alone", Counts{0, 0, 5}, plain, {}, 15, 0, "오광 ×5  →  15점 × 5배 = 75점"},
        {"five brights with a gwang-bak",
         Counts{0, 0, 5},
         Counts{0, 0, 0},
         {},
         15,
         0,
         "광박 ×2 · 오광 ×2 = 4배  →  15점 × 4배 = 60점"},
        {"a shake and a won mission: the 6 of 9점 x 6배", plain, plain, mission, 9, 0,
         "흔들기 ×2 · 미션 ×3 = 6배  →  9점 × 6배 = 54점"},
        {"a carried-over round", plain, plain, millgi, 7, 0, "밀기 ×4  →  7점 × 4배 = 28점"},
    };
    for (const Case& c : cases) {
        objJumsu win, lose;
        fill(win, c.win);
        fill(lose, c.lose);
        // The real multiplier code supplies the steps, so a rule change in baesu shows up here as
        // a changed line.
        const Baesu b = rulebook::baesu(win, lose, c.in);
        EXPECT_EQ(rulebook::scoreLine(b, c.points, c.go, text), c.line) << c.what;
    }
}
