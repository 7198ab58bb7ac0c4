#pragma once
// A bright frame drawn over a node of the table (a lit card, what a coach mark points at): a
// faint fill and four edges, in design space, never touchable.
#include "engine/widgets.h"

namespace outline {

eng::Panel* make(eng::Color3 colour, int fillOpacity);
// Lays the frame over `over`'s rectangle grown by pad on every side, and shows it.
void fit(eng::Panel* frame, const eng::Node* over, float pad = 0);

}  // namespace outline
