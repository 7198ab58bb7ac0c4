// The in-match item shop (peek items granted at once) and the free-reward offer over the win
// dialog (a rewarded video for one peek item).
#include "bridge/rez_native.h"
#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/peek_reward.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
const char* const kBoldFont = "fonts/NanumGothicExtraBold.ttf";
constexpr int kShopGrant = 20;  // items per purchase
}  // namespace

// --- Free-reward offer ---

void popupLayer::clickFreeAddView(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    dispFreeAddView();
}

// The panel hangs on the dialog's layer rather than on its panel, at z 200, so it covers the win
// dialog, takes the touches meant for it and disappears together with it.
void popupLayer::addImgFree() {
    if (!dialogLayer) return;
    freePanel = UtilImage::createLayout(dialogLayer, 200, 200, 0, 0, 1136, 640, true, true);
    freePanel->setBackgroundColor({0, 0, 0});
    freePanel->setBackgroundOpacity(100);
    UtilImage::createUIImage(freePanel, "popup.png", true, 0, 0, true, 568, 320, 0, 1);
}

void popupLayer::dispFreeAddView() {
    if (freePanel || !dialogLayer) return;  // one offer at a time, over an open dialog
    ++dialogSerial;
    addImgFree();
    addDialogButton(freePanel, buttonTag::FreeOfferClose, 2, 847, 540, -1,
                    [this](Button* b) { clickCloseFreeADS(b); },
                    {.normal = "xbutton.png", .pressed = "xbutton.png", .disabled = ""});
    addDialogLabel(freePanel, strings->getString(1623), 30, 568, 350, {255, 255, 255}, 6);
    addDialogLabel(freePanel, strings->getString(1624), 30, 568, 290, {255, 255, 255}, 6);
    addDialogButton(freePanel, buttonTag::FreeOfferWatch, 20, 568, 160, 240,
                    [this](Button* b) { clickGoFreeAds(b); });
}

// Can be called with no offer open. It leaves freeOfferPending_ as it is, so a video already
// started still counts after the offer is closed; only closing the whole dialog drops it.
void popupLayer::closeFreeOffer() {
    if (!freePanel) return;
    freePanel->removeAllChildren();
    freePanel->setVisible(false);
    freePanel->setTouchEnabled(false);
    freePanel->removeFromParent();
    freePanel = nullptr;
}

void popupLayer::clickCloseFreeADS(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeFreeOffer();  // the win dialog under it stays
}

void popupLayer::clickGoFreeAds(Button*) {
    // One video at a time: a second touch while one plays would be answered "no video" at
    // once, and that answer would use up the offer before the watched video reports.
    if (freeOfferPending_) return;
    Sound::playEffect("fx/fx_touch.mp3");
    // Set before the video is asked for, so an outcome delivered during that call is still taken
    // as this offer's.
    freeOfferPending_ = true;
    RezNative::showVunAd();
}

void popupLayer::doNotification(Ref* obj) {
    // Outcomes of videos asked elsewhere (menu, shop) or after the win dialog closed are not
    // this offer's: the offer's widgets may be long gone.
    auto* data = dynamic_cast<RezNativeData*>(obj);
    // The cast gives null for a null object or one of another type, and both are ignored.
    if (!freeOfferPending_ || !data) return;
    // Cleared first, so a further outcome finds nothing pending and cannot pay twice.
    freeOfferPending_ = false;
    closeFreeOffer();
    // The button goes whatever the outcome, so a failed or unavailable video also ends the offer
    // for this win dialog.
    if (freeButton) {  // one reward per win dialog
        freeButton->setTouchEnabled(false);
        freeButton->setVisible(false);
    }
    // The timer runs on this layer, not the win dialog's: closing that dialog loses nothing.
    switch (data->type) {
        // 0 tells the user there is no video, 1 pays the reward, 2 stays silent, and other types
        // show the message they carry.
        case 0:
            runAction(act::sequence({act::delay(0.1), act::call([this] { dispMsg2(); })}));
            break;
        case 1:
            runAction(act::sequence({act::delay(0.1), act::call([this] { dispMsgFree(); })}));
            break;
        case 2:
            break;
        default:
            toast->showMessage(data->message.c_str());
            break;
    }
}

// The reward is paid before the caller is told, so that the counts it reads are the new ones.
void popupLayer::dispMsgFree() {
    reward::payItemVideo(toast);
    if (caller) caller->callSetOkBtn(resultCode::PeekCountsChanged);
}

