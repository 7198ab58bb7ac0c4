// Scenes still to be built, reachable through the transition scene.
#include "data/level_data.h"
#include "match/game_run.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {
// Wraps a new layer of type T in a scene of its own; T must have a default constructor.
template <class T>
Scene* sceneOf() {
    auto* s = Scene::create();
    s->addChild(make<T>());
    return s;
}

// A full-screen tap panel leading to the main menu.
template <class Self>
void addNextPanel(Self* self) {
    Panel* p = UtilImage::createLayout(self, 3, 5, 0, 0, 1136, 640, true, true);
    // self is held as a bare pointer; the panel is its child and belongs to the same layer.
    p->setTouchCallback([self](Widget* w, TouchPhase ph) { self->clickNext(w, ph); });
}
}  // namespace

prologScene::prologScene() : PlaceholderLayer("prologScene") {
    addNextPanel(this);
}
Scene* prologScene::scene() {
    return sceneOf<prologScene>();
}
// Reacts to the lifted finger only, so one tap counts once. The flag is saved before the scene
// changes, so a finished prologue is remembered even if the game closes during the change.
void prologScene::clickNext(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    gProlog = 1;
    UtilImage::saveConf();
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}

epilogScene::epilogScene() : PlaceholderLayer("epilogScene") {
    addNextPanel(this);
}
Scene* epilogScene::scene() {
    return sceneOf<epilogScene>();
}
void epilogScene::clickNext(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}

pasanScene::pasanScene() : PlaceholderLayer("pasanScene") {}
Scene* pasanScene::scene() {
    return sceneOf<pasanScene>();
}

shopLay::shopLay() : PlaceholderLayer("shopLay") {}
Scene* shopLay::scene() {
    return sceneOf<shopLay>();
}

mainScene::mainScene() : PlaceholderLayer("mainScene") {
    // One button per opponent until the real menu exists; locked ones are untouchable.
    for (int k = 1; k <= 9; ++k) {
        // Tags run from 30 to 38, and the buttons stand 112 apart: opponent 1 at x 120, opponent 9
        // at 1016.
        Button* b = UtilImage::createUIButton(this, "button.png", "button2.png", "button2.png",
                                              true, 30 + k - 1, 10, 120 + 112 * (k - 1), 200, 0);
        UtilImage::createUILabelTTF(b, std::to_string(k), "fonts/NanumGothic.ttf", 30, 1, 1,
                                    b->contentSize().width / 2, b->contentSize().height / 2);
        // Opponent 1 is exempt from the money check, so there is an opponent to play even at zero
        // money. Having exactly the required amount unlocks.
        const bool locked = k >= 2 && GUM_MY < UtilImage::getCharINIGUM(k);
        b->setTouchEnabled(!locked);
        if (locked) b->setOpacity(100);
        // k is copied into the callback, because the loop variable is gone by the time of a tap.
        b->setTouchCallback([this, k](Widget*, TouchPhase ph) {
            if (ph == TouchPhase::Ended) startMatch(k);
        });
    }
    exitLayer = ExitLayer::create();
    addChild(exitLayer, 29000);
    setKeyEnabled(true);
}
Scene* mainScene::scene() {
    return sceneOf<mainScene>();
}
// Puts the chosen opponent's settings into the globals before the match scene is created.
void mainScene::startMatch(int k) {
    Sound::playEffect("fx/fx_touch.mp3");
    PC_LEVEL = CHAR_LEVEL = k;
    LevelData* lv = LevelData::getInstance();
    PC_KIND = lv->getLevelType(k);
    PC_CHANGE = lv->getLevelChange(k);
    // Pointers let the loop write straight into the globals. Their order must follow the value
    // index: entry 0 fills PER_Gwang, entry 7 fills PER_Zzok.
    int* per[8] = {&PER_Gwang, &PER_DblPee, &PER_Miss, &PER_Pee,
                   &PER_Five,  &PER_Ten,    &PER_Not,  &PER_Zzok};
    for (int i = 0; i < 8; ++i) *per[i] = lv->getLevelValue(k, i);
    GUM_AI = UtilImage::getCharGum(PC_LEVEL);
    Director::shared().replaceScene(ChangeScene<gameRun>::scene());
}
// Key releases are passed on to the quit form, which decides what to do with the code.
void mainScene::onKeyReleased(int code) {
    exitLayer->onBackKey(code, false);
}
