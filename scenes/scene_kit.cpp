/*
 * Builds the widgets, dialogs and video-offer steps that menu scenes share. A dialog is opened by
 * emptying a scene's panel and filling it again, so one panel serves its dialogs in turn. The
 * video helpers keep no state of their own: the caller owns the poll timer and the lock flag, and
 * recheckVideo updates both by reference. payMoneyVideo is the step that changes global state,
 * namely the money and its video stamp, and it saves both.
 */
#include "scenes/scene_kit.h"

#include <memory>

#include "data/global_string.h"
#include "engine/action.h"
#include "engine/director.h"
#include "scenes/main_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace kit {

Scene* sceneWith(Node* layer) {
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

std::string lines(int textId) {
    return Utilss::replaceAll(GlobalString::getInstance()->getString(textId), "|n", "\n");
}

namespace {
// Phases other than Ended are ignored, and an empty onTap is allowed: dispShop passes nullptr to
// textButton and then sets a callback of its own.
void onEnded(Widget* w, std::function<void()> onTap) {
    w->setTouchCallback([fn = std::move(onTap)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && fn) fn();
    });
}
}  // namespace

Button* textButton(Node* parent, int tag, int z, float x, float y, int captionId,
                   std::function<void()> onTap) {
    Button* b = UtilImage::createUIButton(parent, "button.png", "button2.png", "button2.png", true,
                                          tag, z, x, y, 0);
    const Size size = b->contentSize();
    UtilImage::createUILabelTTF(b, GlobalString::getInstance()->getString(captionId),
                                "fonts/NanumGothic.ttf", 30, 1, 1, size.width / 2, size.height / 2,
                                0.5f, 0.5f, 0, 0, 0);
    onEnded(b, std::move(onTap));
    return b;
}

Button* iconButton(Node* parent, const std::string& picture, int tag, int z, float x, float y,
                   std::function<void()> onTap) {
    Button* b = UtilImage::createUIButton(parent, picture, picture, picture, true, tag, z, x, y, 0);
    onEnded(b, std::move(onTap));
    return b;
}

Panel* overlayPanel(Node* parent, int tag, int z) {
    Panel* p = UtilImage::createLayout(parent, tag, z, 0, 0, 1136, 640, false, false);
    p->setBackgroundColor({0, 0, 0});
    p->setBackgroundOpacity(100);
    return p;
}

// Removing the children also removes the button whose tap led here, so a handler must read what it
// needs from its sender before it calls this.
void resetPanel(Panel* panel, bool show) {
    panel->removeAllChildren();
    panel->setVisible(show);
    panel->setTouchEnabled(show);
}

void openDialog(Panel* panel) {
    resetPanel(panel, true);
    UtilImage::createUIImage(panel, "popup.png", true, -1, 0, true, 568, 290, 0, 1);
}

void doneNotice(Panel* panel, std::function<void()> onOk) {
    openDialog(panel);
    UtilImage::createUILabelTTF(panel, GlobalString::getInstance()->getString(1009),
                                "fonts/NanumGothic.ttf", 30, 1, 1, 568, 340, 0.5f, 0.5f, 255, 255,
                                255);
    textButton(panel, 20, 2, 568, 150, 134, std::move(onOk));
}

// The minimum wins up to 100,000: 40,000 gives 2,000 and is raised to 5,000, while 1,000,000 gives
// 50,000.
int64_t videoReward(int64_t money) {
    const float scaled = static_cast<float>(money) * 0.05f;
    int64_t r;
    // The bounds are those of int32_t. With 60,000,000,000 the scaled value is about
    // 3,000,000,000, which is out of range, so the integer division supplies the reward.
    if (scaled >= -2147483648.0f && scaled < 2147483648.0f)
        r = static_cast<int32_t>(scaled);
    else
        r = money / 20;
    return r > 5000 ? r : 5000;
}

// With now 1000 and cooldown 600, a stamp of 400 is over (600 >= 600), 401 is not (599), and 1001
// is over because it lies ahead of now.
bool cooledDown(int64_t now, int64_t stamp, int cooldown) {
    return stamp > now || now - stamp >= cooldown;
}

void setVideoButton(Widget* button, bool open, bool pulse) {
    if (!button) return;
    // A pulse left running would go on changing the scale and would stack with a new one. Stopping
    // it can leave the button at any size between the two scales, hence the reset to 1.
    button->stopAllActions();
    button->setScale(1);
    button->setTouchEnabled(open);
    button->setOpacity(open ? 255 : 100);
    if (open && pulse)
        button->runAction(
            act::forever(act::sequence({act::scaleTo(0.4, 1.15f), act::scaleTo(0.4, 0.9f)})));
}

