#pragma once
// A scene still to be built: shows its name so the scene graph can be walked end to end.
#include <string>

#include "engine/widgets.h"

class PlaceholderLayer : public eng::Layer {
  public:
    explicit PlaceholderLayer(const std::string& title);
    eng::Label* titleLabel = nullptr;
};
