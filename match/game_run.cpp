// Placeholder definitions; replaced as this file is written.
#include "match/game_run.h"

using namespace eng;

void gameRun::iniArrays() {}

void gameRun::addImage() {}

void gameRun::changeGumek() {}

void gameRun::changeMyInfo() {}

void gameRun::changeAiInfo() {}

Scene* gameRun::scene() {
    auto* s = Scene::create();
    if (auto* layer = create()) s->addChild(layer);
    return s;
}

gameRun* gameRun::create() {
    // A floating object that nobody keeps is freed when the frame pool drains.
    auto* g = make<gameRun>();
    return g->init() ? g : nullptr;
}

gameRun::~gameRun() {}

bool gameRun::init() {
    return true;
}

void gameRun::onEnter() {
    Layer::onEnter();
}

void gameRun::onExit() {
    Layer::onExit();
}

void gameRun::callChangeInfo() {}
