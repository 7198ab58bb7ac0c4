#pragma once
// The bridges to the app's other half: rewarded videos and the game service. Where that half is
// absent every call does nothing and every query returns false.
#include <cstdint>
#include <string>

#include "engine/ref.h"

// The outcome of a rewarded video: the object of the notification "UNITY_COMPLET".
class RezNativeData : public eng::Ref {
  public:
    int type = 0;
    int status = 0;
    std::string message;
};

class RezNative {
  public:
    // Asks for a rewarded video; its outcome arrives later as "UNITY_COMPLET".
    static void showVunAd();
};

class NativeUtils {
  public:
    static bool isSignedIn();
    static void submitScore(const char* leaderboard, int64_t score);
    static void unlockAchievement(const char* achievement);
    static void incrementAchievement(const char* achievement, int steps);
    static void showAchievements();
    static void showLeaderboards();
};
