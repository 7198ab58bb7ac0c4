/*
 * Builds the menu once, when the scene is constructed, from the saved money, bankruptcy counts and
 * video cooldown, and then reacts to taps, notices and the back key. Choosing an opponent opens a
 * question in overlayPanel and sets the match parameters; Yes reads them and replaces the scene
 * with the match. The video offer uses the same panel, and its outcome returns later as a notice
 * that is accepted only while this menu has a request open. The leaving flag is shared by the ways
 * into a match and the shop, so that one exit cannot start on top of another.
 */
#include "scenes/main_scene.h"

#include <algorithm>
#include <cstdio>

#include "bridge/rez_native.h"
#include "bridge/service_ids.h"
#include "engine/action.h"
#include "engine/notify.h"
#include "engine/store.h"
#include "match/game_run.h"
#include "scenes/conf_layer.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "state/opponent.h"
#include "ui/change_scene.h"
#include "ui/layer_message.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
// Index i stands for opponent i + 1 here and in the weights below. Pointers are kept so that each
// use reads the current count.
const int* pasanCounts[9] = {&CH1_PSN, &CH2_PSN, &CH3_PSN, &CH4_PSN, &CH5_PSN,
                             &CH6_PSN, &CH7_PSN, &CH8_PSN, &CH9_PSN};
// What one bankruptcy of each opponent adds to the score: one of opponent 9 weighs as much as
// fifty of opponent 1.
constexpr int64_t kLadderWeight[9] = {100, 200, 500, 800, 1000, 1500, 2000, 3000, 5000};

// The clamp keeps the results that build on it in range: a score factor of 1 to 4 and the pictures
// profile_me1.png to profile_me4.png.
int medals() {
    return std::clamp(CH9_PSN, 0, 3);
}
}  // namespace

// Binds a member function to this menu for use as a touch callback. The raw this is captured, so
// hand the result only to widgets that go away with the menu.
std::function<void(Widget*, TouchPhase)> mainScene::handler(void (mainScene::*fn)(Widget*,
                                                                                  TouchPhase)) {
    return [this, fn](Widget* w, TouchPhase p) { (this->*fn)(w, p); };
}

// Construction already builds the whole menu; a second call of init would add every widget and
// observer again.
mainScene::mainScene() {
    init();
}

mainScene::~mainScene() {
    // The observers capture this; left registered, a later notice would call into a destroyed
    // menu.
    Notifications::shared().removeAll(this);
}

Scene* mainScene::scene() {
    return kit::sceneWith(make<mainScene>());
}

void mainScene::init() {
    strings = GlobalString::getInstance();
    recheckTimer = 0;
    // Locked unless the cooldown since CTIME has passed. CTIME has to be loaded before the test,
    // and the result must stand before addImage, because addMenuIcons sets up the video button
    // from it.
    videoLocked = true;
    UtilImage::loadCTIME();
    if (kit::cooledDown(UtilImage::getSecondNow(), CTIME, TIME_24)) videoLocked = false;
    addImage();
    // Created after addImage, so nothing that addImage runs straight away may show a message; the
    // callbacks it installs may use the toast once the menu is up.
    toast = LayerMessage::create();
    addChild(toast, 19000, 19000);
    // Once a session: a save that cannot be written is played, but what happens here is lost.
    static bool toldReadOnly = false;
    if (eng::Store::shared().readOnly() && !toldReadOnly) {
        toldReadOnly = true;
        toast->showMessage(strings->getString(1751));
    }
    scheduleUpdate();
    setKeyEnabled(true);
}

// Two bankruptcies of opponent 1 and one of opponent 9 give 2 * 100 + 5000 = 5200; the one medal
// doubles that to 10400. Negative counts add nothing. The sum is 64-bit, which holds even nine
// counts at the int maximum times the factor 4.
int mainScene::ladderScore() {
    int64_t s = 0;
    for (int i = 0; i < 9; ++i) s += kLadderWeight[i] * std::max(*pasanCounts[i], 0);
    s *= 1 + medals();
    // Scores are 32-bit; an absurd count saturates instead of wrapping negative.
    return static_cast<int>(std::min<int64_t>(s, INT32_MAX));
}

