// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

void popupLayer::dispAI_Pasan() {}

void popupLayer::dispAI_Pasan_goPyenga() {}
