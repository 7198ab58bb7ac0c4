// Special events of a round: shakes, one of two, the September animal, the mission, chongtong,
// the first stuck-pile payment and the three-ppuk results (with the money they settle).
#include <algorithm>
#include <cstdio>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "dialogs/settlement_save.h"
#include "engine/action.h"
#include "rules/rulebook.h"
#include "rules/settlement.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

const Color3 kYellow{255, 255, 0};

}  // namespace

// The loss line prints this figure, while buildSpecialWin asks Static for the same one, so both
// sides show equal amounts at an equal stake. The tests expect stake times MILLGI times five: 100
// x 2 x 5 = 1000.
int64_t popupLayer::fivePointAmount() {
    return Static::getInstantWinMoney();
}

// --- Shake ---

void popupLayer::dispHundlePop(int index, int c1, int c2, int c3) {
    // When deferDialog takes the call, nothing below runs. The lambda holds the arguments by
    // value, so running it repeats this method from the top with the same cards.
    if (deferDialog([=, this] { dispHundlePop(index, c1, c2, c3); })) return;
    Panel* p = openFrame("popup.png", 200, 35);
    addCardPicture(p, c1, 408, 320);
    addCardPicture(p, c2, 568, 320);
    addCardPicture(p, c3, 728, 320);
    // The card travels through the button tags.
    addDialogButton(p, index + buttonTag::ShakeNoBase, 20, 408, 150, 211,
                    [this](Button* b) { clickNo(b); });
    // The yes and no tag ranges overlap: for index 7 the no button is 1007 and the yes button
    // 1008, which would be no for index 8. Each handler therefore has to subtract its own base.
    addDialogButton(p, index + buttonTag::ShakeYesBase, 21, 728, 150, 210,
                    [this](Button* b) { clickYes(b); });
}

void popupLayer::clickYes(Button* b) {
    Sound::playEffect("fx/fx_swing.mp3");
    // The tag is read first, because closeDialog takes down the dialog that holds this button. The
    // caller comes last, so it hears the answer with the dialog already closed.
    const int tag = b->tag();
    closeDialog();
    if (caller) caller->callSetHundle(tag - buttonTag::ShakeYesBase, true);
}

void popupLayer::clickNo(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    const int tag = b->tag();
    closeDialog();
    if (caller) caller->callSetHundle(tag - buttonTag::ShakeNoBase, false);
}

void popupLayer::dispHundlePop_AI(int index, int c1, int c2, int c3) {
    if (deferDialog([=, this] { dispHundlePop_AI(index, c1, c2, c3); })) return;
    // With no button to carry it in a tag, the index waits in this member until removeHundleAI
    // reads it. It is set after the defer check, so a postponed notice does not overwrite the
    // index of the one on show.
    aiShakeIndex = index;
    Panel* p = openFrame("popup.png", 201, 25);
    addCardPicture(p, c1, 408, 320);
    addCardPicture(p, c2, 568, 320);
    addCardPicture(p, c3, 728, 320);
    afterDelay(0.7f * delayFactor, [this] { removeHundleAI(); });
}

void popupLayer::removeHundleAI() {
    Sound::playEffect("fx/fx_swing.mp3");
    closeDialog();
    if (caller) caller->callSetHundleAI(aiShakeIndex);
}

// --- One of two ---