// The panels come before the icons, ladder, shop and info panel, which are all placed on
// mainPanel.
void mainScene::addImage() {
    listenForNotices();
    addPanels();
    addMenuIcons();
    addOpponentLadder();
    addShop();
    addOptions();
    addInfoPanel();
    addExitLayer();
    reportAchievements();
}

// All three observers are registered under this, so the destructor's single removeAll drops them
// together.
void mainScene::listenForNotices() {
    Notifications::shared().add(this, "UNITY_COMPLET", [this](Ref* o) { doNotification(o); });
    Notifications::shared().add(this, VideoRequest::kForegroundNotification,
                                [this](Ref*) { video.forget(); });
    Notifications::shared().add(this, NativeUtils::kListNotification, [this](Ref* o) {
        if (auto* d = dynamic_cast<RezNativeData*>(o)) toast->showMessage(d->message.c_str());
    });
}

// The background, the root layer, the menu panel and the panel dialogs open on.
void mainScene::addPanels() {
    UtilImage::createUIImage(this, "img/title_bg.png", false, -1, 0, true, 568, 320, 0.5f, 0.5f, 0,
                             1);
    rootLayer = Layer::create();
    rootLayer->setContentSize({1136, 640});
    rootLayer->setPosition(0, 0);
    addChild(rootLayer, 0);
    mainPanel = UtilImage::createLayout(rootLayer, 1, 1, 0, 0, 1136, 640, true, true);
    overlayPanel = kit::overlayPanel(rootLayer, 2, 2);
}

// Options, ranking, achievements and the free-money video.
void mainScene::addMenuIcons() {
    struct Icon {
        int tag;
        const char* pic;
        float x;
        void (mainScene::*fn)(Widget*, TouchPhase);
    };
    // The tags only have to be unique within mainPanel; the question's No also has tag 20 but sits
    // on overlayPanel.
    for (const Icon& i : {Icon{10, "option_icon.png", 75, &mainScene::clickConf},
                          Icon{11, "ranking_icon.png", 176, &mainScene::clickLeader},
                          Icon{12, "achieve_icon.png", 280, &mainScene::clickAchive},
                          Icon{20, "fee_icon.png", 1060, &mainScene::clickFee}}) {
        Button* b =
            UtilImage::createUIButton(mainPanel, i.pic, i.pic, i.pic, true, i.tag, 0, i.x, 67, 0);
        b->setTouchCallback(handler(i.fn));
        if (i.tag == 20) feeButton = b;
    }
    // Has to follow the loop, which sets feeButton when it reaches tag 20.
    kit::setVideoButton(feeButton, !videoLocked, true);
}

// The opponent ladder; the lock state is decided now, once.
void mainScene::addOpponentLadder() {
    for (int i = 0; i < 9; ++i) addOpponentBox(i);
}

// Takes i from 0 to 8. The first five boxes fill the upper row from x 175.5 to 963.5, the other
// four the lower row up to x 766.5; the shop takes the free tenth place at 963.5.
void mainScene::addOpponentBox(int i) {
    const int k = i + 1;
    const float x = 175.5f + 197 * (i < 5 ? i : i - 5);
    const float y = i < 5 ? 425 : 225;
    Button* box =
        UtilImage::createUIButton(mainPanel, "profile_box.png", "profile_box.png",
                                  "profile_box.png", true, kOpponentBoxTag + i, 30 + i, x, y, 0);
    box->setTouchCallback(handler(&mainScene::clickStart));
    const Size s = box->contentSize();
    const float cx = s.width / 2, cy = s.height / 2;
    std::snprintf(textBuf, sizeof textBuf, "select_0%d.png", k);
    ImageView* face =
        UtilImage::createUIImage(box, textBuf, true, 1, 1, true, cx, cy + 19.5f, 0, 1);
    // Opponent 1 is open whatever the user's money, so there is always a match to play. From
    // opponent 2 on, having exactly the required amount is enough.
    const bool locked = k >= 2 && GUM_MY < UtilImage::getCharINIGUM(k);
    if (!locked) {
        UtilImage::createUILabelTTF(box, strings->getString(800 + k), "fonts/NanumGothic.ttf", 21,
                                    2, 2, cx, cy - 58, 0.5f, 0.5f, 255, 255, 255);
        return;
    }
    // This is what keeps a locked opponent from being chosen by tap; askGame does not look at the
    // lock itself.
    box->setTouchEnabled(false);
    face->setOpacity(100);
    UtilImage::createUILabelTTF(box, strings->getString(1408), "fonts/NanumGothic.ttf", 21, 4, 2,
                                cx, cy - 20, 0.5f, 0.5f, 255, 255, 0);
    UtilImage::createUILabelTTF(box, strings->getString(810 + k), "fonts/NanumGothic.ttf", 21, 5, 2,
                                cx, cy - 43, 0.5f, 0.5f, 255, 255, 0);
    UtilImage::createUILabelTTF(box, strings->getString(800 + k), "fonts/NanumGothic.ttf", 21, 2, 2,
                                cx, cy - 66, 0.5f, 0.5f, 255, 255, 0);
    UtilImage::createUIImage(box, "lock.png", true, 3, 3, true, cx, cy + 19.5f, 0, 1);
}

