// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

void popupLayer::dispWIN() {}

void popupLayer::dispFAIL() {}

void popupLayer::dispMilGi(int) {}
