// The win and loss dialogs, their money settlement and the carry-over confirmation.
#include <cstdint>
#include <string>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "dialogs/settlement_save.h"
#include "rules/records.h"
#include "rules/rulebook.h"
#include "rules/settlement.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/user_math.h"
#include "util/utilss.h"

using namespace eng;

namespace {

constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kYellow{255, 255, 0};

// Items of one line joined by " / ", each number followed by the points word so that it does
// not read as a count of cards.
void addItem(std::string& line, const char* label, int value) {
    if (!line.empty()) line += " / ";
    line += label;
    line += Utilss::itos(value);
    line += GlobalString::getInstance()->getString(125);
}

}  // namespace

// MILLGI runs through 1, 2, 4, 8 and 16 as clickMilgiOK doubles it. The default covers 16, where
// dispWIN hides the button anyway.
int popupLayer::millgiLabelText(int millgi) {
    switch (millgi) {
        case 1:
            return 126;
        case 2:
            return 127;
        case 4:
            return 128;
        case 8:
            return 129;
        default:
            return 130;
    }
}

popupLayer::Breakdown popupLayer::breakdown(const objJumsu& t, int points, int go, int baesu,
                                            int64_t stake, bool win) const {
    Breakdown b;
    // The score's own items, in the dialog's order; each line lists those that score.
    const rulebook::Points pts = rulebook::pointsOf(t);
    auto item = [this](std::string& line, int textId, int value) {
        if (value > 0) addItem(line, strings->getString(textId), value);
    };
    item(b.cards, 140, pts.gwang);
    item(b.cards, 141, pts.animals);
    item(b.cards, 142, pts.ribbons);
    item(b.cards, 143, pts.pee);
    item(b.cards, 148, go);

    item(b.sets, 144, pts.godori);
    item(b.sets, 147, pts.hongdan);
    item(b.sets, 145, pts.chungdan);
    item(b.sets, 146, pts.chodan);

    b.reckoning = Utilss::itos(Static::getShownScore(points, go, 1)) + strings->getString(125);
    if (baesu >= 2) b.reckoning += " x " + Utilss::itos(baesu) + strings->getString(149);
    b.reckoning += std::string(" x ") + strings->getString(150) + " " + Utilss::lltos(stake) +
                   strings->getString(224);

    b.money = (win ? "+ " : "- ") +
              UtilImage::moneyText(settlement::roundAmount(points, go, baesu, stake));
    return b;
}

// The breakdown's lines, from the cards down to the money; the sets' line only when one applies.
void popupLayer::addBreakdown(Panel* p, const Breakdown& b) {
    addDialogLabel(p, b.cards, 30, 568, 410, kWhite);
    if (!b.sets.empty()) addDialogLabel(p, b.sets, 30, 568, 370, kWhite);
    addDialogLabel(p, b.reckoning, 30, 568, 315, kYellow);
    addDialogLabel(p, b.money, 32, 568, 255, kYellow);
}

// --- Win ---

void popupLayer::dispWIN() {
    if (rulebook::thirdPpuk(PPUK_My)) {
        dispWin3PPUK();
        return;
    }
    if (deferDialog([this] { dispWIN(); })) return;
    Panel* p = openFrame("popup2.png", 215, 35);
    addBreakdown(p, breakdown(Static::tally(0), JUM_My, GO_My, Static::getBaesu(0),
                              Static::getJum_Gumek(), true));
    addScoreLine(p, 0, 212);

    Button* carry = addDialogButton(
        p, buttonTag::WinCarry, 20, 388, 150, millgiLabelText(MILLGI),
        [this](Button* w) { clickMillgi(w); }, ButtonLook{.normal = "button3.png"});
    if (!rulebook::canCarryOver(MILLGI)) {
        carry->setTouchEnabled(false);
        carry->setVisible(false);
    }
    markSettlingLeave(addDialogButton(p, buttonTag::WinLeave, 21, 568, 150, 131,
                                      [this](Button* w) { clickGoOut_Win(w); }));
    addDialogButton(p, buttonTag::WinPlayOn, 22, 748, 150, 132,
                    [this](Button* w) { clickGoOnWin(w); });

    // The free-item offer shows on 41 of 100 win dialogs.
    if (UserMath::randomLimit(0, 100) <= 40) {
        const ButtonLook look{.normal = "img/free_item.png",
                              .pressed = "img/free_item.png",
                              .disabled = "img/free_item.png",
                              .fromSheet = false};
        freeButton = addDialogButton(
            p, buttonTag::WinFreeItem, 20, 958, 168, -1, [this](Button* w) { clickFreeAddView(w); },
            look);
    }
}