// The shop, with its shine.
void mainScene::addShop() {
    Button* shop = UtilImage::createUIButton(mainPanel, "main_shop.png", "main_shop.png",
                                             "main_shop.png", true, 40, 40, 963.5f, 225, 0);
    shop->setTouchCallback(handler(&mainScene::clickShop));
    Armature* shine = Armature::create("shop");
    shine->play("ani_shop", -1, 1);
    shine->setPosition(963.5f, 225);
    mainPanel->addChild(shine, 41);
}

void mainScene::addOptions() {
    // Tapping the option icon fills the page, through options->addImage().
    options = confLayer::create();
    addChild(options, 1000);
}

// The info panel, below the screen until it slides in.
void mainScene::addInfoPanel() {
    infoPanel =
        UtilImage::createUIImage(mainPanel, "info2.png", true, 50, 50, true, 568, -120, 0, 1);
    const Size is = infoPanel->contentSize();
    const float ix = is.width / 2, iy = is.height / 2;
    const int m = medals();
    // Without medals the caption is centred vertically; with them it moves up 30 to leave room for
    // the row below, which grows to the left from ix - 130 in steps of 30.
    UtilImage::createUILabelTTF(infoPanel, strings->getString(1407), "fonts/NanumGothic.ttf", 20, 1,
                                1, ix - 150, m > 0 ? iy + 30 : iy);
    for (int i = 0; i < m; ++i)
        UtilImage::createUIImage(infoPanel, "medal.png", true, 10 + i, 1, true, ix - 130 - 30 * i,
                                 iy - 10, 0, 1);
    std::snprintf(textBuf, sizeof textBuf, "profile_me%d.png", m + 1);
    UtilImage::createUIImage(infoPanel, textBuf, true, 4, 1, true, ix - 73, iy, 0, 1);
    UtilImage::createUILabelTTF(infoPanel, Utilss::formatNumber(strings->getString(821), JUM_GUMEK),
                                "fonts/NanumGothic.ttf", 25, 3, 1, ix + 77, iy + 20, 0.5f, 0.5f,
                                255, 255, 0);
    // Tag 2 is how dispMsg finds this label again to show the new amount after a paid video.
    UtilImage::createUILabelTTF(infoPanel, kit::money(GUM_MY), "fonts/NanumGothic.ttf", 25, 2, 1,
                                ix + 77, iy - 20, 0.5f, 0.5f, 255, 255, 255);
    // The panel starts at y -120; after 0.1 s viewMyInfo moves it up to y 60 within half a second.
    runAction(act::sequence({act::delay(0.1), act::call([this] { viewMyInfo(); })}));
}

void mainScene::addExitLayer() {
    exitLayer = ExitLayer::create();
    addChild(exitLayer, 29000);
}

// What the game service learns on every visit of the menu.
void mainScene::reportAchievements() {
    // Runs while the menu is being built, so what a match changed is reported when the user comes
    // back from it. One opponent without a bankruptcy is enough to hold back the first
    // achievement.
    if (NativeUtils::isSignedIn()) {
        bool all = true;
        for (const int* c : pasanCounts) all = all && *c >= 1;
        if (all) NativeUtils::unlockAchievement(ServiceIds::kAllOpponentsBankrupt);
        if (GUM_MY >= 100000000) NativeUtils::unlockAchievement(ServiceIds::kWealthy);
        NativeUtils::submitScore(ServiceIds::kLadderBoard, ladderScore());
    }
}

