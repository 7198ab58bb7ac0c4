#include "app/replay_window.h"

#include <cstdio>
#include <memory>

#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "engine/store.h"
#include "match/game_run.h"
#include "match/guide.h"
#include "scenes/main_scene.h"
#include "scenes/replay_list.h"
#include "state/globals.h"
#include "ui/change_scene.h"
#include "ui/pill_button.h"
#include "ui/scene_layer.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace replayWindow {

namespace {

struct Playing {
    ReplayRound round;
    std::unique_ptr<ReplayDriver> driver;
    int speed = 1;
    bool guideWas = false;
    Layer* overlay = nullptr;  // owned by the table's scene
    Panel* blocker = nullptr;
};

std::string gFolder;
MatchObserver* gRecorder = nullptr;
std::unique_ptr<Playing> gNow;

ReplayList recent(std::size_t most) {
    ReplayList list;
    for (const std::string& file : replayFiles(gFolder)) {
        const ReplayFile f = readReplayFile(file);
        for (const std::string& p : f.problems) {
            // The round being played as the list is read has no end yet: that is no fault.
            if (p.find("has no end") != std::string::npos) continue;
            std::fprintf(stderr, "gostop: %s: %s\n", file.c_str(), p.c_str());
            ++list.unreadable;
        }
        for (auto r = f.rounds.rbegin(); r != f.rounds.rend() && list.rounds.size() < most; ++r)
            list.rounds.push_back(
                {file, r->number, r->opponent, r->winner == 0, r->moved, r->started});
        if (list.rounds.size() >= most) break;
    }
    return list;
}

Label* pillLabel(Button* b) {
    return b && !b->children().empty() ? dynamic_cast<Label*>(b->children().front()) : nullptr;
}

// The controls lie in a slim bar along the bottom edge, over the lowest strip of the hand: the
// top edge holds the opponent's name and piles, and the hand's cards read by their upper part.
constexpr float kBarH = 34, kPillScale = 0.74f, kPillDx = 92, kBarX0 = 338;

Button* pill(Layer* parent, int tag, int slot, const std::string& caption,
             std::function<void()> onTap) {
    Button* b = pillButton(parent, tag, 2, kBarX0 + kPillDx * static_cast<float>(slot), kBarH / 2,
                           caption, std::move(onTap));
    b->setScale(kPillScale);
    return b;
}

// The result dialog stays up to show what the round decided, but a replay decides nothing: its
// buttons are drawn disabled and take no touch.
void disableDialogButtons(Node* n) {
    if (auto* b = dynamic_cast<Button*>(n); b && b->isEnabled()) {
        b->setEnabled(false);
        b->setColor({110, 110, 110});
    }
    for (Node* c : n->children()) disableDialogButtons(c);
}

void showControls() {
    if (!gNow || !gNow->overlay) return;
    GlobalString* s = GlobalString::getInstance();
    if (Label* l = pillLabel(dynamic_cast<Button*>(gNow->overlay->getChildByTag(tag::Pause))))
        l->setString(s->getString(gNow->driver->paused() ? 1935 : 1934));
    for (int k : {1, 2, 4}) {
        auto* b = dynamic_cast<Button*>(gNow->overlay->getChildByTag(k == 1   ? tag::Speed1
                                                                     : k == 2 ? tag::Speed2
                                                                              : tag::Speed4));
        const char* pic = k == gNow->speed ? "rec_pill_on.png" : "rec_pill.png";
        if (b) UtilImage::changeImageUIButton(b, pic, pic, true);
    }
}

// The controls over the table, and a panel under them that keeps the player's touches off it.
void buildOverlay(Scene* scene, gameRun* g) {
    GlobalString* s = GlobalString::getInstance();
    Layer* o = Layer::create();
    o->setContentSize({1136, 640});
    scene->addChild(o, 100000, tag::Overlay);
    gNow->overlay = o;
    gNow->blocker = UtilImage::createLayout(o, tag::Blocker, 1, 0, 0, 1136, 640, true, true);
    Panel* strip =
        UtilImage::createLayout(o, -1, 1, kBarX0 - 50, 0, kPillDx * 5 + 100, kBarH, false, true);
    strip->setBackgroundColor({0, 0, 0});
    strip->setBackgroundOpacity(150);
    pill(o, tag::Pause, 0, s->getString(1934), [] {
        if (gNow) gNow->driver->setPaused(!gNow->driver->paused());
        showControls();
    });
    pill(o, tag::Step, 1, s->getString(1936), [] {
        if (gNow) gNow->driver->stepToNextPlay();
        showControls();
    });
    const int speeds[3] = {1, 2, 4};
    const int tags[3] = {tag::Speed1, tag::Speed2, tag::Speed4};
    for (int i = 0; i < 3; ++i) {
        const int k = speeds[i];
        pill(o, tags[i], 2 + i, std::to_string(k) + "x", [k] {
            if (gNow) gNow->speed = k;
            showControls();
        });
    }
    pill(o, tag::Leave, 5, s->getString(1937), [] { leave(); });
    // Back leaves the replay, not the match: the table's own question is not asked.
    g->setKeyEnabled(false);
    o->setKeyEnabled(true);
    o->keyHandler = [](int code) {
        if (code == 6 || code == 7) leave();
    };
    showControls();
}

}  // namespace