void popupLayer::dispSelecOneOfTwoPae(int idA, int idB, int cardA, int cardB) {
    // The ids go back to the caller; the card numbers only pick the pictures. With 3, 17, 21, 22
    // the right-hand button shows p22.png and reports 17.
    if (deferDialog([=, this] { dispSelecOneOfTwoPae(idA, idB, cardA, cardB); })) return;
    Panel* p = openFrame("popup.png");
    // The clock belongs to the layer and exists before the dialog opens, so it is shown here and
    // clickSelectOne has to hide it again. The animation repeats forever and does not end by
    // itself.
    clockSprite->setVisible(true);
    clockSprite->runAction(act::forever(
        act::frames({"clock01.png", "clock02.png", "clock03.png", "clock04.png"}, true, 0.1)));
    UtilImage::createUIImage(p, "bar.png", true, 1, 1, true, 568, 510, 0, 1);
    UtilImage::createUILabelTTF(p, strings->getString(100), "fonts/NanumGothicExtraBold.ttf", 25, 2,
                                2, 568, 510, 0.5f, 0.5f, 0, 0, 0);
    char a[16], b[16];
    std::snprintf(a, sizeof a, "p%d.png", cardA);
    std::snprintf(b, sizeof b, "p%d.png", cardB);
    addDialogButton(p, idA + buttonTag::OneOfTwoBase, 2, 483, 235, -1,
                    [this](Button* w) { clickSelectOne(w); },
                    {.normal = a, .pressed = a, .disabled = ""});
    addDialogButton(p, idB + buttonTag::OneOfTwoBase, 2, 653, 235, -1,
                    [this](Button* w) { clickSelectOne(w); },
                    {.normal = b, .pressed = b, .disabled = ""});
}

void popupLayer::clickSelectOne(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    const int tag = b->tag();
    clockSprite->setVisible(false);
    closeDialog();
    if (caller) caller->callSetOneOfTwoPae(tag - buttonTag::OneOfTwoBase);
}

// --- September animal as double pee ---

void popupLayer::dispNineToDoublePee() {
    if (deferDialog([this] { dispNineToDoublePee(); })) return;
    Panel* p = openFrame("popup.png", 202, 35);
    addCardPicture(p, 33, 568, 320);
    const ButtonLook noDisabled{.disabled = ""};
    addDialogButton(
        p, buttonTag::NineAsAnimal, 20, 408, 150, 211, [this](Button* b) { clickNoNine(b); },
        noDisabled);
    addDialogButton(
        p, buttonTag::NineAsPee, 21, 728, 150, 210, [this](Button* b) { clickYesNine(b); },
        noDisabled);
}

void popupLayer::clickNoNine(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetNineToDoublePee(false);
}

void popupLayer::clickYesNine(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetNineToDoublePee(true);
}

// --- Mission ---

void popupLayer::dispMission() {
    if (deferDialog([this] { dispMission(); })) return;
    Sound::playEffect("fx/fx_mission.mp3");
    Panel* p = openFrame("popup.png", 214, 35);
    // MISSNUM_1 is tested first: zero there means no mission, whatever the other three hold.
    // Otherwise MISSNUM_4 decides the layout: 5, 9, 13, 0 gives three cards, and 37, 38, 39, 40
    // gives four set closer together.
    if (MISSNUM_1 == 0) {
        UtilImage::createUIImage(p, "unmission.png", true, 1, 1, true, 568, 350, 0, 1);
    } else if (MISSNUM_4 != 0) {
        const int cards[4] = {MISSNUM_1, MISSNUM_2, MISSNUM_3, MISSNUM_4};
        const float xs[4] = {374, 504, 632, 762};
        for (int i = 0; i < 4; ++i) addCardPicture(p, cards[i], xs[i], 365);
    } else {
        const int cards[3] = {MISSNUM_1, MISSNUM_2, MISSNUM_3};
        const float xs[3] = {398, 568, 738};
        for (int i = 0; i < 3; ++i) addCardPicture(p, cards[i], xs[i], 365);
    }
    // The sign and its digit are drawn even when there is no mission. A MissBaeNum of 3 picks
    // mission6.png; 5 is clamped to 4 and picks mission7.png, so the digit can't turn into the
    // sign's own picture.
    UtilImage::createUIImage(p, "mission8.png", true, 0, 1, true, 552, 245, 0, 1);
    // Digits 5-7 are the multipliers x2-x4; "mission8.png" is the sign itself.
    std::snprintf(textBuf, sizeof textBuf, "mission%d.png", std::clamp(MissBaeNum, 2, 4) + 3);
    UtilImage::createUIImage(p, textBuf, true, 0, 1, true, 584, 245, 0, 1);
    afterDelay(2.0f * delayFactor, [this] { removeMissionView(); });
}

