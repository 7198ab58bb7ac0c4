// Placeholder definitions; replaced as this file is written.
#include "dialogs/popup_layer.h"

using namespace eng;

void popupLayer::dispHundlePop(int, int, int, int) {}

void popupLayer::dispHundlePop_AI(int, int, int, int) {}

void popupLayer::dispSelecOneOfTwoPae(int, int, int, int) {}

void popupLayer::dispNineToDoublePee() {}

void popupLayer::dispMission() {}

void popupLayer::dispChongTong(int) {}

void popupLayer::dispWinChongTong() {}

void popupLayer::dispPPuk(bool) {}

void popupLayer::dispWin3PPUK() {}

void popupLayer::dispFail3PPUK() {}
