#pragma once
// The title scene: rating picture for three seconds, the logo animation, then a tap leads on.
#include <string>

#include "engine/armature.h"
#include "engine/widgets.h"

class kelvraGo : public eng::Layer {
  public:
    static eng::Scene* scene();
    kelvraGo();
    void addImage();
    void update(float dt) override;
    void dispAniTitle();
    void endARMature(eng::Armature* armature, eng::MovementEvent event,
                     const std::string& movement);
    void clickStart(eng::Widget* sender, eng::TouchPhase phase);

    float elapsed = 0;
    bool titleShown = false;
    eng::Layer* contentLayer = nullptr;
    eng::Panel* touchPanel = nullptr;
    eng::Panel* ratingPanel = nullptr;
};

// The start-up loading every title build performs: saved state, the once-per-process shared
// resources, and the refill of opponents with neither money nor a bankruptcy on record.
void loadStartupState();
