#pragma once
// The story prologue: the player meets the god once, before the first game, then the menu.
#include "scenes/story_kit.h"

class prologScene : public storyStage {
  public:
    prologScene();
    static eng::Scene* scene();
    void layoutTouch(eng::Widget* sender, eng::TouchPhase phase) override;

    void endScleToTalk();
    void endThinkMe();
    void endScaleTalkBox2();
    void endScaleGodBox();
    void endScaleMeTalk();
    void endScaleGodBox2();
    void endScaleMeTalk2();
    void endScaleGodBox3();
    void endScaleEnd();
    void endARMature(eng::Armature* armature, eng::MovementEvent event,
                     const std::string& movement);
};
