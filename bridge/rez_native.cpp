// Desktop form until the other half is attached: nothing to call.
#include "bridge/rez_native.h"

void RezNative::showVunAd() {}

bool NativeUtils::isSignedIn() {
    return false;
}
void NativeUtils::submitScore(const char*, int64_t) {}
void NativeUtils::unlockAchievement(const char*) {}
void NativeUtils::incrementAchievement(const char*, int) {}
void NativeUtils::showAchievements() {}
void NativeUtils::showLeaderboards() {}
