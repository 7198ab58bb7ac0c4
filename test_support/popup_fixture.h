#pragma once
// A dialog layer on a running scene, with a caller that records what the dialogs report.
#include <functional>
#include <string>
#include <vector>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "test_support/game_fixture.h"
#include "test_support/recording_caller.h"
#include "ui/layer_message.h"
#include "ui/util_image.h"

struct PopupFixture {
    GameFixture game;
    RecordingCaller caller;
    eng::Scene* scene = nullptr;
    popupLayer* popup = nullptr;

    // speed: the speed option when the layer is built (1 = fast dialogs); dataDir: where the
    // save lives (a fresh temporary folder when empty).
    explicit PopupFixture(int speed = 0, const std::string& dataDir = "") : game(dataDir) {
        gSound = 1;
        gSpeed = speed;
        PC_LEVEL = 3;
        GlobalString::getInstance()->readString();
        UtilImage::loadImageByPlist("paes");
        scene = eng::Scene::create();
        eng::Director::shared().runWithScene(scene);
        popup = popupLayer::create();
        popup->setParentNode(&caller);
        scene->addChild(popup, 9, 9);
        d().frames(1);
    }
    eng::testing::Driver& d() { return game.d(); }
    std::string text(int id) const { return popup->strings->getString(id); }
    // A widget of the open dialog by tag (null when none is open).
    eng::Node* widget(int tag) const {
        return popup->dialogPanel ? popup->dialogPanel->getChildByTag(tag) : nullptr;
    }
    bool tap(int tag) { return d().tap(widget(tag)); }
    // Dialog layers now on the dialog layer (the clock and the toast layer are not).
    int openLayers() const {
        int n = 0;
        for (eng::Node* c : popup->children())
            if (c != popup->clockSprite && c != popup->toast) ++n;
        return n;
    }
    std::string lastCall() const { return caller.calls.empty() ? "" : caller.calls.back(); }
};
