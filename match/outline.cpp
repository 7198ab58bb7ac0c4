/*
 * Builds a frame from a filled panel and four thin edge panels, then stretches it over a chosen
 * node. make returns it hidden and without a parent; fit finds the edges by the tags 0 to 3 that
 * make gave them. Add the frame to its parent before calling fit, since the position is converted
 * into the parent's space. fit works everything out afresh, so call it again when the target
 * moves.
 */
#include "match/outline.h"

#include <algorithm>
#include <cmath>

using namespace eng;

namespace outline {

namespace {
constexpr float kEdge = 4;
}

Panel* make(Color3 colour, int fillOpacity) {
    auto* frame = Panel::create();
    frame->setBackgroundColor(colour);
    frame->setBackgroundOpacity(fillOpacity);
    for (int i = 0; i < 4; ++i) {
        auto* edge = Panel::create();
        edge->setBackgroundColor(colour);
        edge->setTag(i);
        frame->addChild(edge);
    }
    frame->setVisible(false);
    return frame;
}

void fit(Panel* frame, const Node* over, float pad) {
    if (!frame || !over) return;
    const Vec2 a = over->toWorld({0, 0});
    const Vec2 b = over->toWorld({over->contentSize().width, over->contentSize().height});
    // min and abs keep the rectangle upright even if the target is mirrored. A 100 x 40 target
    // with pad 5 gives a 110 x 50 frame.
    const Vec2 lo{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad};
    const float w = std::abs(b.x - a.x) + 2 * pad, h = std::abs(b.y - a.y) + 2 * pad;
    // The frame's parent sits at the origin of the design space (a full-screen layer).
    frame->setPosition(frame->parent() ? frame->parent()->toLocal(lo) : lo);
    frame->setContentSize({w, h});
    const Rect edges[4] = {
        {0, 0, w, kEdge}, {0, h - kEdge, w, kEdge}, {0, 0, kEdge, h}, {w - kEdge, 0, kEdge, h}};
    for (int i = 0; i < 4; ++i)
        if (Node* e = frame->getChildByTag(i)) {
            e->setPosition(edges[i].x, edges[i].y);
            e->setContentSize({edges[i].width, edges[i].height});
        }
    frame->setVisible(true);
}

}  // namespace outline