void mainScene::viewMyInfo() {
    infoPanel->runAction(act::moveTo(0.5, {568, 60}));
}

void mainScene::update(float dt) {
    // Uses the same CTIME and TIME_24 as init, so the check while the menu is open and the one at
    // its start follow the same cooldown.
    kit::recheckVideo(dt, recheckTimer, videoLocked, CTIME, TIME_24, feeButton, true);
}

void mainScene::clickStart(Widget* sender, TouchPhase phase) {
    // Once the menu is being left, a further question must not open, since it would change the
    // parameters of the match already chosen.
    if (phase != TouchPhase::Ended || leaving) return;
    askGame(sender->tag() - kOpponentBoxTag);
}

// Takes the zero-based index; k, from 1 to 9, selects the picture, the name string 800 + k and the
// money shown. Index 2, for example, asks about opponent 3 with select_03.png and string 803.
void mainScene::askGame(int index) {
    const int k = index + 1;
    kit::openDialog(overlayPanel);
    ImageView* box =
        UtilImage::createUIImage(overlayPanel, "profile_box.png", true, 1, 1, true, 568, 410, 0, 1);
    const Size s = box->contentSize();
    std::snprintf(textBuf, sizeof textBuf, "select_0%d.png", k);
    UtilImage::createUIImage(box, textBuf, true, 1, 1, true, s.width / 2, s.height / 2 + 19.5f, 0,
                             1);
    UtilImage::createUILabelTTF(box, strings->getString(800 + k), "fonts/NanumGothic.ttf", 21, 2, 2,
                                s.width / 2, s.height / 2 - 58);
    const std::string theirs =
        std::string(strings->getString(226)) + kit::money(UtilImage::getCharGum(k));
    UtilImage::createUILabelTTF(overlayPanel, theirs, "fonts/NanumGothic.ttf", 30, 3, 2, 568, 297);
    UtilImage::createUILabelTTF(overlayPanel,
                                Utilss::formatNumber(strings->getString(821), JUM_GUMEK),
                                "fonts/NanumGothic.ttf", 30, 4, 2, 568, 250);
    UtilImage::createUILabelTTF(overlayPanel, strings->getString(225), "fonts/NanumGothic.ttf", 30,
                                5, 2, 568, 207);
    // Both buttons pass a null sender and Ended, so the handlers must not use the sender and see
    // the call as a finished tap.
    kit::textButton(overlayPanel, kAskNoTag, 3, 408, 120, 211,
                    [this] { clickNoGame(nullptr, TouchPhase::Ended); });
    kit::textButton(overlayPanel, kAskYesTag, 3, 728, 120, 210,
                    [this] { clickYesGame(nullptr, TouchPhase::Ended); });

    // The match parameters are set as the question opens, whatever the answer.
    setOpponentParams(k);
}

void mainScene::clickYesGame(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || leaving) return;
    leaving = true;  // one Yes starts one match; nothing else leaves the menu meanwhile
    Sound::playEffect("fx/fx_touch.mp3");
    // PC_LEVEL comes from the parameters set when the question opened, so askGame has to run
    // before this.
    GUM_AI = UtilImage::getCharGum(PC_LEVEL);
    // Games are counted as they start, so a match that is quit midway counts too.
    if (NativeUtils::isSignedIn()) {
        NativeUtils::incrementAchievement(ServiceIds::kGamesPlayed10, 1);
        NativeUtils::incrementAchievement(ServiceIds::kGamesPlayed100, 1);
    }
    Director::shared().replaceScene(ChangeScene<gameRun>::scene());
}

void mainScene::clickNoGame(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    // Closes the question only; the parameters it set stay until another question replaces them.
    kit::resetPanel(overlayPanel, false);
}

// startMatch(3) asks with index 2 and then answers Yes. The order matters because Yes reads the
// level that the question set.
void mainScene::startMatch(int k) {
    askGame(k - 1);
    clickYesGame(nullptr, TouchPhase::Ended);
}

