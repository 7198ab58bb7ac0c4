// The hands (sorting, hints, bomb icons), the peek items, the table's buttons and the Back key.
#include <algorithm>
#include <cstdio>

#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "engine/timing.h"
#include "match/armature_wait.h"
#include "match/flow_kit.h"
#include "match/game_run.h"
#include "match/guide.h"
#include "match/slot_layout.h"
#include "match/test_layer.h"
#include "rules/round_start.h"
#include "rules/static.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;
using namespace flowkit;

// --- Hands ----------------------------------------------------------------------------------

void gameRun::MinePae_Arrange() {
    // The count is rebuilt from zero on each call. A slot in use adds one, bomb tokens included;
    // an unused slot still gets its number and place below but adds nothing.
    myHandCount = 0;
    sortHand(myHand);
    for (std::size_t i = 0; i < myHand.size(); ++i) {
        objPos* s = myHand[i];
        s->slotNo = static_cast<int>(i);
        slotLayout::places().put(
            s, {slotLayout::sortedHandX(static_cast<int>(i)), slotLayout::kHandY});
        // Arrow marks go by slot index, not by card, so after a sort they could sit over the wrong
        // card. They are hidden here, and MinePaeArrowVisible works them out again.
        if (tableLayout) {
            setShown(tableMark(tableTag::HandGoodunjaArrow + static_cast<int>(i)), false);
            setShown(tableMark(tableTag::HandMatchArrow + static_cast<int>(i)), false);
        }
        if (!s->isUsed) continue;
        ++myHandCount;
        objPae* p = Static::getPaeObj(s->paeIdx1);
        if (!p) continue;
        const Vec2 to = screenOf(s);
        if (s->isBombToken) {
            arrangePoktan(s, true);
            continue;
        }
        if (Button* b = paeView(p)->handButton) {
            // A second arrange can come within the 0.1 s slide. Stopping the tagged action first
            // keeps two moves from pulling one button to different places, and drops the old
            // slide's endMoveMYPAE call with it.
            b->stopActionByTag(kHandArrangeActionTag);
            Action* a = b->runAction(act::sequence(
                {act::moveTo(0.1, to), act::callN([this](Node* nd) { endMoveMYPAE(nd); })}));
            a->setTag(kHandArrangeActionTag);
        }
        // The shadow jumps to the new place at once; only the button slides.
        if (paeView(p)->shadowImage) paeView(p)->shadowImage->setPosition(to);
    }

    // Four of a month dealt to the user: announced once, before the first play.
    if (myPlayCount != 0 || chongtongAnnounced) return;
    const RoundSlot* hand[kHandSlots];
    // Only the first `slots` entries of the array are filled, and the same number goes to
    // chongtongMonth, so the unset rest is not meant to be read. The min keeps a longer hand from
    // running past the array.
    const int slots = std::min(static_cast<int>(myHand.size()), kHandSlots);
    for (int i = 0; i < slots; ++i) hand[i] = myHand[static_cast<std::size_t>(i)];
    const int month = roundStart::chongtongMonth(hand, slots);
    if (month == 0) return;
    // Set before anything is shown, so another arrange before the first play returns above and
    // does not start the announcement twice.
    chongtongAnnounced = true;
    chongtongHold = true;
    block(blockLayout, true);
    // Besides the blocked layout, this hold makes clickBackView and clickOtherView refuse, so no
    // peek is spent while it is set.
    if (aiLayer) aiLayer->decisionHold = true;
    if (NativeUtils::isSignedIn()) NativeUtils::incrementAchievement(ServiceIds::kChongtongs, 1);
    Armature* arm = Armature::create("go_eff_re");
    arm->setPosition(568, 320);
    arm->setTag(Static::getStartPnumFromZakNum(month));
    addChild(arm, 2000);
    // The end callback is hooked up before play, so it is in place from the first frame.
    armatureWait::onEnd(arm, [this](Armature* a, MovementEvent ev, const std::string& name) {
        endArmatureAni_ChongTong(a, ev, name);
    });
    arm->play("ani_chongtong");
}

// Lays out the opponent's hand the same way as MinePae_Arrange, but without slides: the small card
// images are set straight to their places. The candidates are built last because they are taken
// from the hand just sorted and the present floor.
void gameRun::OtherPae_Arrange() {
    othHandCount = 0;
    sortHand(othHand);
    for (std::size_t i = 0; i < othHand.size(); ++i) {
        objPos* s = othHand[i];
        s->slotNo = static_cast<int>(i);
        slotLayout::places().put(s, {slotLayout::othHandX(static_cast<int>(i)),
                                     slotLayout::othHandY(static_cast<int>(i))});
        if (!s->isUsed) continue;
        ++othHandCount;
        const Vec2 to = screenOf(s);
        if (s->isBombToken) {
            arrangePoktan(s, false);
        } else if (objPae* p = Static::getPaeObj(s->paeIdx1)) {
            if (paeView(p)->miniImage) paeView(p)->miniImage->setPosition(to);
        }
    }
    // The opponent's candidates, one per card in its hand, refilled in place.
    Static::AI_buildCandidates(&othHand, &badak, aiAry);
    if (aiLayer) aiLayer->dispAI();
}

