// Placeholder definitions; replaced as this file is written.
#include "match/info_layer.h"

using namespace eng;

infoLayer::infoLayer(int) {}

infoLayer* infoLayer::create(int level) {
    return make<infoLayer>(level);
}

void infoLayer::onEnter() {
    Layer::onEnter();
}

void infoLayer::addGumek(long long) {}

void infoLayer::addJumsu(int) {}

void infoLayer::addGo(int) {}

void infoLayer::addHundle(int) {}

void infoLayer::addPuk(int) {}

void infoLayer::resetVal() {}