void mainScene::clickConf(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    options->addImage();
}

void mainScene::clickLeader(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    // Without a sign-in there is no service view to open, so the user gets a message instead; the
    // achievements button does the same.
    if (NativeUtils::isSignedIn())
        NativeUtils::showLeaderboards();
    else
        toast->showMessage(strings->getString(1406));
}

void mainScene::clickAchive(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    if (NativeUtils::isSignedIn())
        NativeUtils::showAchievements();
    else
        toast->showMessage(strings->getString(1406));
}

void mainScene::clickFee(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    dispADS();
}

// The offer shares overlayPanel with the opponent question, which is why the back key can close
// either one through clickCloseADS.
void mainScene::dispADS() {
    kit::videoOffer(
        overlayPanel, false, [this] { clickCloseADS(nullptr, TouchPhase::Ended); },
        [this] { clickViewAds(nullptr, TouchPhase::Ended); });
}

void mainScene::clickViewAds(Widget*, TouchPhase phase) {
    // While a video plays its offer stays up; a second request would be answered first (with
    // "no video") and the reward of the one watched would then count as unasked for.
    if (phase != TouchPhase::Ended || !video.mayAsk()) return;
    Sound::playEffect("fx/fx_touch.mp3");
    feeButton->stopAllActions();
    Sound::stopBGM();
    // The request is opened before the video starts; an outcome arriving during showVunAd would
    // otherwise find no open request and be dropped by doNotification.
    video.ask();
    RezNative::showVunAd();
}

void mainScene::clickCloseADS(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    kit::resetPanel(overlayPanel, false);
}

void mainScene::doNotification(Ref* obj) {
    auto* result = dynamic_cast<RezNativeData*>(obj);
    // Only the answer to this menu's own request counts, and only once.
    if (!result || !video.answer()) return;
    kit::resetPanel(overlayPanel, false);
    kit::answerVideo(
        this, toast, result->type, result->message, [this] { dispMsg2(); }, [this] { dispMsg(); });
}

void mainScene::dispMsg() {
    // Locks the offer again after the payment. The money label was written when the panel was
    // built, so it has to be set anew below.
    videoLocked = true;
    kit::payMoneyVideo(feeButton, toast);
    if (auto* label = dynamic_cast<Label*>(infoPanel->getChildByTag(2)))
        label->setString(kit::money(GUM_MY));
}

void mainScene::dispMsg2() {
    toast->showMessage(strings->getString(1001));
}

void mainScene::clickShop(Widget*, TouchPhase phase) {
    // Reacts to the press itself, not the release as the other buttons do. Setting leaving here
    // keeps a second press, an opponent box or Yes from starting another exit while the animation
    // plays.
    if (phase != TouchPhase::Began || leaving) return;
    leaving = true;
    Sound::playEffect("fx/fx_touch.mp3");
    Armature* a = Armature::create("shop");
    a->play("ani_shop2");
    a->setPosition(963.5f, 225);
    addChild(a, 500);
    // The scene changes only when this animation ends. The callback passes Complete itself, which
    // is the one event endAniShop lets through.
    kit::onMovementEnd(a, this, "shop", [this, a] { endAniShop(a, MovementEvent::Complete, ""); });
}

void mainScene::endAniShop(Armature*, MovementEvent event, const std::string&) {
    if (event != MovementEvent::Complete) return;
    Director::shared().replaceScene(ChangeScene<shopLay>::scene());
}

void mainScene::onKeyReleased(int code) {
    if (code != 6 && code != 7) return;
    // The topmost thing open over the menu closes first; only a bare menu asks to quit.
    if (!isExit) {
        // Each return uses up the key press, so one press closes one thing: with a message showing
        // over an open offer, the first press removes the message, the second the offer, and the
        // third reaches the quit dialog. While isExit is set, these steps are skipped and the key
        // goes straight to exitLayer.
        if (toast && toast->dismissTop()) return;
        if (options && options->backKey()) return;
        if (overlayPanel && overlayPanel->isVisible()) {
            clickCloseADS(nullptr, TouchPhase::Ended);  // the opponent question's No does the same
            return;
        }
    }
    exitLayer->onBackKey(code, false);
}