// The timer also runs while the offer is open, so it may already be past 20 when the offer gets
// locked. The first check then comes on the next call, and later ones follow 20 s apart because
// each check starts the sum again from 0.
void recheckVideo(float dt, float& timer, bool& locked, int64_t stamp, int cooldown, Widget* button,
                  bool pulse) {
    timer += dt;
    // Falling back to 20 rather than 0 keeps the sum bounded and still leaves a check due as soon
    // as the offer is locked.
    if (timer > 100) timer = 20;
    if (!locked || timer < 20) return;
    timer = 0;
    if (cooledDown(UtilImage::getSecondNow(), stamp, cooldown)) {
        locked = false;
        setVideoButton(button, true, pulse);
    }
}

// Both kinds give the X tag 2 and the watch button tag 20, so the same lookups work on either
// offer.
void videoOffer(Panel* panel, bool item, std::function<void()> onClose,
                std::function<void()> onView) {
    GlobalString* strings = GlobalString::getInstance();
    openDialog(panel);
    iconButton(panel, "xbutton.png", 2, 3, 847, 510, std::move(onClose));
    const char* font = "fonts/NanumGothic.ttf";
    if (item) {
        UtilImage::createUILabelTTF(panel, strings->getString(1623), font, 30, 3, 2, 568, 350);
        UtilImage::createUILabelTTF(panel, strings->getString(1624), font, 30, 4, 2, 568, 290);
    } else {
        UtilImage::createUILabelTTF(panel, strings->getString(227), font, 30, 3, 2, 568, 400);
        // The amount follows from the money held now. payMoneyVideo works it out again when the
        // video is paid, so both must go through videoReward to agree.
        const std::string amount =
            UtilImage::makeStrComma(videoReward(GUM_MY), strings->getString(223),
                                    strings->getString(222), strings->getString(221)) +
            strings->getString(231);
        UtilImage::createUILabelTTF(panel, amount, font, 30, 4, 2, 568, 360, 0.5f, 0.5f, 255, 255,
                                    0);
        UtilImage::createUILabelTTF(panel, strings->getString(229), font, 30, 5, 2, 568, 320);
        UtilImage::createUILabelTTF(panel, strings->getString(230), font, 30, 6, 2, 568, 240);
    }
    textButton(panel, 20, 3, 568, 120, 240, std::move(onView));
}

// Outcomes 0 and 1 leave the music as it is; a caller that stopped it for the video gets it back
// here only for the other outcomes.
void answerVideo(Node* owner, LayerMessage* toast, int type, const std::string& message,
                 std::function<void()> noVideo, std::function<void()> paid) {
    switch (type) {
        case 0:
            owner->runAction(act::sequence({act::delay(0.1), act::call(std::move(noVideo))}));
            break;
        case 1:
            owner->runAction(act::sequence({act::delay(0.1), act::call(std::move(paid))}));
            break;
        case 2:
            Sound::playBGM("bgm/bgm_main.mp3", true);
            break;
        default:
            Sound::playBGM("bgm/bgm_main.mp3", true);
            toast->showMessage(message.c_str());
            break;
    }
}

// The caller must set its own lock flag as well, since recheckVideo reopens the button only while
// that flag is true.
void payMoneyVideo(Widget* feeButton, LayerMessage* toast) {
    CTIME = UtilImage::getSecondNow();
    UtilImage::saveCTIME();
    setVideoButton(feeButton, false, false);
    // Worked out once, before the money grows, so that the toast and the payment show the same
    // figure: 1,000,000 gives 50,000 and leaves 1,050,000.
    const int64_t reward = videoReward(GUM_MY);
    toast->showMessage(
        Utilss::formatNumber(GlobalString::getInstance()->getString(1000), reward).c_str());
    GUM_MY += reward;
    UtilImage::saveMYGUM();
}

void onMovementEnd(Armature* armature, Node* owner, const std::string& key,
                   std::function<void()> done, float timeout) {
    // Both callbacks hold their own copy of once, so the flag has to be shared for either one to
    // silence the other.
    auto fired = std::make_shared<bool>(false);
    auto once = [fired, fn = std::move(done)] {
        // The flag is set before fn runs, so done cannot be entered a second time even if it
        // triggers the other callback itself.
        if (*fired) return;
        *fired = true;
        fn();
    };
    armature->setMovementCallback([once](Armature*, MovementEvent e, const std::string&) {
        if (e == MovementEvent::Complete) once();
    });
    // The timer is not cancelled when the movement completes; it still fires and finds the flag
    // set.
    owner->scheduleOnce(
        key, [once](float) { once(); }, timeout);
}

bool menuMusicBelongs() {
    Scene* s = Director::shared().runningScene();
    if (!s) return false;
    // Only direct children are looked at, which is enough for scenes made by sceneWith, where the
    // layer sits right under the scene.
    for (Node* c : s->children())
        if (dynamic_cast<mainScene*>(c) || dynamic_cast<shopLay*>(c)) return true;
    return false;
}

std::string money(int64_t amount) {
    return UtilImage::moneyText(amount);
}

}  // namespace kit
