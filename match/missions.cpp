// Missions: drawn at every shuffle, shown after both first plays, decided by the tallies.
#include <algorithm>
#include <cstdio>

#include "engine/action.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/round_start.h"
#include "rules/round_tally.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/util_image.h"
#include "util/user_math.h"

using namespace eng;

namespace {

// "mission%d.png" with MissBaeNum + 3 names the multiplier digit for x2 to x4; "mission8.png"
// is the carry-over sign, so the multiplier never goes past 4.
constexpr int kMaxMissBaeNum = 4;

// missionPanel has a child with tag 3 too, the carry-over sign; the parents differ, so the two do
// not clash.
constexpr int kMissionIconTag = 3;

}  // namespace

// The tag check lets missionViewDisp run again without putting a second mark on a card.
void gameRun::addMissionIcon(Node* picture, float scale) {
    if (!picture || picture->getChildByTag(kMissionIconTag)) return;
    UtilImage::createUIImage(picture, "mission_icon.png", true, kMissionIconTag, kMissionIconTag,
                             true, 3, 3, 0, 0, 0, scale);
}

// Parks the emptied panel at x 1200, from where missionViewDisp slides it to 900. Assigning the
// whole mission also puts MISS_CONDISION back to 0 and isViewMission to false, so the last round's
// outcome cannot leak into this one.
void gameRun::missionIni() {
    if (missionPanel) {
        missionPanel->removeAllChildren();
        missionPanel->setPositionX(1200);
    }
    tableRound().mission = roundStart::drawMission(UserMath::stream());  // MISSNUM_1.. name it
    matchLog().onMission(*this, "drawn");
}

// Rebuilds the panel from the round's mission. Tags 1 to 4 are created hidden and are revealed by
// the missStep methods, which find them by these tags.
void gameRun::missionViewDisp() {
    if (!missionPanel) return;
    missionPanel->removeAllChildren();
    char name[32];
    auto pilePicture = [&](int card, float x) {
        std::snprintf(name, sizeof name, "h_p%d.png", card);
        UtilImage::createUIImage(missionPanel, name, true, -1, 0, true, x, 60.5f, 0.5f, 0.5f, 0,
                                 0.8f);
    };
    if (MISSNUM_1 == 0) {
        UtilImage::createUIImage(missionPanel, "unmission.png", true, -1, 0, true, 116.5f, 60.5f,
                                 0.5f, 0.5f, 0, 1);
    } else if (MISSNUM_4 != 0) {
        // A four-card mission is drawn by counting up from MISSNUM_1, so its cards must have
        // consecutive numbers, such as 9 to 12. Three-card missions can have any numbers, such as
        // 5, 13 and 30.
        const float xs[4] = {56.5f, 96.5f, 136.5f, 176.5f};
        for (int k = 0; k < 4; ++k) pilePicture(MISSNUM_1 + k, xs[k]);
    } else {
        pilePicture(MISSNUM_1, 76.5f);
        pilePicture(MISSNUM_2, 116.5f);
        pilePicture(MISSNUM_3, 156.5f);
    }

    // Mark the mission cards wherever they are: in hand, on the floor, in a pile.
    for (int card : {MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4}) {
        // MISSNUM_4 is 0 in a three-card mission, and all four are 0 in a round without mission
        // cards.
        if (card <= 0) continue;
        objPae* p = Static::getPaeObjFromPaeNum(card);
        if (!p) continue;
        // A card has a separate picture for hand, floor and pile; marking all three now keeps the
        // mark on it as it moves.
        addMissionIcon(paeView(p)->handButton, 1);
        addMissionIcon(paeView(p)->faceImage, 1);
        addMissionIcon(paeView(p)->pileImage, 0.5f);
    }

    UtilImage::createUIImage(missionPanel, "mission3.png", true, 1, 1, false, 116.5f, 60.5f, 0.5f,
                             0.5f, 0, 1);
    UtilImage::createUIImage(missionPanel, "mission4.png", true, 2, 2, false, 116.5f, 60.5f, 0.5f,
                             0.5f, 0, 1);
    UtilImage::createUIImage(missionPanel, "mission8.png", true, 3, 3, false, 186.5f, 22, 0.5f,
                             0.5f, 0, 1);
    // A multiplier of 3 names mission6.png; 5 is held to 4 and names mission7.png.
    std::snprintf(name, sizeof name, "mission%d.png",
                  std::clamp(MissBaeNum, 2, kMaxMissBaeNum) + 3);
    UtilImage::createUIImage(missionPanel, name, true, 4, 4, false, 211.5f, 22, 0.5f, 0.5f, 0, 1);

    // Without this, showing the panel again during its slide would leave the first sequence
    // running and start the steps twice.
    missionPanel->stopAllActions();
    missionPanel->runAction(
        act::sequence({act::moveTo(0.2, {900, missionPanel->position().y}),
                       act::delay(0.1 * speedFactor), act::call([this] { missStep1(); })}));
    matchLog().onMission(*this, "shown");
}

