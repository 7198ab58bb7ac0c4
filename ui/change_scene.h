#pragma once
// The transition scene: an empty scene whose one layer builds the target scene once it is on
// screen, so a target is always built after the previous scene has left.
#include "engine/director.h"
#include "engine/widgets.h"

template <class Target>
class ChangeScene : public eng::Layer {
  public:
    static eng::Scene* scene() {
        auto* s = eng::Scene::create();
        s->addChild(eng::make<ChangeScene<Target>>());
        return s;
    }

    void onEnterTransitionDidFinish() override {
        eng::Layer::onEnterTransitionDidFinish();
        eng::Director::shared().replaceScene(Target::scene());
    }
};
