// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

void popupLayer::dispGoStop() {}

void popupLayer::dispGoStop_AI(bool) {}
