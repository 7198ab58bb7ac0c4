/*
 * Plays the game-over animation, then offers the player two ways on. addImage builds everything
 * and keeps both choices hidden until endARMature shows them. A choice opens a question on the
 * overlay panel, whose No only closes it, while Yes changes and saves the money. Starting over
 * goes to the menu directly; continuing shows a notice first. Both paths end in toMenu, which sets
 * leaving so that later taps on Yes or confirm are ignored.
 */
#include "scenes/pasan_scene.h"

#include "scenes/main_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

pasanScene::pasanScene() {
    strings = GlobalString::getInstance();
    addImage();
    scheduleUpdate();
    setKeyEnabled(true);
}

Scene* pasanScene::scene() {
    return kit::sceneWith(make<pasanScene>());
}

void pasanScene::addImage() {
    UtilImage::createUIImage(this, "img/title_bg.png", false, -1, 0, true, 568, 320, 0.5f, 0.5f, 0,
                             1);
    // At depth 10 the buttons and questions are drawn above the animation, which is added at depth
    // 0.
    rootLayer = Layer::create();
    rootLayer->setContentSize({1136, 640});
    rootLayer->setPosition(0, 0);
    addChild(rootLayer, 10, 10);
    mainPanel = UtilImage::createLayout(rootLayer, 1, 1, 0, 0, 1136, 640, true, true);
    overlayPanel = kit::overlayPanel(rootLayer, 2, 2);

    // The handlers ignore the sender and act only on Ended, so the callback passes null and that
    // phase.
    Button* ini = kit::textButton(mainPanel, 10, 2, 110, 80, 825,
                                  [this] { clickINI(nullptr, TouchPhase::Ended); });
    Button* relay = kit::textButton(mainPanel, 11, 2, 1026, 80, 826,
                                    [this] { clickRelay(nullptr, TouchPhase::Ended); });
    // Hidden and untouchable go together; endARMature reverses both.
    for (Button* b : {ini, relay}) {
        b->setVisible(false);
        b->setTouchEnabled(false);
    }

    loser = Armature::create("loser");
    loser->setPosition(568, 200);
    addChild(loser, 0);
    loser->play("ani_loser");
    // The animation's end is the only way on: it also comes after 5 s if the movement never ends.
    kit::onMovementEnd(loser, this, "loser",
                       [this] { endARMature(loser, MovementEvent::Complete, "ani_loser"); });
    Sound::playEffect("fx/fx_gameover.mp3");
}

// Running this twice does no harm, as it sets the same two flags again. A tag that is missing or
// is not a widget is skipped.
void pasanScene::endARMature(Armature*, MovementEvent event, const std::string&) {
    if (event != MovementEvent::Complete) return;
    for (int tag : {10, 11})
        if (auto* b = dynamic_cast<Widget*>(mainPanel->getChildByTag(tag))) {
            b->setVisible(true);
            b->setTouchEnabled(true);
        }
}

void pasanScene::clickINI(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispIniView();
}

void pasanScene::clickRelay(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispRelayView();
}

// Builds either question on the shared overlay. The panel is reset first, so buttons from an
// earlier question do not remain under the same tags. relay adds text 829 and decides what Yes
// does.
void pasanScene::question(int textId, bool relay) {
    kit::resetPanel(overlayPanel, true);
    UtilImage::createUIImage(overlayPanel, "popup.png", true, -1, 0, true, 568, 320, 0, 1);
    UtilImage::createUILabelTTF(overlayPanel, kit::lines(textId), "fonts/NanumGothic.ttf", 30, 1, 1,
                                568, 400, 0.5f, 0.5f, 255, 255, 255)
        ->setAlignment(HAlign::Center, VAlign::Center);  // each line centred
    if (relay)
        UtilImage::createUILabelTTF(overlayPanel, strings->getString(829), "fonts/NanumGothic.ttf",
                                    35, 2, 1, 568, 290, 0.5f, 0.5f, 0, 0, 255);
    kit::textButton(overlayPanel, 100, 20, 408, 150, 211,
                    [this] { clickBack(nullptr, TouchPhase::Ended); });
    // relay is captured by value because the button is tapped long after this call has returned.
    kit::textButton(overlayPanel, 101, 21, 728, 150, 210, [this, relay] {
        if (relay)
            clickYesRelay(nullptr, TouchPhase::Ended);
        else
            clickYesIni(nullptr, TouchPhase::Ended);
    });
}

void pasanScene::dispIniView() {
    question(827, false);
}

void pasanScene::dispRelayView() {
    question(828, true);
}

// The reset comes before the money is set, so the starting amount is what remains and is saved.
void pasanScene::clickYesIni(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || leaving) return;
    Sound::playEffect("fx/fx_touch.mp3");
    UtilImage::resetDataIni();
    GUM_MY = kUserStartGum;
    UtilImage::saveMYGUM();
    toMenu();
}

// The money is saved at Yes, before the notice is confirmed, so it is kept even if the game is
// closed there. leaving stays false until the confirmation, or clickConfirm would refuse to run.
void pasanScene::clickYesRelay(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || leaving) return;
    Sound::playEffect("fx/fx_touch.mp3");
    GUM_MY = 100000;
    UtilImage::saveMYGUM();
    kit::doneNotice(overlayPanel, [this] { clickConfirm(nullptr, TouchPhase::Ended); });
}

void pasanScene::clickConfirm(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || leaving) return;
    Sound::playEffect("fx/fx_touch.mp3");
    toMenu();
}

// Nothing has been changed at this point, so closing the panel is enough and the player can choose
// again.
void pasanScene::clickBack(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    kit::resetPanel(overlayPanel, false);
}

// leaving is set first because taps can still arrive before the menu takes over; a second Yes
// would repeat the reset and the scene change.
void pasanScene::toMenu() {
    leaving = true;
    Sound::playBGM("bgm/bgm_main.mp3", true);
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}
