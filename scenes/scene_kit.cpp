#include "scenes/scene_kit.h"

#include <memory>

#include "data/global_string.h"
#include "engine/action.h"
#include "engine/director.h"
#include "scenes/main_scene.h"
#include "scenes/shop_lay.h"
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

void resetPanel(Panel* panel, bool show) {
    panel->removeAllChildren();
    panel->setVisible(show);
    panel->setTouchEnabled(show);
}

int64_t videoReward(int64_t money) {
    const float scaled = static_cast<float>(money) * 0.05f;
    int64_t r;
    if (scaled >= -2147483648.0f && scaled < 2147483648.0f)
        r = static_cast<int32_t>(scaled);
    else
        r = money / 20;
    return r > 5000 ? r : 5000;
}

bool cooledDown(int64_t now, int64_t stamp, int cooldown) {
    return stamp > now || now - stamp >= cooldown;
}

void setVideoButton(Widget* button, bool open, bool pulse) {
    if (!button) return;
    button->stopAllActions();
    button->setScale(1);
    button->setTouchEnabled(open);
    button->setOpacity(open ? 255 : 100);
    if (open && pulse)
        button->runAction(
            act::forever(act::sequence({act::scaleTo(0.4, 1.15f), act::scaleTo(0.4, 0.9f)})));
}

void onMovementEnd(Armature* armature, Node* owner, const std::string& key,
                   std::function<void()> done, float timeout) {
    auto fired = std::make_shared<bool>(false);
    auto once = [fired, fn = std::move(done)] {
        if (*fired) return;
        *fired = true;
        fn();
    };
    armature->setMovementCallback([once](Armature*, MovementEvent e, const std::string&) {
        if (e == MovementEvent::Complete) once();
    });
    owner->scheduleOnce(
        key, [once](float) { once(); }, timeout);
}

bool menuMusicBelongs() {
    Scene* s = Director::shared().runningScene();
    if (!s) return false;
    for (Node* c : s->children())
        if (dynamic_cast<mainScene*>(c) || dynamic_cast<shopLay*>(c)) return true;
    return false;
}

std::string money(int64_t amount) {
    return UtilImage::moneyText(amount);
}

}  // namespace kit