void popupLayer::removeMissionView() {
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::MissionSeen);
}

// --- Chongtong ---

void popupLayer::dispChongTong(int firstCard) {
    if (deferDialog([=, this] { dispChongTong(firstCard); })) return;
    Panel* p = openFrame("popup.png", 270, 35);
    const float xs[4] = {374, 504, 632, 762};
    // The caller must pass the lowest card of the four, since the others are counted up from it:
    // 29 shows 29 to 32.
    for (int i = 0; i < 4; ++i) addCardPicture(p, firstCard + i, xs[i], 365);
    addDialogButton(p, buttonTag::ChongtongPlayOn, 20, 408, 150, 271,
                    [this](Button* b) { clickExitChong(b); });
    addDialogButton(p, buttonTag::ChongtongCollect, 21, 728, 150, 272,
                    [this](Button* b) { clickStopChong(b); });
}

// Neither chongtong answer moves money here. Both only hand a result code to the caller, and the
// win dialog with its settlement is a separate step.
void popupLayer::clickExitChong(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::ChongtongPlayOn);
}

void popupLayer::clickStopChong(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::ChongtongCollect);
}

// --- Chongtong and three-ppuk wins ---

namespace {

// The win line and the three buttons shared by both wins.
struct SpecialWin {
    int lineText;
    // The three handlers have the same type and are filled in by position, so swapping two of them
    // would still compile and wire the buttons to the wrong actions.
    void (popupLayer::*millgi)(Button*);
    void (popupLayer::*leave)(Button*);
    void (popupLayer::*goOn)(Button*);
};

}  // namespace

static void buildSpecialWin(popupLayer* self, const SpecialWin& w) {
    Panel* p = self->openFrame("popup2.png", 215, 35);
    char line[64];
    std::snprintf(line, sizeof line, " : + %lld",
                  static_cast<long long>(Static::getInstantWinMoney()));
    self->addDialogLabel(
        p, std::string(self->strings->getString(w.lineText)) + line + self->strings->getString(224),
        30, 568, 320, kYellow);
    // The handler pointer is copied into each lambda, because w refers to a temporary of the
    // calling method that is gone by the time a button is tapped.
    Button* carry = self->addDialogButton(
        p, buttonTag::WinCarry, 20, 388, 150, popupLayer::millgiLabelText(MILLGI),
        [self, f = w.millgi](Button* b) { (self->*f)(b); }, {.normal = "button3.png"});
    // At the top multiplier the carry button is still built, but hidden and closed to touch. The
    // tests show it for 1 to 8 and not for 16.
    if (!rulebook::canCarryOver(MILLGI)) {
        carry->setTouchEnabled(false);
        carry->setVisible(false);
    }
    self->markSettlingLeave(
        self->addDialogButton(p, buttonTag::WinLeave, 21, 568, 150, 131,
                              [self, f = w.leave](Button* b) { (self->*f)(b); }));
    self->addDialogButton(p, buttonTag::WinPlayOn, 22, 748, 150, 132,
                          [self, f = w.goOn](Button* b) { (self->*f)(b); });
}

void popupLayer::dispWinChongTong() {
    if (deferDialog([this] { dispWinChongTong(); })) return;
    Sound::playEffect("fx/fx_win.mp3");
    buildSpecialWin(this, {270, &popupLayer::clickMillgi_Chong, &popupLayer::clickGoOut_Win_Chong,
                           &popupLayer::clickGoOnWin_Chong});
}

// No win sound is played here, unlike in dispWinChongTong; the tests check that difference.
void popupLayer::dispWin3PPUK() {
    if (deferDialog([this] { dispWin3PPUK(); })) return;
    buildSpecialWin(this, {274, &popupLayer::clickMillgi_3Puk, &popupLayer::clickGoOut_Win_3Puk,
                           &popupLayer::clickGoOnWin_3Puk});
}

