// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

void popupLayer::doNotification(eng::Ref*) {}

void popupLayer::dispMsgFree() {}

void popupLayer::dispMsg2() {}

void popupLayer::dispFreeAddView() {}

void popupLayer::addImgFree() {}

void popupLayer::dispShop_1() {}

void popupLayer::dispShop_2() {}
