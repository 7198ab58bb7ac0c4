#pragma once
// One queued animation or effect of the table; the type codes are per queue. Several are queued
// each turn, so their memory is recycled.
#include <string>

#include "engine/ref.h"

class objAni : public eng::Ref, public eng::Recycled {
  public:
    int type = -1;
    int paeIdx = -1;
    float delay = 0;
    float fromX = 0, fromY = 0;
    float toX = 0, toY = 0;
    int param = 0;
    bool fromFloor = false;
    std::string name;
    bool withEffect = false;
};
