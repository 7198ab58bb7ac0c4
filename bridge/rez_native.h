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
    // Posts "UNITY_COMPLET" with this outcome on the engine's thread (at once when called there,
    // else in the next frame): what the Java half's entry point does.
    static void postOutcome(int type, int status, const std::string& message);
};

// The Java half's entry point (C linkage, exported):
// Java_com_kelvra_kelvraGo_kelvraGo_nativeSendVungle in rez_native.cpp, built when jni.h is
// available.

class NativeUtils {
  public:
    // Posted (with a RezNativeData whose message is the text) when the game service shows a
    // list of its own, such as the desktop stand-in's achievements and scores.
    static constexpr const char* kListNotification = "SERVICE_LIST";
    static bool isSignedIn();
    static void submitScore(const char* leaderboard, int64_t score);
    static void unlockAchievement(const char* achievement);
    static void incrementAchievement(const char* achievement, int steps);
    static void showAchievements();
    static void showLeaderboards();
};
