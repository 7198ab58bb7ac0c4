#pragma once
// The small captioned buttons of the records page and the replay controls: a pill picture, a
// white caption, the touch sound, and the action on touch end.
#include <functional>
#include <string>

#include "engine/widgets.h"

eng::Button* pillButton(eng::Node* parent, int tag, int z, float x, float y,
                        const std::string& caption, std::function<void()> onTap, bool lit = false);
