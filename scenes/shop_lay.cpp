/*
 * Builds the shop page and runs its two kinds of offer, packages and reward videos, which share
 * one dialog panel. A tap on a package bar opens a question, and its Yes button adds to the item
 * stocks and saves them. A video goes from offer to startVideo, which opens a request and calls
 * the native player; the outcome returns later as a notification and is turned into a reward or a
 * message. The saved grant times CTIME and DTIME decide whether each video button is open, both
 * when the page is built and while it stays on screen.
 */
#include "scenes/shop_lay.h"

#include "bridge/rez_native.h"
#include "engine/notify.h"
#include "scenes/conf_layer.h"
#include "scenes/main_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/layer_message.h"
#include "ui/peek_reward.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {
constexpr const char* kBold = "fonts/NanumGothicExtraBold.ttf";

struct Caption {
    int text;
    float size;
    float dy;  // from the bar's centre
    Color3 color;
};
constexpr Color3 kWhite{255, 255, 255}, kCream{255, 236, 170}, kNavy{20, 40, 110};
// The tag is 60 plus the package's index, which clickGumae relies on to get the index back. Only
// the first count entries of captions are drawn, and there is room for four.
struct Package {
    int tag;
    float x;
    const char* picture;
    Caption captions[4];
    int count;
};
const Package kPackages[3] = {
    {60,
     286,
     "shop_p1.png",
     {{1614, 25, 130, kWhite}, {1617, 26, -60, kWhite}, {858, 27, -140, kNavy}},
     3},
    {61,
     468,
     "shop_p1.png",
     {{1615, 25, 130, kWhite}, {1618, 26, -60, kWhite}, {858, 27, -140, kNavy}},
     3},
    {62,
     653,
     "shop_p3.png",
     {{852, 25, 130, kWhite},
      {866, 22, -32, kCream},
      {872, 26, -72, kWhite},
      {867, 27, -140, kNavy}},
     4},
};
}  // namespace

shopLay::shopLay() {
    init();
}

// Both observers hold a lambda capturing this, so they must go with the layer or a later
// notification would call into a destroyed object.
shopLay::~shopLay() {
    Notifications::shared().removeAll(this);
}

Scene* shopLay::scene() {
    return kit::sceneWith(make<shopLay>());
}

// The locks have to be settled before buildPage, which draws the video buttons from them. Each
// saved time is loaded before it is compared: with a cooldown of 600, a video granted at second
// 1000 is still locked at 1300 and open at 1700.
void shopLay::init() {
    strings = GlobalString::getInstance();
    videoKind = 0;
    moneyPoll = itemPoll = 0;
    const int64_t now = UtilImage::getSecondNow();
    moneyVideoLocked = true;
    UtilImage::loadCTIME();
    if (kit::cooledDown(now, CTIME, TIME_24)) moneyVideoLocked = false;
    itemVideoLocked = true;
    UtilImage::loadDTIME();
    if (kit::cooledDown(now, DTIME, TIME_D)) itemVideoLocked = false;
    selectedPackage = -1;
    buildPage();
    toast = LayerMessage::create();
    addChild(toast, 19000, 19000);
    scheduleUpdate();
    setKeyEnabled(true);
}

