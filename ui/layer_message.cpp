/*
 * Each message gets its own full-screen container under this layer, holding a dim panel that takes
 * touches and a box with the text. Both panels remove themselves after five seconds but the
 * container stays, empty, so messageLayer can point at a toast that no longer shows. A touch or
 * dismissTop removes a whole container.
 */
#include "ui/layer_message.h"

#include "engine/action.h"
#include "ui/util_image.h"

using namespace eng;

LayerMessage::LayerMessage() {
    strings = GlobalString::getInstance();
}

void LayerMessage::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    setTouchEnabled(true);
}

void LayerMessage::showMessage(const char* text) {
    createLayer(text);
}

void LayerMessage::createLayer(const char* text) {
    messageLayer = Layer::create();
    messageLayer->setContentSize({1136, 640});
    messageLayer->setPosition(0, 0);
    addChild(messageLayer, 0, 0);

    Panel* dim = UtilImage::createLayout(messageLayer, 0, 0, 0, 0, 1136, 640, true, true);
    dim->setBackgroundColor({0, 0, 0});
    dim->setBackgroundOpacity(100);
    dim->setTouchCallback([this](Widget* w, TouchPhase p) { clickLayout(w, p); });

    // The box takes no touches, leaving them to dim below it. The test helper toastText finds the
    // text by tag 1 here and tag 2 on the label.
    Panel* box = UtilImage::createLayout(messageLayer, 1, 1, 0, 0, 1136, 640, false, true);
    ImageView* frame =
        UtilImage::createUIImage(box, "game_ui_text_box.png", true, 1, 1, true, 568, 320, 0, 1.4f);
    frame->setOpacity(200);
    UtilImage::createUILabelTTF(box, text ? text : "", "fonts/NanumGothic.ttf", 20, 2, 2, 568, 320,
                                0.5f, 0.5f, 255, 255, 255);

    dim->runAction(act::sequence({act::delay(5), act::removeSelf()}));
    box->runAction(act::sequence({act::delay(5), act::removeSelf()}));
}

void LayerMessage::clickLayout(Widget* sender, TouchPhase phase) {
    // The toast goes at once when touched. It is the toast that owns the touched panel that goes
    // (with two toasts up, the one on top), and only once per touch.
    if (phase != TouchPhase::Began) return;
    Node* toast = sender ? sender->parent() : nullptr;
    if (toast && toast->parent() == this)
        toast->removeFromParent();
    else
        removeChildByTag(0);
    // Only the address is compared, as the toast may already be destroyed. Touching an older toast
    // leaves the pointer to the newest one alone.
    if (toast == messageLayer) messageLayer = nullptr;
}

bool LayerMessage::dismissTop() {
    const auto& kids = children();
    // Walks from the last child back, so the topmost toast is met first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Node* toast = *it;
        if (toast->childCount() == 0) continue;  // its panels have already gone
        if (toast == messageLayer) messageLayer = nullptr;
        toast->removeFromParent();
        return true;
    }
    return false;
}
