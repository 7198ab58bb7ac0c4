// The opponent's bankruptcy and the rating prompt that may follow it.
#include <string>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "engine/store.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
constexpr Color3 kWhite{255, 255, 255};
}  // namespace

popupLayer::PasanTerms popupLayer::pasanTerms(int level, int countBefore, int stakeBefore) {
    PasanTerms t;
    t.count = countBefore + 1;
    // The stake rises by 100, 200 and 300 at an opponent's first three bankruptcies only.
    t.stake = t.count >= 1 && t.count <= 3 ? stakeBefore + 100 * t.count : stakeBefore;
    const int64_t factor = t.count == 1 ? 2 : t.count == 2 ? 3 : 5;
    t.refill = UtilImage::getCharStartGum(level) * factor;
    return t;
}

void popupLayer::dispAI_Pasan() {
    if (deferDialog([this] { dispAI_Pasan(); })) return;
    // Applied and saved as the dialog opens: leaving the app now keeps the bankruptcy.
    int n = 0;
    {
        Store::Batch batch;
        const int* count = charPasanSlot(PC_LEVEL);
        const PasanTerms t = pasanTerms(PC_LEVEL, count ? *count : 0, JUM_GUMEK);
        n = UtilImage::setPasanCount(PC_LEVEL);
        JUM_GUMEK = t.stake;
        UtilImage::setCharGumek(PC_LEVEL, t.refill);
        // The opponent at the table is the one refilled.
        GUM_AI = t.refill;
        UtilImage::saveCHARGUM();
        UtilImage::saveJUM_GUM();
    }
    if (caller) caller->callMoneyMoved("opponent_refill");
    if (caller) caller->callChangeInfo();

    const std::string name = strings->getString(800 + PC_LEVEL);
    Panel* p = openFrameTitled("popup.png", name + " " + strings->getString(822), 35);
    std::string body = name + Utilss::formatNumber(strings->getString(823), n) + "\n";
    if (n <= 3) body += Utilss::formatNumber(strings->getString(824), JUM_GUMEK);
    addDialogLabel(p, body, 30, 568, 320, kWhite)->setAlignment(HAlign::Center, VAlign::Center);
    addDialogButton(p, 100, 20, 568, 150, 213, [this](Button* b) { clickAiPasan(b); });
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
    addDialogButton(p, 100, 20, 408, 150, 211, [this](Button* b) { clickPyengaNO(b); });
    addDialogButton(p, 101, 21, 728, 150, 210, [this](Button* b) { clickPyengaOK(b); });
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
