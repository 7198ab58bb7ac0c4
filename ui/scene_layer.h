#pragma once
// Finding a scene's layer by its type: the session, the monkey and the tests look at the running
// scene this way.
#include "engine/director.h"
#include "engine/widgets.h"

// The first child of s of type T (null when s is null or has none).
template <class T>
T* layerOf(eng::Scene* s) {
    if (!s) return nullptr;
    for (eng::Node* c : s->children())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// The running scene's layer of type T (null when it has none).
template <class T>
T* runningLayer() {
    return layerOf<T>(eng::Director::shared().runningScene());
}
