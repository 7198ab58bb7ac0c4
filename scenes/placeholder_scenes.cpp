// Scenes still to be built, reachable through the transition scene.
#include "ui/change_scene.h"
#include "match/game_run.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {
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
    p->setTouchCallback([self](Widget* w, TouchPhase ph) { self->clickNext(w, ph); });
}
}  // namespace

prologScene::prologScene() : PlaceholderLayer("prologScene") {
    addNextPanel(this);
}
Scene* prologScene::scene() {
    return sceneOf<prologScene>();
}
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
    exitLayer = ExitLayer::create();
    addChild(exitLayer, 29000);
    setKeyEnabled(true);
}
Scene* mainScene::scene() {
    return sceneOf<mainScene>();
}
void mainScene::onKeyReleased(int code) {
    exitLayer->onBackKey(code, false);
}

gameRun::gameRun() : PlaceholderLayer("gameRun") {
    Sound::stopBGM();
    isINGAME = true;
    exitLayer = ExitLayer::create();
    addChild(exitLayer, 29000);
    setKeyEnabled(true);
}
Scene* gameRun::scene() {
    return sceneOf<gameRun>();
}
void gameRun::onKeyReleased(int code) {
    exitLayer->onBackKey(code, true);
}
