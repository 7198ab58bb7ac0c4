/*
 * Plays the opening dialogue one tap at a time. layoutTouch runs the step in talkStep, swaps the
 * speech boxes and starts a delay, after which an end function sets the figures' movements and
 * calls ready with the next step's number. tapReady stays false in between, so taps during a
 * change are dropped. Step 9 records the prologue as seen and goes to the menu.
 */
#include "scenes/prolog_scene.h"

#include "data/global_string.h"
#include "engine/action.h"
#include "scenes/main_scene.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/util_image.h"

using namespace eng;

namespace {
// Gives the text as it is stored, for lines shown without the treatment of kit::lines.
std::string plain(int id) {
    return GlobalString::getInstance()->getString(id);
}
}  // namespace

prologScene::prologScene() {
    // Both armatures are loaded before buildStage and before either figure plays a movement.
    ArmatureCache::shared().load("me");
    ArmatureCache::shared().load("god");
    buildStage();
    me->play("ani_me1");
    showBox(1, kit::lines(900));
    talkStep = 0;
    tapReady = true;
    scheduleUpdate();
    setKeyEnabled(true);
}

Scene* prologScene::scene() {
    return kit::sceneWith(make<prologScene>());
}

void prologScene::layoutTouch(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || !tapReady) return;
    // Closed before the step runs, so a quick second tap cannot run the same step twice.
    tapReady = false;
    switch (talkStep) {
        case 0:
            me->stopMovement();
            hideBox(1);
            after(0.5f, [this] {
                me->play("ani_me2");
                endScleToTalk();
            });
            break;
        case 1:
            hideBox(1);
            // The delays are nested: the new box appears after 0.2 s, and taps count again 0.1 s
            // later.
            after(0.2f, [this] {
                showBox(2, kit::lines(902));
                after(0.1f, [this] { endThinkMe(); });
            });
            break;
        case 2:
            hideBox(2);
            showBox(1, plain(903));
            after(0.7f, [this] { endScaleTalkBox2(); });
            break;
        case 3:
            setInvisible(1);
            showBox(3, kit::lines(904));
            after(0.3f, [this] { endScaleGodBox(); });
            break;
        case 4:
            hideBox(3);
            showBox(2, plain(905));
            after(0.1f, [this] { endScaleMeTalk(); });
            break;
        case 5:
            hideBox(2);
            showBox(3, kit::lines(906));
            after(0.3f, [this] { endScaleGodBox2(); });
            break;
        case 6:
            hideBox(3);
            showBox(2, plain(907));
            after(0.1f, [this] { endScaleMeTalk2(); });
            break;
        case 7:
            hideBox(2);
            showBox(3, kit::lines(908));
            after(0.3f, [this] { endScaleGodBox3(); });
            break;
        case 8:
            hideBox(3);
            god->play("ani_god3");
            // The dialogue goes on from the end of this movement, not from a fixed delay.
            kit::onMovementEnd(god, this, "god3",
                               [this] { endARMature(god, MovementEvent::Complete, "ani_god3"); });
            break;
        case 9:
            gProlog = 1;
            UtilImage::saveConf();
            Director::shared().replaceScene(ChangeScene<mainScene>::scene());
            break;
        default:
            break;
    }
}

// Box 1 is used again with text 901. Its running actions are stopped first, so that the hiding
// begun in step 0 cannot work against the scaling up. Taps wait until that 0.1 s scaling is done.
void prologScene::endScleToTalk() {
    box(1)->stopAllActions();
    if (auto* l = dynamic_cast<Label*>(box(1)->getChildByTag(1))) l->setString(plain(901));
    box(1)->runAction(act::sequence({act::scaleTo(0.1, 1), act::call([this] { ready(1); })}));
}

void prologScene::endThinkMe() {
    setInvisible(1);
    ready(2);
}

// makeGod has to run here, since the later steps use god without checking it.
void prologScene::endScaleTalkBox2() {
    setInvisible(2);
    makeGod()->play("ani_god");
    me->play("ani_me3");
    hideBox(1);
    ready(3);
}

void prologScene::endScaleGodBox() {
    god->play("ani_god2");
    ready(4);
}

void prologScene::endScaleMeTalk() {
    setInvisible(3);
    god->play("ani_god_noani");
    ready(5);
}

void prologScene::endScaleGodBox2() {
    god->play("ani_god2");
    me->play("ani_me1_noani");
    setInvisible(2);
    ready(6);
}

void prologScene::endScaleMeTalk2() {
    god->play("ani_god_noani");
    me->play("ani_me3");
    setInvisible(3);
    ready(7);
}

void prologScene::endScaleGodBox3() {
    god->play("ani_god2");
    me->play("ani_me1_noani");
    setInvisible(2);
    ready(8);
}

// Both figures disappear before the closing line, text 909, and the last tap is accepted 0.2 s
// after it is shown.
void prologScene::endARMature(Armature*, MovementEvent event, const std::string&) {
    if (event != MovementEvent::Complete) return;
    god->setVisible(false);
    me->setVisible(false);
    showBox(1, plain(909));
    after(0.2f, [this] { endScaleEnd(); });
}

void prologScene::endScaleEnd() {
    ready(9);
}
