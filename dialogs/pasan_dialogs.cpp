// The opponent's bankruptcy and the rating prompt that may follow it.
#include <string>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "dialogs/settlement_save.h"
#include "engine/director.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
constexpr Color3 kWhite{255, 255, 255};
}  // namespace

void popupLayer::dispAI_Pasan() {
    if (deferDialog([this] { dispAI_Pasan(); })) return;
    // Applied and saved as the dialog opens: leaving the app now keeps the bankruptcy.
    const settlement::Outcome o = settlement::opponentBankruptcy(purseNow());
    applySettlement(o, caller);
    if (caller) caller->callChangeInfo();
    showAiPasan(o.bankruptcy);
}

// What the bankruptcy did: its count and, while the stake still rises, the new stake.
void popupLayer::showAiPasan(const settlement::Bankruptcy& b) {
    if (deferDialog([this, b] { showAiPasan(b); })) return;
    const std::string name = strings->getString(800 + PC_LEVEL);
    Panel* p = openFrameTitled("popup.png", name + " " + strings->getString(822), 35);
    std::string body = name + Utilss::formatNumber(strings->getString(823), b.count) + "\n";
    if (b.count <= 3) body += Utilss::formatNumber(strings->getString(824), b.stake);
    addDialogLabel(p, body, 30, 568, 320, kWhite)->setAlignment(HAlign::Center, VAlign::Center);
    addDialogButton(p, buttonTag::PasanLeave, 20, 568, 150, 213,
                    [this](Button* w) { clickAiPasan(w); });
}

void popupLayer::clickAiPasan(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    if (PC_LEVEL != 1 || GO_PYENGA != 0) {
        leaveAfterPasan(b);  // the dialog stays up while the scene is replaced
        return;
    }
    closeDialog();
    dispAI_Pasan_goPyenga();
}

void popupLayer::dispAI_Pasan_goPyenga() {
    if (deferDialog([this] { dispAI_Pasan_goPyenga(); })) return;
    Panel* p = openFrame("popup.png", -1);
    addDialogLabel(p, strings->getString(1620), 30, 568, 380, kWhite);
    addDialogLabel(p, strings->getString(1621), 30, 568, 320, kWhite);
    addDialogLabel(p, strings->getString(1622), 30, 568, 280, kWhite);
    addDialogButton(p, buttonTag::RatingNo, 20, 408, 150, 211,
                    [this](Button* b) { clickPyengaNO(b); });
    addDialogButton(p, buttonTag::RatingYes, 21, 728, 150, 210,
                    [this](Button* b) { clickPyengaOK(b); });
}

void popupLayer::clickPyengaNO(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    leaveAfterPasan(b);
}

void popupLayer::clickPyengaOK(Button* b) {
    Sound::playEffect("fx/fx_touch.mp3");
    GO_PYENGA = 1;
    UtilImage::saveConf();
    if (!GO_URL.empty()) Director::shared().openURL(GO_URL);
    leaveAfterPasan(b);
}

// The match leaves with the dialog still showing; its buttons go dead so a second touch in the
// frames before the scene changes cannot leave twice.
void popupLayer::leaveAfterPasan(Button*) {
    if (dialogPanel)
        for (Node* n : dialogPanel->children())
            if (auto* w = dynamic_cast<Widget*>(n)) w->setTouchEnabled(false);
    if (caller) caller->callSetOkBtn(resultCode::OpponentBankrupt);
}