void shopLay::buildPage() {
    Notifications::shared().add(this, "UNITY_COMPLET", [this](Ref* o) { doNotification(o); });
    // Coming back to the foreground drops an open request, so a video that never answered does not
    // keep both offers waiting for the rest of kAnswerWait.
    Notifications::shared().add(this, VideoRequest::kForegroundNotification,
                                [this](Ref*) { video.forget(); });

    Layer* page = Layer::create();
    page->setContentSize({1136, 640});
    page->setPosition(0, 0);
    addChild(page, 0);
    UtilImage::createLayout(page, 0, 0, 0, 0, 1136, 1136, false, true);
    mainPanel = UtilImage::createLayout(page, 1, 1, 0, 0, 1136, 640, true, true);
    dialogPanel = kit::overlayPanel(page, 2, 2);

    // Turns a member function into a touch callback on this shop. The handlers get every phase and
    // pick out Ended themselves.
    auto bind = [this](void (shopLay::*fn)(Widget*, TouchPhase)) {
        return [this, fn](Widget* w, TouchPhase p) { (this->*fn)(w, p); };
    };
    UtilImage::createUIImage(mainPanel, "img/title_bg.png", false, -1, 0, true, 568, 320, 0, 1);
    UtilImage::createUIButton(mainPanel, "option_icon.png", "option_icon.png", "option_icon.png",
                              true, 10, 5, 75, 67, 0)
        ->setTouchCallback(bind(&shopLay::clickConf));
    feeButton = UtilImage::createUIButton(mainPanel, "fee_icon.png", "fee_icon.png", "fee_icon.png",
                                          true, 11, 5, 1060, 67, 0);
    feeButton->setTouchCallback(bind(&shopLay::clickFee));
    freeItemButton = UtilImage::createUIButton(mainPanel, "img/free_item.png", "img/free_item.png",
                                               "img/free_item.png", false, 333, 13, 1022, 320, 0);
    freeItemButton->setTouchCallback(bind(&shopLay::clickFreeAds));
    UtilImage::createUIButton(mainPanel, "backbutton.png", "backbutton.png", "backbutton.png", true,
                              12, 5, 568, 67, 0)
        ->setTouchCallback(bind(&shopLay::clickClose));
    kit::setVideoButton(feeButton, !moneyVideoLocked, false);
    kit::setVideoButton(freeItemButton, !itemVideoLocked, false);

    for (const Package& p : kPackages) {
        Button* bar = UtilImage::createUIButton(mainPanel, "shop_bar4.png", "shop_bar4.png",
                                                "shop_bar4.png", true, p.tag, 10, p.x, 320, 0);
        // The picture hangs on mainPanel and not on the bar, so a bar that zoomed when pressed
        // would leave it behind.
        bar->setPressZoom(false);
        bar->setTouchCallback(bind(&shopLay::clickGumae));
        UtilImage::createUIImage(mainPanel, p.picture, true, 70, 11, true, p.x, 410, 0.5f, 1, 0, 1);
        const Size s = bar->contentSize();
        for (int i = 0; i < p.count; ++i) {
            const Caption& c = p.captions[i];
            UtilImage::createUILabelTTF(bar, strings->getString(c.text), kBold, c.size, 1 + i, 1,
                                        s.width / 2, s.height / 2 + c.dy, 0.5f, 0.5f, c.color.r,
                                        c.color.g, c.color.b);
        }
    }

    options = confLayer::create();
    addChild(options, 1000);
}

// Lets a button open again without leaving the shop. Each offer has its own timer, and as the
// check comes only every 20 s, a button may open somewhat later than its cooldown ends.
void shopLay::update(float dt) {
    kit::recheckVideo(dt, moneyPoll, moneyVideoLocked, CTIME, TIME_24, feeButton, false);
    kit::recheckVideo(dt, itemPoll, itemVideoLocked, DTIME, TIME_D, freeItemButton, false);
}

void shopLay::clickGumae(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    selectedPackage = -1;
    dispShop(sender->tag() - 60);
}

// Takes the package index 0 to 2, which picks the question's text.
void shopLay::dispShop(int i) {
    kit::openDialog(dialogPanel);
    const int question = i == 0 ? 1504 : i == 1 ? 1505 : i == 2 ? 1004 : 0;
    UtilImage::createUILabelTTF(dialogPanel, kit::lines(question), "fonts/NanumGothic.ttf", 30, 1,
                                1, 568, 370, 0.5f, 0.5f, 255, 255, 255)
        ->setAlignment(HAlign::Center, VAlign::Center);  // each line centred
    kit::textButton(dialogPanel, 21, 2, 408, 150, 211,
                    [this] { clickSNo(nullptr, TouchPhase::Ended); });
    // Made without an action because clickSYes needs the sender: the tag carries the package, so
    // package 2 gets tag 1001 and 1001 - 999 gives 2 again.
    Button* yes = kit::textButton(dialogPanel, 999 + i, 2, 728, 150, 210, nullptr);
    yes->setTouchCallback([this](Widget* w, TouchPhase p) { clickSYes(w, p); });
}

// Adds the chosen package to the stocks: 20 of one peek item for package 0 or 1, 99 of both for
// package 2.
void shopLay::clickSYes(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    selectedPackage = sender->tag() - 999;
    switch (selectedPackage) {
        case 0:
            GBACKVIEW += 20;
            break;
        case 1:
            GOTHVIEW += 20;
            break;
        case 2:
            GBACKVIEW += 99;
            GOTHVIEW += 99;
            break;
        default:
            break;
    }
    // Saved before the notice is shown, so the new stock does not depend on the player tapping OK.
    UtilImage::saveVIEWS();
    kit::doneNotice(dialogPanel, [this] { clickConfirm(nullptr, TouchPhase::Ended); });
}

