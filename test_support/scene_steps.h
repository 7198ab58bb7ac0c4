#pragma once
// Shared steps of the menu scenes' tests: open a scene through the transition scene, tap by tag,
// move the wall clock, read the toast.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/global_string.h"
#include "engine/clock.h"
#include "engine/headless/headless.h"
#include "scenes/main_scene.h"
#include "test_support/game_fixture.h"
#include "ui/change_scene.h"
#include "ui/layer_message.h"
#include "ui/sound.h"

namespace scenetest {

inline const char* text(int id) {
    return GlobalString::getInstance()->getString(id);
}

// The launched game with the scene T running (built through ChangeScene, as the game does).
template <class T>
T* open(GameFixture& f) {
    if (!eng::Director::shared().runningScene()) f.launch();
    eng::Scene* before = eng::Director::shared().runningScene();
    eng::Director::shared().replaceScene(ChangeScene<T>::scene());
    EXPECT_TRUE(f.d().runUntil(
        [before] {
            return eng::Director::shared().runningScene() != before && runningLayer<T>() != nullptr;
        },
        1.0));
    return runningLayer<T>();
}

// Taps the story scene T whenever it waits for a tap, until the main menu runs (or maxSeconds
// of frame time pass); returns the number of taps.
template <class T>
int tapThrough(GameFixture& f, double maxSeconds) {
    int taps = 0;
    f.d().runUntil(
        [&] {
            if (auto* s = runningLayer<T>(); s && s->tapReady) {
                f.d().tapAt({568, 320});
                ++taps;
            }
            return runningLayer<mainScene>() != nullptr;
        },
        maxSeconds);
    return taps;
}

// A wall clock and a steady clock the test moves.
struct FakeClock {
    static inline int64_t now = 1'700'000'000;
    static inline int64_t steady = 1000;
    FakeClock() {
        now = 1'700'000'000;
        steady = 1000;
        eng::Clock::set([] { return now; });
        eng::Clock::setSteady([] { return steady; });
    }
    ~FakeClock() {
        eng::Clock::set(nullptr);
        eng::Clock::setSteady(nullptr);
    }
};

// The text of the newest toast on screen ("" when none).
inline std::string toastText(eng::testing::Driver& d, LayerMessage* toast) {
    if (!toast || !toast->messageLayer) return "";
    eng::Node* box = toast->messageLayer->getChildByTag(1);
    auto* l = box ? dynamic_cast<eng::Label*>(box->getChildByTag(2)) : nullptr;
    return l && d.isShown(l) ? l->string() : "";
}

// Whether background music is playing now, by the audio log.
inline bool musicPlaying() {
    bool on = false;
    for (const auto& e : eng::headless::audioLog()) {
        if (e.op == "playMusic") on = true;
        if (e.op == "stopMusic" || e.op == "release") on = false;
    }
    return on;
}

}  // namespace scenetest
