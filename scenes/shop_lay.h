#pragma once
#include "engine/widgets.h"
#include "scenes/placeholder.h"

class shopLay : public PlaceholderLayer {
  public:
    shopLay();
    static eng::Scene* scene();
};
