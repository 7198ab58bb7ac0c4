#pragma once
#include "dialogs/exit_layer.h"
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class gameRun : public PlaceholderLayer {
  public:
    gameRun();
    static eng::Scene* scene();
    void onKeyReleased(int code) override;
    ExitLayer* exitLayer = nullptr;
};