void popupLayer::dispMsg2() {
    toast->showMessage(strings->getString(1001));
}

// --- Item dialog ---

void popupLayer::dispShop_1() {
    if (deferDialog([this] { dispShop_1(); })) return;
    shopChoice = 0;
    Panel* p = openFrame("popup.png");
    struct Item {
        int tag;
        float x;
        int name;
        const char* picture;
        int count;
        void (popupLayer::*handler)(Button*);
    };
    const Item items[2] = {
        {buttonTag::ShopDeckPeek, 438, 1614, "shop_p1.png", 1501, &popupLayer::clickBackShop},
        {buttonTag::ShopHandPeek, 698, 1615, "shop_p2.png", 1503, &popupLayer::clickOthShop},
    };
    for (const Item& it : items) {
        Button* b = addDialogButton(
            p, it.tag, it.tag, it.x, 320, -1, [this, h = it.handler](Button* w) { (this->*h)(w); },
            {.normal = "shop_bar4.png", .pressed = "shop_bar4.png", .disabled = ""});
        const float cx = b->contentSize().width / 2, cy = b->contentSize().height / 2;
        UtilImage::createUILabelTTF(b, strings->getString(it.name), kBoldFont, 30, 0, 1, cx,
                                    cy + 140, 0.5f, 0.5f, 255, 255, 0);
        UtilImage::createUIImage(b, it.picture, true, 1, 1, true, cx, cy + 20, 0, 1);
        UtilImage::createUILabelTTF(b,
                                    Utilss::formatNumber(strings->getString(it.count), kShopGrant),
                                    kBoldFont, 30, 2, 1, cx, cy - 70, 0.5f, 0.5f, 255, 255, 255);
        UtilImage::createUILabelTTF(b, strings->getString(1101), kBoldFont, 30, 3, 1, cx, cy - 140,
                                    0.5f, 0.5f, 0, 0, 255);
    }
    backButton_ = addDialogButton(
        p, buttonTag::ShopClose, 22, 840, 540, -1, [this](Button* b) { clickShopClose(b); },
        {.normal = "xbutton.png", .pressed = "xbutton.png", .disabled = ""});
}

void popupLayer::clickShopClose(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    shopChoice = 0;  // the shop is over: no later dialog is the purchase's question
    closeDialog();
}

void popupLayer::clickBackShop(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    // The item list must be closed before the question opens, or dispShop_2 would queue itself
    // behind it.
    closeDialog();
    // 7 stands for the deck peek and 8 for the hand peek; dispShop_2 picks its question by this
    // value and clickShopOK the counter to raise, so it has to be set before the question opens.
    shopChoice = 7;
    dispShop_2();
}

void popupLayer::clickOthShop(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    shopChoice = 8;
    dispShop_2();
}

void popupLayer::dispShop_2() {
    if (deferDialog([this] { dispShop_2(); })) return;
    Panel* p = openFrame("popup.png");
    addDialogLabel(p, strings->getString(shopChoice == 7 ? 1504 : 1505), 30, 568, 370,
                   {255, 255, 255}, 22);
    backButton_ = addDialogButton(p, buttonTag::ShopCancel, 20, 408, 150, 211,
                                  [this](Button* b) { clickShopCancel(b); });
    addDialogButton(p, buttonTag::ShopBuy, 21, 728, 150, 210,
                    [this](Button* b) { clickShopOK(b); });
}

void popupLayer::clickShopCancel(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    closeDialog();
    // Opens at once, ahead of dialogs already queued, since the queue only moves on when the
    // handler has returned.
    dispShop_1();
}

void popupLayer::clickShopOK(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    if (shopChoice == 7)
        GBACKVIEW += kShopGrant;
    else if (shopChoice == 8)
        GOTHVIEW += kShopGrant;
    UtilImage::saveVIEWS();
    closeDialog();
    Panel* p = openFrame("popup.png");
    addDialogLabel(p, strings->getString(1009), 30, 568, 350);
    backButton_ = addDialogButton(p, buttonTag::ShopDone, 20, 568, 150, 134,
                                  [this](Button* b) { clickConfirm(b); });
}

void popupLayer::clickConfirm(Button*) {
    Sound::playEffect("fx/fx_touch.mp3");
    shopChoice = 0;
    closeDialog();
    if (caller) caller->callSetOkBtn(resultCode::PeekCountsChanged);
}
