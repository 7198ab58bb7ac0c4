// Score tally after each turn: points on the panels, near-set hints, completed-set marks and the
// queue of announcements that play one after another while the table waits.
#include <algorithm>
#include <cstdio>

#include "engine/action.h"
#include "match/armature_wait.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/round_tally.h"
#include "rules/rulebook.h"
#include "state/globals.h"
#include "ui/sound.h"

using namespace eng;

namespace {

// Announcement types of armQueue and their movements of "go_eff_re" (type 7 is the Go call).
const char* announcementMovement(int type) {
    switch (type) {
        case 1:
            return "ani_chodan";
        case 2:
            return "ani_chungdan";
        case 3:
            return "ani_hongdan";
        case 4:
            return "ani_godori";
        case 5:
            return "ani_3qwang";
        case 6:
            return "ani_mission_sucess";
        case 8:
            return "ani_4qwang";
        case 9:
            return "ani_5gwang";
        default:
            return nullptr;
    }
}

// Go movements and voices exist for the counts 1 to 9; a tenth Go shows the last one.
constexpr int kLastGoLabel = 9;

}  // namespace

int gameRun::goLabelNumber(int goCount) {
    return std::clamp(goCount, 1, kLastGoLabel);
}

void gameRun::queueAnnouncement(int type, float x, float y, int param) {
    auto* a = make<objAni>();
    a->type = type;
    a->toX = x;
    a->toY = y;
    a->param = param;
    armQueue.push_back(a);
}

bool gameRun::tableHeldForDecision() const {
    // curPlay has a side from a play's first touch until the play settles (a shaken card
    // waiting to fly, a card in its first flight): its own end of turn frees the table.
    return !armQueue.empty() || armBusy || goStopPendingMine || goStopPendingAi ||
           aiGoStopPending || step != 3 || aniBusy || !aniQueue.empty() || curPlay.side >= 0 ||
           (aiLayer && aiLayer->decisionHold);
}

void gameRun::tallySide(int side) {
    (side ? JUM_Ai : JUM_My) = Static::getJumsu(Static::tally(side));
    refreshPanel(side);
    const roundTally::ScoreEvents e = roundTally::scoreEvents(
        side, Static::tally(side), Static::tally(side ? 0 : 1), scoreEventShown);
    queueNearSetHints(side, e);
    announceCompletedSets(side, e);
    checkMission();
    matchLog().onScore(*this, side);
}

// Near-set hints blink once a round.
void gameRun::queueNearSetHints(int side, const roundTally::ScoreEvents& raised) {
    const float hintY = side ? 545.0f : 230.0f;
    struct Hint {
        const char* picture;
        float x;
    };
    // By roundTally::Hint.
    static constexpr Hint kHints[roundTally::kHints] = {
        {"p_mark3.png", 445}, {"p_mark5.png", 445}, {"p_mark4.png", 445},
        {"p_mark2.png", 255}, {"p_mark1.png", 135},
    };
    for (int k = 0; k < roundTally::kHints; ++k) {
        if (!raised.hint(k)) continue;
        const Hint& h = kHints[k];
        auto* e = make<objAni>();
        e->name = h.picture;
        e->fromX = h.x;
        e->fromY = hintY;
        effectQueue.push_back(e);
    }
}

// Completed sets: mark, sound and an announcement; the table waits until it has played.
void gameRun::announceCompletedSets(int side, const roundTally::ScoreEvents& raised) {
    const float markY = side ? 545.0f : 235.0f;
    struct Set {
        ImageView* mark;
        float x;
        const char* sound;
        int type;
    };
    // The tally runs every turn: no voice name is built unless the birds are announced.
    const char* godoriVoice = gWho == 1 ? "fx/fx_godori_m.mp3" : "fx/fx_godori_w.mp3";
    // By roundTally::Set.
    const Set sets[roundTally::kSets] = {
        {setMark1, 400, "fx/fx_good.mp3", 1}, {setMark2, 420, "fx/fx_good.mp3", 2},
        {setMark3, 440, "fx/fx_good.mp3", 3}, {setMark4, 250, godoriVoice, 4},
        {setMark5, 120, "fx/fx_good.mp3", 5}, {setMark5, 120, "fx/fx_good.mp3", 8},
        {setMark5, 120, "fx/fx_good.mp3", 9},
    };
    for (int k = 0; k < roundTally::kSets; ++k) {
        if (!raised.set(k)) continue;
        const Set& st = sets[k];
        if (st.mark) {
            st.mark->setPosition(st.x, markY);
            st.mark->setVisible(true);
        }
        Sound::playEffect(st.sound);
        holdTable();
        queueAnnouncement(st.type, st.x, markY, 0);
    }
}

void gameRun::holdTable() {
    if (blockLayout) {
        blockLayout->setVisible(true);
        blockLayout->setTouchEnabled(true);
    }
    if (aiLayer) aiLayer->popupBusy = true;
}

void gameRun::computeAiJumsu() {
    tallySide(1);
}

void gameRun::computeMyJumsu() {
    tallySide(0);
}

void gameRun::checkAniARM() {
    if (armBusy || armQueue.empty()) return;
    armBusy = true;
    objAni* a = armQueue[0];
    std::string movement;
    std::string sound;
    if (a->type == 7) {
        const int n = goLabelNumber(a->param);
        std::snprintf(textBuf, sizeof textBuf, "ani_go%d", n);
        movement = textBuf;
        std::snprintf(textBuf, sizeof textBuf, "fx/fx_%dgo", n);
        sound = Sound::voice(textBuf);
    } else if (const char* m = announcementMovement(a->type)) {
        movement = m;
        if (a->type == 6) sound = "fx/fx_missionclear.mp3";
    }
    auto* arm = Armature::create("go_eff_re");
    arm->setPosition(a->toX, a->toY);
    addChild(arm);
    armatureWait::onEnd(arm, [this](Armature* done, MovementEvent ev, const std::string& name) {
        endArmatureAni_DELAYTURN(done, ev, name);
    });
    // An unknown type still passes through the callback, so the queue never stalls.
    arm->play(movement);
    if (!sound.empty()) Sound::playEffect(sound);
    armQueue.erase(0);
}

void gameRun::endArmatureAni_DELAYTURN(Armature* arm, MovementEvent ev, const std::string&) {
    if (ev != MovementEvent::Complete && ev != MovementEvent::LoopComplete) return;
    armBusy = false;
    if (arm) arm->removeFromParent();
    if (!armQueue.empty()) return;
    if (aiLayer) {
        aiLayer->popupBusy = false;
        aiLayer->aiTimer = 0;
    }
    // A Go/Stop decision, a chongtong answer or a turn still in flight keeps the table held;
    // whoever resolves it frees the table.
    if (tableHeldForDecision()) return;
    if (blockLayout) {
        blockLayout->setVisible(false);
        blockLayout->setTouchEnabled(false);
    }
    const bool aiTurn = Static::getInstance()->whoseTurn == 1;
    if (othTurnMark) othTurnMark->setVisible(aiTurn && aiPlayCount < rulebook::kPlaysPerRound);
    if (myTurnMark) myTurnMark->setVisible(!aiTurn && myPlayCount < rulebook::kPlaysPerRound);
}