// The steps form a chain, each started when the last one's animation ends. A missing picture is
// skipped so that the chain still reaches the tallies in missStep4; a missing panel ends it.
void gameRun::missStep1() {
    Node* t = missionPanel ? missionPanel->getChildByTag(1) : nullptr;
    if (!t) return missStep2();
    t->setVisible(true);
    t->runAction(act::sequence({act::fadeOut(0.1), act::call([this] { missStep2(); })}));
}

void gameRun::missStep2() {
    if (!missionPanel) return;
    missionPanel->removeChildByTag(1);
    Node* t = missionPanel->getChildByTag(2);
    if (!t) return missStep3();
    t->setVisible(true);
    t->runAction(act::sequence({act::fadeOut(0.1), act::call([this] { missStep3(); })}));
}

void gameRun::missStep3() {
    if (!missionPanel) return;
    missionPanel->removeChildByTag(2);
    if (Node* sign = missionPanel->getChildByTag(3)) sign->setVisible(true);
    Node* digit = missionPanel->getChildByTag(4);
    if (!digit) return missStep4();
    digit->setVisible(true);
    // The digit grows to 2.5 times its size, and missStep4 sets it back to 1.
    digit->runAction(act::sequence({act::scaleTo(0.25, 2.5f), act::call([this] { missStep4(); })}));
}

void gameRun::missStep4() {
    if (missionPanel)
        if (Node* digit = missionPanel->getChildByTag(4)) digit->setScale(1);
    // checkMission ignores captures until the mission is shown, so both sides are tallied again
    // here to count mission cards taken earlier.
    computeAiJumsu();
    computeMyJumsu();
}

// Side 0 is the user, any other value the opponent. All four piles are searched because the cards
// of one mission can be of different kinds.
int gameRun::missionCardsHeld(int side) const {
    int n = 0;
    const PosArray* piles[4] = {side ? &othGwangPile : &myGwangPile,
                                side ? &othTenPile : &myTenPile, side ? &othFivePile : &myFivePile,
                                side ? &othPeePile : &myPeePile};
    for (const PosArray* pile : piles)
        for (const objPos* s : *pile)
            if (s->isUsed && Static::isMissionPae(s->paeNum1)) ++n;
    return n;
}

// Decides the mission at most once: a nonzero MISS_CONDISION ends the call at once, so later
// captures neither change the outcome nor queue a second announcement. 1 means failed, 2 won by
// the user, 3 won by the opponent.
void gameRun::checkMission() {
    if (!isViewMission || MISS_CONDISION != 0 || MISSNUM_1 == 0) return;
    const int outcome =
        roundTally::missionOutcome(tableRound().mission, missionCardsHeld(0), missionCardsHeld(1));
    if (outcome == 0) return;
    MISS_CONDISION = outcome;
    const char* movement = outcome == 1   ? "ani_mission_2"
                           : outcome == 3 ? "ani_mission_4"
                                          : "ani_mission_3";
    // The outcome stamp stays over the panel until the next round removes it.
    removeChildByTag(tableTag::MissionStamp);
    auto* stamp = Armature::create("mission");
    stamp->setPosition(1016.5f, 395.5f);
    addChild(stamp, 0, tableTag::MissionStamp);
    stamp->play(movement);
    // A failed mission gets only the stamp; a won one also blocks the table and queues an
    // announcement.
    if (MISS_CONDISION != 1) {
        holdTable();
        queueAnnouncement(6, 568, 320, 0);
    }
    // A negative side means no play is being recorded; the observer is told either way.
    if (curPlay.side >= 0) curPlay.events.push_back("mission");
    matchLog().onMission(*this, MISS_CONDISION == 1 ? "lost" : "won");
}
