// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

popupLayer::popupLayer() {}

popupLayer::~popupLayer() {}

popupLayer* popupLayer::create() {
    return make<popupLayer>();
}

void popupLayer::onEnter() {
    Layer::onEnter();
}

bool popupLayer::isDialogOpen() const {
    return false;
}
