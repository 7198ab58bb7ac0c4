#pragma once
#include "dialogs/exit_layer.h"
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class mainScene : public PlaceholderLayer {
  public:
    mainScene();
    static eng::Scene* scene();
    void onKeyReleased(int code) override;
    void startMatch(int k);
    ExitLayer* exitLayer = nullptr;
};