// Nothing is settled or doubled yet; that waits for the confirmation. The win dialog must close
// first, or dispMilGi would find it open and queue itself. The 100 marks the ordinary win as the
// place to return to.
void popupLayer::clickMillgi(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    dispMilGi(100);
}

void popupLayer::clickGoOut_Win(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    settleWin(false, true);
}

void popupLayer::clickGoOnWin(Button*) {
    Sound::playEffect("fx/fx_start.mp3");
    settleWin(false, false);
}

void popupLayer::settleWin(bool instant, bool leave) {
    settleRoundOf(0, instant, leave);
}

void popupLayer::settleLoss(bool instant, bool leave) {
    settleRoundOf(1, instant, leave);
}

// The round as the winner made it: its points, Gos and multiplier.
void popupLayer::settleRoundOf(int winner, bool instant, bool leave) {
    finishSettlement(settlement::settleRound(purseNow(), {.winner = winner,
                                                          .points = winner ? JUM_Ai : JUM_My,
                                                          .go = winner ? GO_Ai : GO_My,
                                                          .baesu = Static::getBaesu(winner),
                                                          .instant = instant,
                                                          .leave = leave}));
}

// Saves what the settlement decided, then the next round, the way out, or a bankruptcy.
void popupLayer::finishSettlement(const settlement::Outcome& o) {
    applySettlement(o, caller);
    // A user out of money leaves for the bankruptcy scene: its panel is not redrawn.
    const bool userBroke = o.winner == 1 && o.loserBroke;
    if (!userBroke && caller) caller->callChangeInfo();
    closeDialog();
    if (o.opponentBankrupt) {
        showAiPasan(o.bankruptcy);  // leave and continue alike: the bankruptcy dialog decides
        return;
    }
    if (caller) caller->callSetOkBtn(o.next);
}

// --- Loss ---

void popupLayer::dispFAIL() {
    // Same order as in dispWIN: the three-ppuk loss is sorted out before anything is queued. A
    // loss offers no carry-over, only leaving or playing on.
    if (rulebook::thirdPpuk(PPUK_Ai)) {
        dispFail3PPUK();
        return;
    }
    if (deferDialog([this] { dispFAIL(); })) return;
    Panel* p = openFrame("popup.png", 216, 35);
    addBreakdown(p, breakdown(Static::tally(1), JUM_Ai, GO_Ai, Static::getBaesu(1),
                              Static::getJum_Gumek(), false));
    addScoreLine(p, 1, 212);
    markSettlingLeave(addDialogButton(p, buttonTag::LossLeave, 20, 408, 150, 217,
                                      [this](Button* w) { clickGoOut(w); }));
    addDialogButton(p, buttonTag::LossPlayOn, 21, 728, 150, 218,
                    [this](Button* w) { clickGoOnFail(w); });
}

void popupLayer::clickGoOut(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    settleLoss(false, true);
}

void popupLayer::clickGoOnFail(Button*) {
    Sound::playEffect("fx/fx_start.mp3");
    settleLoss(false, false);
}

// --- Carry-over ---

void popupLayer::dispMilGi(int from) {
    // from names the result dialog to return to and travels in the cancel button's tag as from +
    // 100: 100 gives 200 for the ordinary win, 200 gives 300 for chongtong, 300 gives 400 for
    // three ppuk.
    if (deferDialog([this, from] { dispMilGi(from); })) return;
    Panel* p = openFrame("popup.png", 139, 35);
    // Several lines, each centred.
    addDialogLabel(p, strings->getString(135), 30, 568, 320, kWhite)
        ->setAlignment(HAlign::Center, VAlign::Center);
    // Cancel carries the settling mark because it leads back to the result dialog, where the money
    // is settled; confirming would forfeit it.
    markSettlingLeave(addDialogButton(p, from + 100, 20, 408, 150, 133,
                                      [this](Button* w) { clickMilgiCancel(w); }));
    addDialogButton(p, buttonTag::CarryConfirm, 21, 728, 150, 134,
                    [this](Button* w) { clickMilgiOK(w); });
}

void popupLayer::clickMilgiCancel(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    // Read before closeDialog, which removes the dialog's widgets, this button among them. A null
    // button counts as 200, the ordinary win.
    const int from = b ? b->tag() : 200;
    closeDialog();
    if (from == 400)
        dispWin3PPUK();
    else if (from == 300)
        dispWinChongTong();
    else
        dispWIN();  // afresh, with a new draw for the free-item button
}

void popupLayer::clickMilgiOK(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    // The round's money is forfeited for a doubled multiplier; nothing moves or is saved.
    const settlement::Outcome o = settlement::carryOver(purseNow());
    applySettlement(o, caller);
    if (caller) caller->callSetOkBtn(o.next);
}
