// The dialog layer itself: construction, the standard frame, buttons, timers, the close
// sequence and the queue of dialogs waiting behind the open one.
#include "dialogs/popup_layer.h"

#include <cstdio>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "engine/action.h"
#include "engine/notify.h"
#include "rules/score_line.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
const char* const kBoldFont = "fonts/NanumGothicExtraBold.ttf";
}  // namespace

popupLayer::popupLayer() {
    // With gSpeed 1 a pause of 1 s is meant to last 0.8 s. afterDelay does not apply this factor,
    // so its callers multiply by it themselves.
    delayFactor = gSpeed == 1 ? 0.8f : 1.0f;
    Notifications::shared().add(this, "UNITY_COMPLET", [this](Ref* obj) { doNotification(obj); });
    strings = GlobalString::getInstance();
    aiShakeIndex = -1;

    // The clock only animates while the one-of-two choice shows it (dispSelecOneOfTwoPae).
    clockSprite =
        UtilImage::createUIImage(nullptr, "clock01.png", true, -1, 10, false, 568, 395, 0, 1);
    addChild(clockSprite, 10);

    // A child of the popup itself, not of a dialog's layer, so a message keeps showing while
    // dialogs under it close and open.
    toast = LayerMessage::create();
    addChild(toast, 19000, 19000);
}

popupLayer::~popupLayer() {
    // The observer added in the constructor captures a raw this; left registered, the next
    // "UNITY_COMPLET" post would call into a destroyed popup.
    Notifications::shared().removeAll(this);
}

popupLayer* popupLayer::create() {
    return make<popupLayer>();
}

void popupLayer::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

bool popupLayer::isDialogOpen() const {
    // The queue counts too: inside a handler that has just closed its dialog, dialogLayer is
    // already null while others still wait for their turn.
    return dialogLayer != nullptr || !dialogQueue_.empty();
}

bool popupLayer::deferDialog(std::function<void()> open) {
    // Only the open layer is tested, not the queue. That lets a handler which has closed its
    // dialog open the follow-up ahead of those waiting, and lets a queued dialog, when run again
    // from openNextDialog, get past its own deferDialog call and build itself.
    if (!dialogLayer) return false;
    dialogQueue_.push_back(std::move(open));
    return true;
}

Panel* popupLayer::openFrame(const char* framePicture, int titleId, float titleSize) {
    return openFrameTitled(framePicture, titleId >= 0 ? strings->getString(titleId) : "",
                           titleSize);
}

Panel* popupLayer::openFrameTitled(const char* framePicture, const std::string& title,
                                   float titleSize) {
    // Never leave an untracked full-screen panel behind: it would swallow every touch.
    if (dialogLayer) clearOpenDialog();

    ++dialogSerial;
    dialogLayer = Layer::create();
    dialogLayer->setContentSize({1136, 640});
    dialogLayer->setPosition(0, 0);
    addChild(dialogLayer, 0, 0);
    // Larger than the screen and touchable: nothing under the dialog can be played.
    dialogPanel = UtilImage::createLayout(dialogLayer, 1, 1, 0, 0, 1136, 1136, true, true);

    UtilImage::createUIImage(dialogPanel, framePicture, true, 0, 0, true, 568, 320, 0, 1);
    if (!title.empty()) {
        UtilImage::createUIImage(dialogPanel, "bar.png", true, 0, 0, true, 568, 510, 0, 1);
        UtilImage::createUILabelTTF(dialogPanel, title, kBoldFont, titleSize, 1, 1, 568, 510, 0.5f,
                                    0.5f, 0, 0, 0);
    }
    return dialogPanel;
}

Button* popupLayer::addDialogButton(Node* parent, int tag, int z, float x, float y, int textId,
                                    DialogHandler onEnded, const ButtonLook& look) {
    Button* button = UtilImage::createUIButton(parent, look.normal, look.pressed, look.disabled,
                                               look.fromSheet, tag, z, x, y, 0);
    if (textId >= 0) {
        const Size size = button->contentSize();
        UtilImage::createUILabelTTF(button, strings->getString(textId), kBoldFont, 30, 0, 1,
                                    size.width / 2, size.height / 2, 0.5f, 0.5f, 0, 0, 0);
    }
    // While the handler runs handlerDepth_ is above 0, so a closeDialog inside it leaves the queue
    // alone. If the handler closes dialog A and opens B, the count drops back to 0 with B open and
    // openNextDialog does nothing; if it opens nothing, the first queued dialog appears.
    button->setTouchCallback([this, handler = std::move(onEnded)](Widget* w, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        ++handlerDepth_;
        handler(static_cast<Button*>(w));
        --handlerDepth_;
        if (handlerDepth_ == 0) openNextDialog();
    });
    return button;
}

Button* popupLayer::addDialogButton(Node* parent, int tag, int z, float x, float y, int textId,
                                    DialogHandler onEnded) {
    return addDialogButton(parent, tag, z, x, y, textId, std::move(onEnded), ButtonLook{});
}

Label* popupLayer::addDialogLabel(Node* parent, const std::string& text, float size, float x,
                                  float y, Color3 color, int tag, int z) {
    Label* label =
        UtilImage::createUILabelTTF(parent, Utilss::replaceAll(text.c_str(), "|n", "\n"), kBoldFont,
                                    size, tag, z, x, y, 0.5f, 0.5f, color.r, color.g, color.b);
    // A body of several lines reads centred line by line, like the label itself.
    label->setAlignment(HAlign::Center, VAlign::Center);
    return label;
}

