#pragma once
// Toasts: a dimmed full-screen notice that goes after five seconds or on a touch.
#include "data/global_string.h"
#include "engine/widgets.h"

class LayerMessage : public eng::Layer {
  public:
    LayerMessage();
    static LayerMessage* create() { return eng::make<LayerMessage>(); }
    void onEnter() override;
    void showMessage(const char* text);
    void createLayer(const char* text);
    void clickLayout(eng::Widget* sender, eng::TouchPhase phase);
    // The Back key: the topmost toast still showing goes, as a touch on it would. False when
    // none shows.
    bool dismissTop();

    GlobalString* strings = nullptr;
    eng::Layer* messageLayer = nullptr;
};
