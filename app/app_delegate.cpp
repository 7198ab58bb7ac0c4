#include "app/app_delegate.h"

#include <memory>

#include "app/title_scene.h"
#include "data/global_string.h"
#include "data/level_data.h"
#include "engine/audio.h"
#include "engine/notify.h"
#include "match/match_exits.h"
#include "rules/static.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/scene_kit.h"
#include "ui/change_scene.h"
#include "ui/sound.h"

namespace {
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}
}  // namespace

AppDelegate* nativeAppCreate() {
    eng::debugLine("main", "native app created");
    owner() = std::make_unique<AppDelegate>();
    return owner().get();
}

AppDelegate* currentAppDelegate() {
    return owner().get();
}

void nativeAppDestroy() {
    owner().reset();
}

eng::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    eng::SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.samples = 0;
    return a;
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = eng::Director::shared();
    if (!director.hasView()) director.setView("kelvraGo");
    director.setShowStats(false);
    director.setFrameInterval(1.0f / 60);

    Static::getInstance();
    LevelData::getInstance()->readLevel();
    LevelData::getInstance()->readChar();
    GlobalString::getInstance()->readString();

    // Through the transition scene, so each is built once the table has left.
    matchExits() = {&ChangeScene<mainScene>::scene, &ChangeScene<pasanScene>::scene,
                    &ChangeScene<epilogScene>::scene};
    director.setDesignSize(1136, 640);
    director.runWithScene(kelvraGo::scene());
    return true;
}

namespace {
bool musicWasPlaying = false;  // as the app last went to the background
}  // namespace

void AppDelegate::applicationDidEnterBackground() {
    musicWasPlaying = eng::Audio::hasShared() && eng::Audio::shared().isMusicPlaying();
    eng::Director::shared().stopAnimation();
    Sound::stopBGM();
    eng::Audio::releaseShared();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::shared().startAnimation();
    eng::Audio::releaseShared();
    // The music was stopped, not paused, on the way out: start it again if it was playing, or
    // where the menus' music belongs but something had left it off (Sound skips it when sound is
    // off or a match runs). The title's rating picture and the bankruptcy screen stay silent.
    if (musicWasPlaying || kit::menuMusicBelongs()) Sound::playBGM("bgm/bgm_main.mp3", true);
    // A video asked for before going away may never be answered now: its offer opens again.
    eng::Notifications::shared().post(VideoRequest::kForegroundNotification);
}
