/*
 * Lays out a story scene on a 1136 x 640 stage and supplies the timed moves its steps are made of.
 * buildStage has to run first: makeGod adds to touchPanel and the box methods dereference boxes,
 * all null until then. Taps on the panel reach the derived layoutTouch, and ready opens the stage
 * for the next one.
 */
#include "scenes/story_kit.h"

#include "engine/action.h"
#include "ui/util_image.h"

using namespace eng;

storyStage::storyStage() = default;

void storyStage::buildStage() {
    UtilImage::createUIImage(this, "img/title_bg.png", false, -1, 0, true, 568, 320, 0.5f, 0.5f, 0,
                             1);
    contentLayer = Layer::create();
    contentLayer->setContentSize({1136, 640});
    contentLayer->setPosition(0, 0);
    addChild(contentLayer, 10, 10);
    touchPanel = UtilImage::createLayout(contentLayer, 1, 1, 0, 0, 1136, 640, true, true);
    touchPanel->setTouchCallback([this](Widget* w, TouchPhase p) { layoutTouch(w, p); });

    me = Armature::create("me");
    me->setAnchorPoint(1, 0);
    me->setPosition(1136, 0);
    touchPanel->addChild(me, 0);

    const char* pics[3] = {"talkbox1.png", "talkbox2.png", "talkbox3.png"};
    const float ys[3] = {540, 320, 320};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = UtilImage::createUIImage(touchPanel, pics[i], true, 10 + i, 10 + i, false, 568,
                                            ys[i], 0, 1);
        const Size s = boxes[i]->contentSize();
        // showBox finds this label by tag 1. The loop counts from 0 but box() from 1, so box(1)
        // has its text at mid-height and boxes 2 and 3 have it 30 off.
        UtilImage::createUILabelTTF(boxes[i], "", "fonts/NanumGothic.ttf", 30, 1, 1, s.width / 2,
                                    s.height / 2 + (i == 0 ? 0 : 30), 0.5f, 0.5f, 0, 0, 0);
    }
}

Armature* storyStage::makeGod() {
    god = Armature::create("god");
    god->setAnchorPoint(0, 0);
    god->setPosition(-600, -30);
    touchPanel->addChild(god, 1);
    return god;
}

void storyStage::showBox(int n, const std::string& text) {
    ImageView* b = box(n);
    if (auto* l = dynamic_cast<Label*>(b->getChildByTag(1))) l->setString(text);
    // A shrink still running from hideBox would work against the growth, so it is stopped first.
    b->stopAllActions();
    b->setVisible(true);
    b->setScale(0);
    b->runAction(act::scaleTo(0.1, 1));
}

void storyStage::hideBox(int n) {
    box(n)->stopAllActions();
    box(n)->runAction(act::scaleTo(0.1, 0));
}

void storyStage::setInvisible(int n) {
    box(n)->setVisible(false);
}

void storyStage::after(float seconds, std::function<void()> fn) {
    // The sequence runs on the layer, so stopAllActions on a box does not cancel it.
    runAction(act::sequence({act::delay(seconds), act::call(std::move(fn))}));
}

void storyStage::ready(int nextStep) {
    talkStep = nextStep;
    tapReady = true;
}
