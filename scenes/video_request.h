#pragma once
// One rewarded-video request of a menu scene. A provider may drop its answer: after
// kAnswerWait seconds (of the steady clock: a wall clock set back would keep the offer blocked),
// or once the app is back in the foreground, the offer may ask again. An answer counts only while a
// request is open, so each request pays at most once.
#include <cstdint>

#include "engine/clock.h"

struct VideoRequest {
    static constexpr int64_t kAnswerWait = 30;
    // Posted by the application as it returns to the foreground.
    static constexpr const char* kForegroundNotification = "APP_FOREGROUND";

    bool mayAsk() const { return !pending_ || eng::Clock::steady() - askedAt_ >= kAnswerWait; }
    void ask() {
        pending_ = true;
        askedAt_ = eng::Clock::steady();
    }
    // True (closing the request) when one was open.
    bool answer() {
        const bool was = pending_;
        pending_ = false;
        return was;
    }
    void forget() { pending_ = false; }
    bool pending() const { return pending_; }

  private:
    bool pending_ = false;
    int64_t askedAt_ = 0;
};
