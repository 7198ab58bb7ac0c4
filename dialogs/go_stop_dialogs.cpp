// The user's Go/Stop dialog and the opponent's thinking notice.
#include <algorithm>
#include <string>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {

constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kCyan{0, 255, 255};
constexpr Color3 kYellow{255, 255, 0};

// Score and money as both dialogs show them: (points + Go) × multiplier, × stake.
int shownScore(int side) {
    // A non-zero side reads the opponent's points, Go count and multiplier; 0 reads the user's.
    return side ? Static::getShownScore(JUM_Ai, GO_Ai, Static::getBaesu(1))
                : Static::getShownScore(JUM_My, GO_My, Static::getBaesu(0));
}

int64_t shownMoney(int side) {
    return side ? Static::getRoundMoney(JUM_Ai, GO_Ai, Static::getBaesu(1), Static::getJum_Gumek())
                : Static::getRoundMoney(JUM_My, GO_My, Static::getBaesu(0), Static::getJum_Gumek());
}

}  // namespace

// Text id for the Go button, counted up from 112: no Go yet gives 112, one gives 113, and higher
// counts stop at kLastGoLabel. A negative count also gives 112.
int popupLayer::goLabelText(int goCount) {
    return std::clamp(112 + goCount, 112, kLastGoLabel);
}

void popupLayer::dispGoStop() {
    // With another dialog open this call is queued and run again later, so score, money and Go
    // count are read when the dialog really opens.
    if (deferDialog([this] { dispGoStop(); })) return;
    Panel* p = openFrame("popup.png", 110, 35);
    addDialogLabel(p, strings->getString(121), 30, 568, 415, kWhite);
    addDialogLabel(p, Utilss::itos(shownScore(0)) + strings->getString(125), 35, 568, 370, kCyan);
    addScoreLine(p, 0, 328);
    addDialogLabel(p, strings->getString(122), 30, 568, 290, kWhite);
    addDialogLabel(p, UtilImage::moneyText(shownMoney(0)), 35, 568, 240, kYellow);
    addDialogButton(p, buttonTag::Stop, 20, 408, 150, 111, [this](Button* b) { clickStop(b); });
    addDialogButton(p, buttonTag::Go, 21, 728, 150, goLabelText(GO_My),
                    [this](Button* b) { clickGo(b); });
}

void popupLayer::clickStop(Button*) {
    Sound::playEffect(Sound::voice("fx/fx_stop"));
    // Closed before reporting, so a dialog the caller opens in response is shown at once instead
    // of being queued. Dialogs already waiting stay back until this handler returns, because the
    // button callback holds handlerDepth_ above zero.
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::UserStop);
}

void popupLayer::clickGo(Button*) {
    // The Go voice and animation come with the match's handling of UserGo.
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::UserGo);
}

// The decision is already made and go only carries it through the pause, which lasts 1.2 s when
// gSpeed is 1 (1.5 × 0.8) and 1.5 s otherwise. The timer lives on the dialog's layer, so closing
// the notice early means no result is reported.
void popupLayer::dispGoStop_AI(bool go) {
    if (deferDialog([this, go] { dispGoStop_AI(go); })) return;
    Panel* p = openFrame("popup.png", 123, 33);
    addDialogLabel(p, strings->getString(121), 30, 568, 415, kWhite);
    addDialogLabel(p, Utilss::itos(shownScore(1)) + strings->getString(125), 35, 568, 370, kCyan);
    addScoreLine(p, 1, 336);
    addDialogLabel(p, " - " + UtilImage::moneyText(shownMoney(1)), 35, 568, 300, kYellow);
    addDialogLabel(p, strings->getString(151), 35, 568, 190, kWhite);
    // No buttons: the notice closes itself after the thinking pause.
    afterDelay(1.5f * delayFactor, [this, go] {
        if (go)
            endThink_Go();
        else
            endThink_Stop();
    });
}

// Runs inside afterDelay's callback, which guards the queue just as a button handler does: the
// caller hears the result before a waiting dialog opens.
void popupLayer::endThink_Go() {
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::OpponentGo);
}

void popupLayer::endThink_Stop() {
    Sound::playEffect(Sound::voice("fx/fx_stop"));
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::OpponentStop);
}