// The sender is not used, which lets the button's lambda pass null.
void shopLay::clickSNo(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    kit::resetPanel(dialogPanel, false);
    selectedPackage = -1;
}

void shopLay::clickConfirm(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    kit::resetPanel(dialogPanel, false);
}

// The lock is not checked here, since setVideoButton makes a locked button inert.
void shopLay::clickFee(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    dispADS();
}

void shopLay::clickFreeAds(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    dispFreeADS();
}

void shopLay::dispADS() {
    kit::videoOffer(
        dialogPanel, false, [this] { clickCloseADS(nullptr, TouchPhase::Ended); },
        [this] { clickViewAds(nullptr, TouchPhase::Ended); });
}

void shopLay::dispFreeADS() {
    kit::videoOffer(
        dialogPanel, true, [this] { clickCloseFreeADS(nullptr, TouchPhase::Ended); },
        [this] { clickViewFreeAds(nullptr, TouchPhase::Ended); });
}

void shopLay::startVideo(int kind) {
    // One video at a time: a second request would be answered first (with "no video"), and one
    // for the other offer would change which reward the video being watched pays.
    if (!video.mayAsk()) return;
    Sound::playEffect("fx/fx_touch.mp3");
    videoKind = kind;
    // The request is opened, and videoKind set, before the video is shown: an answer arriving at
    // once would otherwise find no open request and be dropped by doNotification.
    video.ask();
    Sound::stopBGM();
    RezNative::showVunAd();
}

void shopLay::clickViewAds(Widget*, TouchPhase phase) {
    if (phase == TouchPhase::Ended) startVideo(0);
}

void shopLay::clickViewFreeAds(Widget*, TouchPhase phase) {
    if (phase == TouchPhase::Ended) startVideo(1);
}

void shopLay::clickCloseADS(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    kit::resetPanel(dialogPanel, false);
}

void shopLay::clickCloseFreeADS(Widget* sender, TouchPhase phase) {
    clickCloseADS(sender, phase);
}

// The type is tested before answer() is called, so a notification carrying some other object does
// not use up the open request.
void shopLay::doNotification(Ref* obj) {
    auto* result = dynamic_cast<RezNativeData*>(obj);
    // Only the answer to this shop's own request counts, and only once.
    if (!result || !video.answer()) return;
    kit::resetPanel(dialogPanel, false);
    kit::answerVideo(
        this, toast, result->type, result->message, [this] { dispMsg2(); },
        [this] {
            // Read when this runs, 0.1 s after the answer, so videoKind has to keep its value
            // until then.
            if (videoKind == 1)
                dispMsgFree();
            else
                dispMsg();
        });
}

// With the lock set, update starts looking at the cooldown again, counted from the time
// payMoneyVideo stamps.
void shopLay::dispMsg() {
    moneyVideoLocked = true;
    kit::payMoneyVideo(feeButton, toast);
}

// The item video's counterpart of dispMsg. The grant time is stamped and saved before the reward
// is paid, so the cooldown already holds by then.
void shopLay::dispMsgFree() {
    itemVideoLocked = true;
    DTIME = UtilImage::getSecondNow();
    UtilImage::saveDTIME();
    kit::setVideoButton(freeItemButton, false, false);
    reward::payItemVideo(toast);
}

// Without a video nothing is stamped or locked, so the offer stays open for another try.
void shopLay::dispMsg2() {
    toast->showMessage(strings->getString(1001));
}

// The leaving flag stays set for good, so a second tap or a back key during the change of scene
// cannot replace the scene twice.
void shopLay::clickClose(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || leaving) return;
    leaving = true;
    Sound::playEffect("fx/fx_touch.mp3");
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}

// One press closes one thing, tried in this order: toast, options, dialog, and only then the shop
// itself. clickCloseADS serves for every dialog here, as it merely hides the shared panel; a
// package question closed this way needs no more, because clickGumae resets selectedPackage.
void shopLay::onKeyReleased(int code) {
    if (code != 6 && code != 7) return;
    if (toast && toast->dismissTop()) return;
    if (options && options->backKey()) return;
    if (dialogPanel && dialogPanel->isVisible())
        clickCloseADS(nullptr, TouchPhase::Ended);
    else
        clickClose(nullptr, TouchPhase::Ended);
}

void shopLay::clickConf(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    options->addImage();
}