// Both arrows of a slot are cleared first and then at most one is shown. Slot k must match the
// tags MinePae_Arrange used, so this belongs after the hand is sorted. Unused slots and bomb
// tokens stay without an arrow.
void gameRun::MinePaeArrowVisible() {
    for (std::size_t k = 0; k < myHand.size(); ++k) {
        Node* goodunja =
            tableLayout ? tableMark(tableTag::HandGoodunjaArrow + static_cast<int>(k)) : nullptr;
        Node* match =
            tableLayout ? tableMark(tableTag::HandMatchArrow + static_cast<int>(k)) : nullptr;
        setShown(goodunja, false);
        setShown(match, false);
        const objPos* s = myHand[k];
        if (!s->isUsed || s->isBombToken) continue;
        const int m = s->month;
        // The range test guards the OPEN_MINE index. This arrow wins over the match arrow: with
        // OPEN_MINE[m] at 4 and the same month on the floor, only the first one shows.
        if (m >= 0 && m <= 12 && OPEN_MINE[m] > 3)
            setShown(goodunja, true);
        else if (Static::checkBadakIdx(m, &badak) >= 0)
            setShown(match, true);
    }
}

// Marks move one way, from none to bell to bomb, and nothing here takes them back. The two flags
// on the slot keep the icons from being created or swapped again on later calls.
void gameRun::checkMyPaeIsPKIcon() {
    for (objPos* s : myHand) {
        if (!s->isUsed || s->isBombToken) continue;
        objPae* p = Static::getPaeObj(s->paeIdx1);
        Button* b = p ? paeView(p)->handButton.get() : nullptr;
        if (!b) continue;
        const int sameInHand = Static::getCountSamePae(&myHand, s->month);
        // Both icons are made together, the bell visible and the bomb hidden, so the later step
        // only has to swap them. Three March cards in hand with no March on the floor get the bell
        // alone.
        if (!s->shakeMark && sameInHand >= 3) {
            s->shakeMark = true;
            const float y = b->contentSize().height - 37;
            UtilImage::createUIImage(b, "bell_icon.png", true, 1, 1, true, 0, y, 0, 0, 0, 1);
            UtilImage::createUIImage(b, "bumb_icon.png", true, 2, 2, false, 0, y, 0, 0, 0, 1);
        }
        // Not an else: when the month already lies on the floor, a card gets its icons and changes
        // to the bomb in the same call. Otherwise a later call makes the change once a card of
        // that month is there.
        if (s->shakeMark && !s->bombMark && sameInHand >= 3 &&
            Static::checkBadakIdx(s->month, &badak) >= 0) {
            setShown(b->getChildByTag(1), false);
            setShown(b->getChildByTag(2), true);
            s->bombMark = true;
        }
    }
}

// --- Peek items -----------------------------------------------------------------------------

void gameRun::testNextPae() {
    // Needs backViewOn, so clickBackView sets it before calling. With the deck used up, or on turn
    // 1, it returns and leaves the view as it was.
    if (!centAry || !nextPaeView || !backViewOn) return;
    if (deckPos >= static_cast<int>(centAry->size()) || rules().whoseTurn == 1) return;
    objPae* p = (*centAry)[deckPos];
    std::snprintf(textBuf, sizeof textBuf, "p%d.png", p->paeNum);
    nextPaeView->loadPicture(textBuf, true);
    if (paeView(p)->backImage) nextPaeView->setPosition(paeView(p)->backImage->position());
    nextPaeView->setVisible(true);
}

void gameRun::clickBackView(Widget*, TouchPhase phase) {
    // backViewOn also stops a second press from spending another peek while the first is in force.
    if (phase != TouchPhase::Ended || step != 3 || backViewOn || GBACKVIEW < 1) return;
    if (aiLayer && aiLayer->decisionHold) return;
    Sound::playEffect("fx/fx_touch.mp3");
    backViewOn = true;
    --GBACKVIEW;
    UtilImage::saveVIEWS();
    if (backViewBtn) {
        backViewBtn->setTouchEnabled(false);
        if (auto* l = dynamic_cast<Label*>(backViewBtn->getChildByTag(tableTag::PeekCount)))
            l->setString(Utilss::formatNumber(strings ? strings->getString(1501) : "", GBACKVIEW));
        // Dimmed and disabled even when peeks are left, unlike the other peek button, which stays
        // live until its count reaches zero.
        backViewBtn->setOpacity(150);
    }
    testNextPae();
}

