/*
 * Shows the quit question in two forms built on one frame and carries out the answer. The back key
 * opens the form for the menu or the match, or closes the one that is open. The global isExit is
 * set when a form is built and has to be cleared by whichever handler ends it, since closeDialog
 * only removes the widgets. Leaving a match first offers the round to settleBeforeLeaving, and
 * only if that declines applies the forfeit and calls leaveMatch.
 */
#include "dialogs/exit_layer.h"

#include "dialogs/button_tags.h"
#include "dialogs/settlement_save.h"
#include "engine/director.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/user_math.h"
#include "util/utilss.h"

using namespace eng;

ExitLayer::ExitLayer() {
    strings = GlobalString::getInstance();
    // The flag is global and outlives a layer, so a new layer without a dialog has to reset it.
    isExit = false;
}

void ExitLayer::buildFrame(int titleId, const std::string& body, bool inMatch) {
    isExit = true;
    dialogLayer = Layer::create();
    dialogLayer->setContentSize({1136, 640});
    dialogLayer->setPosition(0, 0);
    addChild(dialogLayer);
    dialogPanel = UtilImage::createLayout(dialogLayer, 1, 1, 0, 0, 1136, 1136, true, true);

    UtilImage::createUIImage(dialogPanel, "popup.png", true, -1, 0, true, 568, 320, 0, 1);
    UtilImage::createUIImage(dialogPanel, "bar.png", true, -1, 0, true, 568, 510, 0, 1);
    UtilImage::createUILabelTTF(dialogPanel, strings->getString(titleId),
                                "fonts/NanumGothicExtraBold.ttf", 35, 1, 1, 568, 510, 0.5f, 0.5f, 0,
                                0, 0);
    eng::Label* text = UtilImage::createUILabelTTF(dialogPanel, body, "fonts/NanumGothic.ttf", 30,
                                                   5, 1, 568, 320, 0.5f, 0.5f, 255, 255, 255);
    text->setAlignment(eng::HAlign::Center, eng::VAlign::Center);  // each line centred

    struct ButtonDef {
        int tag;
        float x;
        int caption;
    };
    for (const ButtonDef& b : {ButtonDef{buttonTag::QuitCancel, 408, 133},
                               ButtonDef{buttonTag::QuitConfirm, 728, 134}}) {
        Button* button = UtilImage::createUIButton(dialogPanel, "button.png", "button2.png",
                                                   "button2.png", true, b.tag, 10, b.x, 150, 0);
        const Size size = button->contentSize();
        UtilImage::createUILabelTTF(button, strings->getString(b.caption), "fonts/NanumGothic.ttf",
                                    30, 22, 1, size.width / 2, size.height / 2, 0.5f, 0.5f, 0, 0,
                                    0);
        // Both forms give the confirm button the same tag, so what it does is decided here by
        // inMatch alone.
        if (b.tag == buttonTag::QuitCancel)
            button->setTouchCallback([this](Widget* w, TouchPhase p) { clickCancel(w, p); });
        else if (inMatch)
            button->setTouchCallback([this](Widget* w, TouchPhase p) { clickGoOut(w, p); });
        else
            button->setTouchCallback([this](Widget* w, TouchPhase p) { clickExit(w, p); });
    }
}

void ExitLayer::dispExit() {
    buildFrame(1300, strings->getString(1301), false);
}

// An entry of the text table is a single line of its file and cannot hold a real line break, so
// "A|nB" is stored and becomes two lines here.
void ExitLayer::goOutGame() {
    buildFrame(1302, Utilss::replaceAll(strings->getString(1303), "|n", "\n"), true);
}

// The panel sits inside the layer, so it is emptied before the layer goes. Nulling both pointers
// makes a second call harmless and lets isOpen report false.
void ExitLayer::closeDialog() {
    if (dialogPanel) dialogPanel->removeAllChildren();
    if (dialogLayer) dialogLayer->removeFromParent();
    dialogLayer = nullptr;
    dialogPanel = nullptr;
}

void ExitLayer::clickCancel(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    isExit = false;
}

// The dialog is not taken down here, because the application itself is ending.
void ExitLayer::clickExit(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    isExit = false;
    Sound::playEffect("fx/fx_touch.mp3");
    Director::shared().end();
}

void ExitLayer::clickGoOut(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    // An empty std::function would throw when called, hence the first test. When the hook returns
    // true, no forfeit, music change or leaveMatch happens here, and isINGAME stays as it was.
    if (settleBeforeLeaving && settleBeforeLeaving()) {
        closeDialog();
        isExit = false;
        return;
    }
    // The forfeit depends on a draw from the shared random stream: with a 7, a purse of 10000
    // drops to 7000; otherwise it is unchanged.
    applySettlement(settlement::quitForfeit(purseNow(), UserMath::stream()), nullptr);
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    isExit = false;
    // Leave the match state first, or the menu music would be refused as in-match.
    isINGAME = false;
    Sound::playBGM("bgm/bgm_main.mp3", true);
    // Comes last, so the place it leads to finds the dialog closed and both flags cleared.
    if (leaveMatch) leaveMatch();
}

void ExitLayer::onBackKey(int code, bool inMatch) {
    if (code != 6 && code != 7) return;
    // isExit decides between opening and closing, so a flag left set would make the next press
    // close nothing instead of asking.
    if (!isExit) {
        if (inMatch)
            goOutGame();
        else
            dispExit();
    } else {
        // Same result as the cancel button, but without the touch sound.
        closeDialog();
        isExit = false;
    }
}