// Choosing the carry-over settles nothing at this point; it closes the win dialog and passes on to
// dispMilGi.
void popupLayer::clickMillgi_Chong(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    dispMilGi(200);
}

void popupLayer::clickMillgi_3Puk(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    dispMilGi(300);
}

// These wins settle by the ordinary win's rule, for the five-point amount.
void popupLayer::clickGoOut_Win_Chong(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    // In the four special-win handlers only the second flag varies: true to leave, false to play
    // on. The tests expect code 8003 for the first and 8001 for the second, unless the opponent
    // went bankrupt, when neither is sent on the tap.
    settleWin(true, true);
}

void popupLayer::clickGoOnWin_Chong(Button*) {
    Sound::playEffect("fx/fx_start.mp3");
    settleWin(true, false);
}

void popupLayer::clickGoOut_Win_3Puk(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    settleWin(true, true);
}

void popupLayer::clickGoOnWin_3Puk(Button*) {
    Sound::playEffect("fx/fx_start.mp3");
    settleWin(true, false);
}

// --- Three-ppuk loss ---

void popupLayer::dispFail3PPUK() {
    if (deferDialog([this] { dispFail3PPUK(); })) return;
    Panel* p = openFrame("popup.png", 216, 35);
    char line[64];
    // This is the amount due, not what the player can pay: with 500 due and 300 held the line
    // still says 500, and settleLoss then moves only 300.
    std::snprintf(line, sizeof line, " : - %lld", static_cast<long long>(fivePointAmount()));
    addDialogLabel(p, std::string(strings->getString(274)) + line + strings->getString(224), 30,
                   568, 320, kYellow);
    markSettlingLeave(addDialogButton(p, buttonTag::LossLeave, 20, 408, 150, 217,
                                      [this](Button* b) { clickGoOut_Puk(b); }));
    addDialogButton(p, buttonTag::LossPlayOn, 21, 728, 150, 218,
                    [this](Button* b) { clickGoOnFail_Puk(b); });
}

void popupLayer::clickGoOut_Puk(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    settleLoss(true, true);
}

void popupLayer::clickGoOnFail_Puk(Button*) {
    Sound::playEffect("fx/fx_start.mp3");
    settleLoss(true, false);
}

// --- First stuck-pile payment ---

void popupLayer::dispPPuk(bool opponentGains) {
    // The defer check has to come before the payment. A deferred call runs the whole method again,
    // so paying first would pay twice; it also means the purse is read when the dialog really
    // opens.
    if (deferDialog([=, this] { dispPPuk(opponentGains); })) return;
    // The payer pays five points at the stake, or what it has if that is less.
    const settlement::Outcome o = settlement::firstPpuk(purseNow(), opponentGains ? 1 : 0);
    // The money is moved and saved before the message is built, so closing the dialog, by button
    // or by timer, only reports the end and pays nothing.
    applySettlement(o, caller);
    const int64_t paid = o.moved;

    Panel* p = openFrame("popup.png");
    addDialogLabel(p, strings->getString(273), 35, 568, 400);
    addDialogLabel(p, UtilImage::moneyText(paid), 35, 568, 310);
    // A payment to the opponent closes by itself after the delay, while one to the player waits
    // for a tap. Both ways end in the same result code, so the caller need not tell them apart.
    if (opponentGains) {
        afterDelay(0.7f * delayFactor, [this] { removePPUKAI(); });
    } else {
        addDialogButton(p, buttonTag::FirstPpukOk, 20, 568, 147, 213,
                        [this](Button* b) { clickEmpty(b); });
    }
}

void popupLayer::removePPUKAI() {
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::FirstPpukClosed);
}

void popupLayer::clickEmpty(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::FirstPpukClosed);
}