// A nonzero side takes the _Ai figures, 0 the _My ones.
Label* popupLayer::addScoreLine(Node* parent, int side, float y) {
    constexpr float kFrameInner = 540;  // "popup.png" is 584 wide
    const std::string line = rulebook::scoreLine(
        Static::getBaesuSteps(side), side ? JUM_Ai : JUM_My, side ? GO_Ai : GO_My,
        [this](int id) { return strings->getString2(id); });
    Label* label = addDialogLabel(parent, line, 20, 568, y, {255, 230, 170});
    const float w = label->contentSize().width;
    if (w > kFrameInner) label->setScale(kFrameInner / w);
    return label;
}

ImageView* popupLayer::addCardPicture(Node* parent, int card, float x, float y) {
    // Card 4 gives "p4.png". The buffer is a member that the next call overwrites, so its content
    // must not be relied on afterwards.
    std::snprintf(textBuf, sizeof textBuf, "p%d.png", card);
    return UtilImage::createUIImage(parent, textBuf, true, 10, 10, true, x, y, 0, 1);
}

void popupLayer::afterDelay(float seconds, std::function<void()> fn) {
    // With no dialog open there is no layer to carry the timer, and fn is dropped without ever
    // running.
    if (!dialogLayer) return;
    // On the dialog's own layer: closing the dialog first cancels the timer with it.
    dialogLayer->runAction(act::sequence({act::delay(seconds), act::call([this, fn] {
                                              // Counted like a button handler, so a closeDialog
                                              // inside fn does not open a queued dialog before fn
                                              // has finished.
                                              ++handlerDepth_;
                                              fn();
                                              --handlerDepth_;
                                              if (handlerDepth_ == 0) openNextDialog();
                                          })}));
}

// Leaves the queue and leaveRequested_ untouched: openFrameTitled also calls this to replace a
// dialog, and a waiting leave request must survive until a dialog marks its button.
void popupLayer::clearOpenDialog() {
    if (dialogPanel) dialogPanel->removeAllChildren();
    if (dialogLayer) dialogLayer->removeFromParent();
    dialogLayer = nullptr;
    dialogPanel = nullptr;
    // The offer lay inside that layer and the free-item button on its panel.
    freePanel = nullptr;
    // These pointers refer to widgets that went with the panel; backKey and leaveSettled test them
    // for null before pressing. Clearing the pending flag makes a video outcome that arrives after
    // the close count for nothing.
    freeButton = nullptr;
    freeOfferPending_ = false;
    settlingLeave_ = nullptr;
    backButton_ = nullptr;
    // The clock hangs on the popup, not on the dialog's layer, so removing that layer would leave
    // it visible and animating.
    if (clockSprite) {
        clockSprite->stopAllActions();
        clockSprite->setVisible(false);
    }
}

void popupLayer::closeDialog() {
    clearOpenDialog();
    // Inside a handler the queue has to wait, because that handler may still open the follow-up
    // dialog; the code that raised the depth opens the next one on its way out.
    if (handlerDepth_ == 0) openNextDialog();
}

void popupLayer::markSettlingLeave(Button* b) {
    settlingLeave_ = b;
    // If the dialog closes before the timer fires, the press is cancelled with it but
    // leaveRequested_ stays set, so the next dialog that marks a button tries again.
    if (!leaveRequested_ || !dialogLayer) return;
    // Pressed on the next step, not inside the code that opens the dialog.
    afterDelay(0, [this] { leaveSettled(false); });
}

bool popupLayer::leaveSettled(bool requestIfNone) {
    bool pressed = false;
    // The carry-over dialog leads back to its result dialog, whose leave button then settles.
    for (int n = 0; n < 3 && settlingLeave_ && settlingLeave_->isRunning(); ++n) {
        Button* b = settlingLeave_;
        // Cleared before the press: the press may open a dialog that calls markSettlingLeave,
        // which would otherwise schedule a second press on top of this loop's next pass.
        leaveRequested_ = false;
        const Vec2 c = b->worldBoundingBox().center();
        b->onTouch(TouchPhase::Began, c);
        b->onTouch(TouchPhase::Ended, c);
        pressed = true;
        // A press that closes its dialog either nulls settlingLeave_, which ends the loop, or
        // leads to a dialog that marks a new button, which the next pass presses. The limit of
        // three passes keeps dialogs that lead to each other from looping forever.
        if (settlingLeave_ == b) break;  // the press left its dialog open
    }
    if (pressed) return true;
    // Here true means the request was stored, not that a button was pressed.
    if (requestIfNone) leaveRequested_ = true;
    return requestIfNone;
}

void popupLayer::openNextDialog() {
    // Loops because an entry may return without leaving a dialog open; with A and B queued, B runs
    // at once if A shows nothing, and otherwise waits for A to close.
    while (!dialogLayer && !dialogQueue_.empty()) {
        // Taken off the queue before it runs, since open() may itself queue further dialogs or
        // close the one it built. The raised depth keeps such a close from re-entering this loop.
        std::function<void()> open = std::move(dialogQueue_.front());
        dialogQueue_.pop_front();
        ++handlerDepth_;
        open();
        --handlerDepth_;
    }
}

bool popupLayer::backKey() {
    Button* b = backButton_;
    // The free offer lies over the win dialog, so its close button takes precedence over whatever
    // the dialog below has for Back.
    if (freePanel) b = dynamic_cast<Button*>(freePanel->getChildByTag(buttonTag::FreeOfferClose));
    if (!b || !b->isRunning()) return false;
    const Vec2 c = b->worldBoundingBox().center();
    // Goes through the button's own touch path, so the callback from addDialogButton runs with its
    // depth count and the queue moves on as after a real tap. That callback acts on Ended alone.
    b->onTouch(TouchPhase::Began, c);
    b->onTouch(TouchPhase::Ended, c);
    return true;
}
