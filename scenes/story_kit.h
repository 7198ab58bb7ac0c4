#pragma once
// The stage both story scenes share: the title background, the player and the god, three speech
// boxes and a full-screen tap panel. A tap counts only on touch-ended while tapReady is set.
#include <string>

#include "engine/armature.h"
#include "engine/widgets.h"

class storyStage : public eng::Layer {
  public:
    storyStage();
    // Builds the layout; the scene's taps go to layoutTouch.
    void buildStage();
    virtual void layoutTouch(eng::Widget* sender, eng::TouchPhase phase) = 0;

    // Box 1..3 with its text: made visible at scale 0 and grown to 1 over 0.1 s.
    void showBox(int box, const std::string& text);
    // Shrinks box 1..3 to 0 over 0.1 s (it stays visible until setInvisible).
    void hideBox(int box);
    void setInvisible(int box);
    eng::ImageView* box(int n) const { return boxes[n - 1]; }
    // Runs fn after seconds of frame time (a timed sequence on this layer).
    void after(float seconds, std::function<void()> fn);
    // Sets tapReady again with the next step.
    void ready(int nextStep);

    eng::Layer* contentLayer = nullptr;
    eng::Panel* touchPanel = nullptr;
    eng::Armature* me = nullptr;
    eng::Armature* god = nullptr;
    eng::ImageView* boxes[3] = {};
    int talkStep = 0;
    bool tapReady = false;

  protected:
    eng::Armature* makeGod();
};
