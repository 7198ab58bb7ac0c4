/*
 * Runs the epilogue as a conversation driven by taps. A tap hides the current box, and half a
 * second later the matching endScaleCNT step shows the next text and passes the number of the
 * following step to ready(). The long variant goes through texts 1600 to 1605 with the medal
 * before the last one; the short variant ends after 1610 to 1613. Both finish in toMenu().
 */
#include "scenes/epilog_scene.h"

#include "engine/action.h"
#include "scenes/main_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/sound.h"

using namespace eng;

epilogScene::epilogScene() {
    ArmatureCache::shared().load("me");
    ArmatureCache::shared().load("god");
    ArmatureCache::shared().load("medal");
    // Decided once, so the texts cannot change variant halfway: a count of 2 gives the long one, 3
    // the short one.
    shortVariant = CH9_PSN >= 3;
    buildStage();
    makeGod()->play("ani_god");
    me->play("ani_me1_noani");
    showBox(3, kit::lines(shortVariant ? 1610 : 1600));
    talkStep = 0;
    tapReady = true;
    scheduleUpdate();
    setKeyEnabled(true);
}

Scene* epilogScene::scene() {
    return kit::sceneWith(make<epilogScene>());
}

// tapReady drops before the switch, so a second tap during the half-second pause is ignored
// instead of starting the same step twice.
void epilogScene::layoutTouch(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || !tapReady) return;
    tapReady = false;
    switch (talkStep) {
        case 0:
            hideBox(3);
            after(0.5f, [this] { endScaleCNT_0(); });
            break;
        case 1:
            hideBox(2);
            after(0.5f, [this] { endScaleCNT_1(); });
            break;
        case 2:
            hideBox(3);
            after(0.5f, [this] { endScaleCNT_2(); });
            break;
        case 3:
            // The variants part here. The short one has just shown its last text, in box 1, and
            // leaves; the long one still has box 2 to hide.
            if (shortVariant) {
                toMenu();
                break;
            }
            hideBox(2);
            after(0.5f, [this] { endScaleCNT_3(); });
            break;
        case 4:
            hideBox(3);
            after(0.5f, [this] { endScaleCNT_4(); });
            break;
        case 5:
            toMenu();
            break;
        default:
            break;
    }
}

void epilogScene::endScaleCNT_0() {
    setInvisible(3);
    showBox(2, kit::lines(shortVariant ? 1611 : 1601));
    ready(1);
}

void epilogScene::endScaleCNT_1() {
    setInvisible(2);
    showBox(3, kit::lines(shortVariant ? 1612 : 1602));
    ready(2);
}

void epilogScene::endScaleCNT_2() {
    setInvisible(3);
    if (shortVariant)
        showBox(1, kit::lines(1613));
    else
        showBox(2, kit::lines(1603));
    ready(3);
}

void epilogScene::endScaleCNT_3() {
    setInvisible(2);
    showBox(3, kit::lines(1604));
    ready(4);
}

// No ready() call here: taps stay ignored while the medal plays, and endARMature() resumes the
// conversation with step 5.
void epilogScene::endScaleCNT_4() {
    setInvisible(3);
    Sound::playEffect("fx/fx_medal.mp3");
    medal = Armature::create("medal");
    medal->setPosition(568, 320);
    touchPanel->addChild(medal, 2);
    medal->play("ani_medal");
    kit::onMovementEnd(medal, this, "medal",
                       [this] { endARMature(medal, MovementEvent::Complete, "ani_medal"); });
}

void epilogScene::endARMature(Armature*, MovementEvent event, const std::string&) {
    if (event != MovementEvent::Complete) return;
    if (medal) {
        // Removed by its own action: this may run inside the medal's movement callback.
        medal->setVisible(false);
        medal->runAction(act::removeSelf());
    }
    medal = nullptr;
    showBox(1, kit::lines(1605));
    ready(5);
}

void epilogScene::toMenu() {
    // mainScene::init() starts no music, so the menu's tune is started before the change of scene.
    Sound::playBGM("bgm/bgm_main.mp3", true);
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}
