/*
 * Keeps the seen marks as bits of one saved integer, read afresh on each call.
 */
#include "state/guide_marks.h"

#include "engine/store.h"

namespace {

constexpr const char* kKey = "GUIDE";

// Mission has value 4 and so bit 16; reordering GuideMark would change what saved bits mean.
int bit(GuideMark m) {
    return 1 << static_cast<int>(m);
}

}  // namespace

bool guideMarkSeen(GuideMark m) {
    return (eng::Store::shared().getInt(kKey, 0) & bit(m)) != 0;
}

void setGuideMarkSeen(GuideMark m) {
    eng::Store& s = eng::Store::shared();
    const int seen = s.getInt(kKey, 0);
    if (!(seen & bit(m))) s.setInt(kKey, seen | bit(m));
}

void resetGuideMarks() {
    eng::Store::shared().setInt(kKey, 0);
}
