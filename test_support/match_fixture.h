#pragma once
// Shared set-up for tests that play a match through the test driver: the game is launched as on
// a phone, the opponent is chosen as the main menu's opponent button does, the match scene is
// entered and the helpers below find and touch what a player would.
//
//   MatchFixture m;
//   FixedDealScope deal(composeDeal(floor, mine, theirs, deckTop));  // optional, before start
//   ASSERT_TRUE(m.start(1));              // opponent 1; waits until play begins (step 3)
//   ASSERT_TRUE(m.waitUserTurn());
//   ASSERT_TRUE(m.tapHandCard(13));       // the hand button of card 13
//   ASSERT_TRUE(m.waitUserTurn());        // the opponent has answered
#include <functional>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "dialogs/popup_layer.h"
#include "match/card_audit.h"
#include "match/deal_fixture.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/static.h"
#include "state/globals.h"
#include "state/opponent.h"
#include "test_support/game_fixture.h"
#include "ui/change_scene.h"
#include "ui/util_image.h"
#include "util/user_math.h"

// A turn list of the table's round as a vector, for comparing in tests.
inline std::vector<int> listOf(const RoundTurn::List& l) {
    return {l.begin(), l.end()};
}

struct MatchFixture : GameFixture {
    explicit MatchFixture(const std::string& dataDir = "") : GameFixture(dataDir) {
        UserMath::stream().seed(1);
    }
    ~MatchFixture() { clearFixedDeal(); }

    // The opponent settings the main menu's Yes sets for opponent k (1..9).
    static void chooseOpponent(int k) {
        setOpponentParams(k);
        GUM_AI = UtilImage::getCharGum(k);
    }

    // Launches the game, enters the match against opponent k and waits for the table. `before`
    // runs once the saved state is loaded, just before the match is built (options, money).
    // start() also waits until the deal is done and play begins (step 3).
    bool enter(int k = 1, const std::function<void()>& before = {}) {
        launch();
        chooseOpponent(k);
        if (before) before();
        eng::Director::shared().replaceScene(ChangeScene<gameRun>::scene());
        return d().runUntil([] { return runningLayer<gameRun>() != nullptr; }, 2.0);
    }
    bool start(int k = 1, double maxSeconds = 20, const std::function<void()>& before = {}) {
        return enter(k, before) && waitStep(3, maxSeconds);
    }

    gameRun* game() const { return runningLayer<gameRun>(); }

    bool waitStep(int step, double maxSeconds = 20) {
        return d().runUntil(
            [this, step] {
                gameRun* g = game();
                return g && g->step == step;
            },
            maxSeconds);
    }
    bool waitUntil(const std::function<bool()>& pred, double maxSeconds = 20) {
        return d().runUntil(pred, maxSeconds);
    }

    // The user may touch a hand card: step 3, the user's turn, nothing in flight or open.
    bool isUserTurn() const {
        gameRun* g = game();
        return g && g->step == 3 && Static::getInstance()->whoseTurn == 0 &&
               !g->blockLayout->isVisible() && !g->myCover->isVisible() && !g->aniQueueActive &&
               !g->popup->isDialogOpen();
    }
    bool waitUserTurn(double maxSeconds = 20) {
        return d().runUntil([this] { return isUserTurn(); }, maxSeconds);
    }

    // The card object holding card number num this round (null when not dealt).
    static objPae* card(int num) {
        if (!centAry) return nullptr;
        for (objPae* p : *centAry)
            if (p->paeNum == num) return p;
        return nullptr;
    }
    // Taps the hand button of card num through the real dispatcher.
    bool tapHandCard(int num) {
        objPae* p = card(num);
        return p && d().tap(paeView(p)->handButton.get());
    }

    // Card numbers of the user's (side 0) or the opponent's hand, in slot order.
    std::vector<int> hand(int side) const {
        std::vector<int> out;
        for (objPos* s : side == 0 ? game()->myHand : game()->othHand)
            if (s->isUsed && !s->isBombToken) out.push_back(s->paeNum1);
        return out;
    }
    // Card numbers of each occupied floor place (first, second, third, fourth card, then
    // bonus cards), in place order.
    std::vector<std::vector<int>> floor() const {
        std::vector<std::vector<int>> out;
        for (objPos* s : game()->badak) {
            if (!s->isUsed) continue;
            std::vector<int> pile;
            for (int n :
                 {s->paeNum1, s->paeNum2, s->paeNum3, s->paeNum4, s->bonusNum1, s->bonusNum2})
                if (n > 0 && n <= 50) pile.push_back(n);
            out.push_back(pile);
        }
        return out;
    }
    // Card numbers in a side's four capture piles (brights, animals, ribbons, junk).
    std::vector<int> captured(int side) const {
        gameRun* g = game();
        std::vector<int> out;
        const PosArray* piles[2][4] = {
            {&g->myGwangPile, &g->myTenPile, &g->myFivePile, &g->myPeePile},
            {&g->othGwangPile, &g->othTenPile, &g->othFivePile, &g->othPeePile}};
        for (const PosArray* pile : piles[side])
            for (objPos* s : *pile)
                if (s->isUsed) out.push_back(s->paeNum1);
        return out;
    }
};