void gameRun::clickOtherView(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || step != 3 || rules().whoseTurn != 0 || GOTHVIEW < 1) return;
    // The view must be closed first, so one look cannot be paid for twice.
    if (!aiLayer || aiLayer->decisionHold || !aiLayer->viewClosed) return;
    // Not while a card of this turn is still in flight.
    if (blockLayout && blockLayout->isVisible()) return;
    Sound::playEffect("fx/fx_touch.mp3");
    --GOTHVIEW;
    UtilImage::saveVIEWS();
    if (otherViewBtn) {
        if (auto* l = dynamic_cast<Label*>(otherViewBtn->getChildByTag(tableTag::PeekCount)))
            l->setString(Utilss::formatNumber(strings ? strings->getString(1503) : "", GOTHVIEW));
        // Going from 2 to 1 leaves the button usable; going from 1 to 0 turns it off.
        if (GOTHVIEW < 1) {
            otherViewBtn->setTouchEnabled(false);
            otherViewBtn->setOpacity(150);
        }
    }
    block(blockLayout, true);
    // Records that this block came from the peek, apart from the other reasons the layout may be
    // blocked.
    viewBlockedTable = true;
    aiLayer->clickView();
}

// --- Buttons and keys -----------------------------------------------------------------------

void gameRun::clickExit(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || isExit || !exitLayer) return;
    Sound::playEffect("fx/fx_touch.mp3");
    // Stops a second press, and also turns off the shop button and the closing steps in
    // onKeyReleased.
    isExit = true;
    exitLayer->goOutGame();
}

void gameRun::clickShop(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || step != 3 || rules().whoseTurn != 0 || !popup) return;
    // Never over another dialog, and never while the table waits for something.
    if (popup->isDialogOpen() || (blockLayout && blockLayout->isVisible())) return;
    if (aniBusy || isExit) return;
    Sound::playEffect("fx/fx_touch.mp3");
    popup->dispShop_1();
}

void gameRun::onKeyReleased(int code) {
    if (code != 6 && code != 7) return;
    // The topmost thing open over the table closes first; only a bare table asks to leave.
    if (!isExit) {
        // Each step that closes something returns, so one key press takes away one thing at most.
        // Once isExit is set, all of them are skipped and the key goes straight to exitLayer.
        if (guide::closeOpenMark()) return;  // a coach mark lies over everything
        if (pileView) {
            closePileView();
            return;
        }
        if (aiLayer && !aiLayer->viewClosed) {
            // Passes Ended because the handler is a touch handler; the key stands in for a
            // finished press.
            aiLayer->endCloseView(nullptr, TouchPhase::Ended);
            return;
        }
        if (popup && popup->backKey()) return;
    }
    // Only the quit dialog's own layer is ever removed, never the match's.
    if (exitLayer) exitLayer->onBackKey(code, true);
}

// Puts the points badge over the pile card deckIdx. Side 0 is the user and any other value the
// opponent; a negative index, or a card without a pile image, hides the badge.
void gameRun::dispTagOne(int deckIdx, int side) {
    Node* badge = tableLayout
                      ? tableMark(side == 0 ? tableTag::PileBadgeMine : tableTag::PileBadgeAi)
                      : nullptr;
    if (!badge) return;
    objPae* p = Static::getPaeObj(deckIdx);
    if (deckIdx < 0 || !p || !paeView(p)->pileImage) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    // Only x follows the card; the badge keeps its own height.
    badge->setPositionX(paeView(p)->pileImage->position().x);
    const Size sz = badge->contentSize();
    const std::string points = Utilss::itos(Static::tally(side).peePoints);
    // The badge keeps its one label from turn to turn and only changes the number on it.
    const auto& kids = badge->children();
    // Any other content, such as an empty badge on first use, falls through to be cleared and
    // given a new label.
    if (kids.size() == 1)
        if (auto* label = dynamic_cast<Label*>(kids[0])) {
            label->setString(points);
            // Centred again from the badge's present size, as the new label below is.
            label->setPosition(sz.width / 2, sz.height / 2);
            return;
        }
    badge->removeAllChildren();
    UtilImage::createUILabelTTF(badge, points, "fonts/NanumGothic.ttf", 19, -1, 1, sz.width / 2,
                                sz.height / 2);
}
