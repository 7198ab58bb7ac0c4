#pragma once
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class epilogScene : public PlaceholderLayer {
  public:
    epilogScene();
    static eng::Scene* scene();
    void clickNext(eng::Widget* sender, eng::TouchPhase phase);
};