void install(const std::string& folder, MatchObserver* recorder) {
    gFolder = folder;
    gRecorder = recorder;
    replayHooks().recent = [](std::size_t most) { return recent(most); };
    replayHooks().play = [](const ReplayListEntry& e) { play(e.file, e.round); };
}

bool play(const std::string& file, int round, int speed) {
    const ReplayFile f = readReplayFile(file);
    const ReplayRound* found = nullptr;
    for (const ReplayRound& r : f.rounds)
        if (round <= 0 || r.number == round) {
            found = &r;
            break;
        }
    if (!found) {
        for (const std::string& p : f.problems)
            std::fprintf(stderr, "gostop: %s: %s\n", file.c_str(), p.c_str());
        std::fprintf(stderr, "gostop: %s: no round %d to play back\n", file.c_str(), round);
        return false;
    }
    if (gNow) leave();
    gNow = std::make_unique<Playing>();
    gNow->round = *found;
    gNow->speed = speed == 2 || speed == 4 ? speed : 1;
    gNow->guideWas = guide::enabled();
    guide::setEnabled(false);
    Store::shared().holdWrites(true);
    gNow->driver = std::make_unique<ReplayDriver>(gNow->round, true);
    gNow->driver->start();
    return true;
}

void afterFrame() {
    if (!gNow) return;
    Scene* scene = Director::shared().runningScene();
    gameRun* g = layerOf<gameRun>(scene);
    if (!g) return;  // the table is still being laid
    if (!gNow->overlay || !gNow->overlay->isRunning()) buildOverlay(scene, g);
    for (int i = 0; i < gNow->speed; ++i) {
        if (i > 0) {
            if (gNow->driver->paused()) break;
            Director::shared().frame(1.0 / 60);
            if (!gNow) return;  // left from the controls
        }
        // The replay's own touches reach the table; the player's stop at the blocker.
        gNow->blocker->setTouchEnabled(false);
        gNow->driver->afterFrame();
        if (!gNow) return;
        gNow->blocker->setTouchEnabled(true);
    }
    if (!gNow->driver->paused() && !gNow->driver->stepping()) showControls();
    if (finished() && g->popup) disableDialogButtons(g->popup);
    if (gNow->driver->state() == ReplayDriver::State::Differs &&
        !gNow->overlay->getChildByTag(tag::Notice)) {
        std::fprintf(stderr, "gostop: %s\n", gNow->driver->problem().c_str());
        UtilImage::createUILabelTTF(gNow->overlay, GlobalString::getInstance()->getString(1938),
                                    "fonts/NanumGothicExtraBold.ttf", 26, tag::Notice, 3, 568, 560,
                                    0.5f, 0.5f, 255, 120, 90);
    }
}

bool active() {
    return gNow != nullptr;
}

void leave() {
    if (!gNow) return;
    std::unique_ptr<Playing> done = std::move(gNow);
    done->driver.reset();
    setMatchObserver(gRecorder);
    Store::shared().holdWrites(false);
    // What the replay's table changed in memory goes back to what the save holds.
    UtilImage::loadPlayer();
    MILLGI = 1;
    isINGAME = false;
    guide::setEnabled(done->guideWas);
    Sound::playBGM("bgm/bgm_main.mp3", true);
    Director::shared().replaceScene(ChangeScene<mainScene>::scene());
}

int speed() {
    return gNow ? gNow->speed : 0;
}
bool paused() {
    return gNow && gNow->driver->paused();
}
int plays() {
    return gNow ? gNow->driver->plays() : 0;
}
bool finished() {
    return gNow &&
           (gNow->driver->finished() || gNow->driver->state() == ReplayDriver::State::Result);
}
bool cameOutSame() {
    return gNow && gNow->driver->state() != ReplayDriver::State::Differs;
}

}  // namespace replayWindow
