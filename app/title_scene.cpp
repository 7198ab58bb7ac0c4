/*
 * Shows the opening screen and leads on from it. Building the layer loads the start-up state and
 * lays out the pictures; update() then adds up frame times until the rating notice has had its
 * three seconds, dispAniTitle() swaps it for the logo animation, and the end of that animation
 * lets the touch panel take taps. One tap goes to the menu, or to the prologue while gProlog is 0.
 */
#include "app/title_scene.h"

#include "app/settings.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/timing.h"
#include "match/game_run.h"
#include "scenes/main_scene.h"
#include "scenes/prolog_scene.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/user_math.h"

using namespace eng;

void loadStartupState() {
    UtilImage::loadPlayer();

    // gINI stays 1 when the title is built again in the same process, so a second build does not
    // reseed the random stream in the middle of a run.
    if (gINI == 0) {
        UserMath::srnd();
        UtilImage::loadImageByPlist("paes");
        Audio::shared().preloadEffect("fx/fx_action.mp3");
        for (const char* name : {"logo", "mission", "go_eff_re", "loser", "shop"})
            ArmatureCache::shared().load(name);
        gINI = 1;
    }

    // Having no money is not enough for a refill: with 0 money and a bankruptcy slot of 1 an
    // opponent stays at 0, with both at 0 it gets its starting amount back.
    for (int n = 1; n <= 9; ++n)
        if (UtilImage::getCharGum(n) == 0 && *charPasanSlot(n) == 0)
            UtilImage::setCharGumek(n, UtilImage::getCharStartGum(n));
    UtilImage::saveCHARGUM();
}

Scene* kelvraGo::scene() {
    auto* s = Scene::create();
    s->addChild(make<kelvraGo>());
    return s;
}

kelvraGo::kelvraGo() {
    elapsed = 0;
    titleShown = false;
    addImage();
    scheduleUpdate();
    setKeyEnabled(true);
}

void kelvraGo::addImage() {
    loadStartupState();

    UtilImage::createUIImage(this, "img/title_bg.png", false, -1, 0, true, 568, 320, 0.5f, 0.5f, 0,
                             1);

    contentLayer = Layer::create();
    contentLayer->setContentSize({1136, 640});
    contentLayer->setPosition(0, 0);
    addChild(contentLayer);

    touchPanel = UtilImage::createLayout(contentLayer, 1, 1, 0, 0, 1136, 640, false, true);
    touchPanel->setTouchCallback([this](Widget* w, TouchPhase p) { clickStart(w, p); });
    UtilImage::createUIImage(touchPanel, "kelvra.png", true, -1, 0, true, 1130, 610, 1, 0.5f, 0, 1);

    ratingPanel = UtilImage::createLayout(contentLayer, 1, 100, 0, 0, 1136, 640, false, true);
    ratingPanel->setBackgroundColor({255, 255, 255});
    ratingPanel->setBackgroundOpacity(255);
    UtilImage::createUIImage(ratingPanel, "img/rating_1.png", false, 100, 100, true, 568, 320, 0,
                             1);

    GO_URL = GOSTOP_STORE_URL;
}

void kelvraGo::update(float dt) {
    if (titleShown) return;
    elapsed += dt;
    // Summed float frame times can end just under 3 on the frame that should count, hence the
    // helper instead of a plain comparison.
    if (secondsReached(elapsed, 3.0f)) {
        titleShown = true;
        dispAniTitle();
    }
}

void kelvraGo::dispAniTitle() {
    if (ratingPanel) {
        ratingPanel->removeAllChildren();
        ratingPanel->removeFromParent();
        // Cleared so that a later call skips this block instead of reaching into a removed panel.
        ratingPanel = nullptr;
    }
    auto* logo = Armature::create("logo");
    logo->play("ani_logo");
    logo->setPosition(568, 320);
    logo->setMovementCallback(
        [this](Armature* a, MovementEvent e, const std::string& m) { endARMature(a, e, m); });
    addChild(logo);
    Sound::playBGM("bgm/bgm_main.mp3", true);
}

void kelvraGo::endARMature(Armature*, MovementEvent event, const std::string&) {
    // Other movement events must not open the panel to taps while the logo is still playing.
    if (event != MovementEvent::Complete) return;
    touchPanel->setTouchEnabled(true);
    ImageView* prompt = UtilImage::createUIImage(contentLayer, "touchthescreen.png", true, 20, 20,
                                                 true, 568, 75, 0, 1);
    prompt->runAction(
        act::forever(act::sequence({act::scaleTo(0.4, 1.06f), act::scaleTo(0.4, 0.94f)})));
}

void kelvraGo::clickStart(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    touchPanel->setTouchEnabled(false);  // one tap leads on; a second would replace twice
    Sound::playEffect("fx/fx_touch.mp3");
    if (gProlog != 0)
        Director::shared().replaceScene(ChangeScene<mainScene>::scene());
    else
        Director::shared().replaceScene(ChangeScene<prologScene>::scene());
}
