#pragma once
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class prologScene : public PlaceholderLayer {
  public:
    prologScene();
    static eng::Scene* scene();
    void clickNext(eng::Widget* sender, eng::TouchPhase phase);
};
