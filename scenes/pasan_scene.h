#pragma once
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class pasanScene : public PlaceholderLayer {
  public:
    pasanScene();
    static eng::Scene* scene();
};
