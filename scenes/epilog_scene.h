#pragma once
// The story epilogue after the last opponent's bankruptcy: the long variant with the medal while
// that opponent has fallen fewer than three times, the short one after that; then the menu.
#include "scenes/story_kit.h"

class epilogScene : public storyStage {
  public:
    epilogScene();
    static eng::Scene* scene();
    void layoutTouch(eng::Widget* sender, eng::TouchPhase phase) override;

    void endScaleCNT_0();
    void endScaleCNT_1();
    void endScaleCNT_2();
    void endScaleCNT_3();
    void endScaleCNT_4();
    void endARMature(eng::Armature* armature, eng::MovementEvent event,
                     const std::string& movement);

    bool shortVariant = false;  // variant B
    eng::Armature* medal = nullptr;

  private:
    void toMenu();
};
