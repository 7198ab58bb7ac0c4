#pragma once
// The user's bankruptcy: a game-over animation, then start over (the whole ladder back to the
// start) or continue (100,000 money, everything else kept). Both lead to the menu.
#include "data/global_string.h"
#include "engine/armature.h"
#include "engine/widgets.h"

class pasanScene : public eng::Layer {
  public:
    pasanScene();
    static eng::Scene* scene();
    void addImage();
    void update(float) override {}
    void endARMature(eng::Armature* armature, eng::MovementEvent event,
                     const std::string& movement);
    void clickINI(eng::Widget* sender, eng::TouchPhase phase);
    void clickRelay(eng::Widget* sender, eng::TouchPhase phase);
    void dispIniView();
    void dispRelayView();
    void clickYesIni(eng::Widget* sender, eng::TouchPhase phase);
    void clickYesRelay(eng::Widget* sender, eng::TouchPhase phase);
    void clickBack(eng::Widget* sender, eng::TouchPhase phase);
    void clickConfirm(eng::Widget* sender, eng::TouchPhase phase);

    GlobalString* strings = nullptr;
    eng::Layer* rootLayer = nullptr;
    eng::Panel* mainPanel = nullptr;
    eng::Panel* overlayPanel = nullptr;
    eng::Armature* loser = nullptr;
    bool leaving = false;  // the way to the menu is taken; further taps do nothing

  private:
    void question(int textId, bool relay);
    void toMenu();
};
