// Frame cost of the engine on a busy headless screen: about 400 nodes (nested panels, pictures,
// labels, buttons) with 30 actions that never end (blinking, bobbing, pulsing). Prints frames
// per second and heap allocations per frame once warm (the goal is zero).
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/action.h"
#include "engine/armature.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/testing/driver.h"
#include "engine/widgets.h"

namespace {

using namespace eng;

int countNodes(const Node* n) {
    int c = 1;
    for (const Node* k : n->children()) c += countNodes(k);
    return c;
}

// 20 groups: an outer panel holding a clipping inner panel with 8 pictures, 8 labels, a digit
// counter and 2 buttons. Every group carries one blinking, one bobbing and one pulsing node (30
// in all over the first ten groups, like a busy table). A looping skeletal animation plays on
// top.
Scene* buildScene(int& actions) {
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    s->addChild(layer);
    actions = 0;
    for (int g = 0; g < 20; ++g) {
        Panel* outer = Panel::create();
        outer->setContentSize({200, 150});
        outer->setPosition(float(g % 5) * 220, float(g / 5) * 160);
        outer->setBackgroundColor({20, 60, 30});
        layer->addChild(outer);
        Panel* inner = Panel::create();
        inner->setContentSize({180, 130});
        inner->setPosition(10, 10);
        inner->setClipping(true);
        outer->addChild(inner);
        for (int i = 0; i < 8; ++i) {
            ImageView* pic = ImageView::create("img/card_back.png", false);
            pic->setPosition(float(20 * i), 60);
            inner->addChild(pic, i);
            Label* l =
                Label::create("점수 " + std::to_string(g * 8 + i), "fonts/NanumGothic.ttf", 18);
            l->setPosition(float(20 * i), 20);
            inner->addChild(l, 10 + i);
        }
        AtlasLabel* counter =
            AtlasLabel::create(std::to_string(g), "fonts/score_num.png", 20, 24, '0');
        counter->setPosition(160, 110);
        inner->addChild(counter, 19);
        for (int b = 0; b < 2; ++b) {
            Button* btn = Button::create();
            btn->loadPictures("img/btn_ok.png", "img/btn_ok_p.png", "", false);
            btn->setTouchEnabled(true);
            btn->setPosition(float(60 + 60 * b), 110);
            inner->addChild(btn, 20);
        }
        if (g < 10) {
            const auto& kids = inner->children();
            kids[0]->runAction(
                act::forever(act::sequence({act::fadeTo(0.3, 40), act::fadeTo(0.3, 255)})));
            kids[1]->runAction(act::forever(
                act::sequence({act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10})})));
            kids[2]->runAction(
                act::forever(act::sequence({act::scaleTo(0.4, 1.1f), act::scaleTo(0.4, 1.0f)})));
            actions += 3;
        }
    }
    Armature* shop = Armature::create("shop");
    shop->setPosition(568, 320);
    layer->addChild(shop);
    shop->play("ani_shop");
    return s;
}

// Stands in for the window's renderer: the tree is visited as for real, nothing is drawn.
class NullCanvas : public Canvas {
  public:
    void drawPicture(const Picture&, const Affine&, Size, float, Color3) override { ++calls; }
    void drawPictureRegion(const Picture&, Rect, const Affine&, Size, float) override { ++calls; }
    void fillRect(const Affine&, Size, Color3, float) override { ++calls; }
    void drawText(const std::string&, const TextStyle&, const Affine&, Size, float) override {
        ++calls;
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    unsigned long long calls = 0;
};

struct Figures {
    double fps, usPerFrame, allocsPerFrame;
};

// Steps frames (rendering each into canvas when given) and measures them.
Figures measure(long frames, NullCanvas* canvas) {
    Director& d = Director::shared();
    unsigned long long before = allocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        d.frame(1.0 / 60);
        if (canvas) d.render(*canvas);
    }
    auto t1 = std::chrono::steady_clock::now();
    double secs = std::chrono::duration<double>(t1 - t0).count();
    return {double(frames) / secs, 1e6 * secs / double(frames),
            double(allocations.load() - before) / double(frames)};
}

void print(const char* what, const Figures& f) {
    std::printf("%-8s frames_per_second %10.0f  microseconds_per_frame %8.2f  ", what, f.fps,
                f.usPerFrame);
    if (GOSTOP_COUNT_ALLOCS)
        std::printf("allocations_per_frame %.3f\n", f.allocsPerFrame);
    else
        std::printf("allocations_per_frame n/a (sanitizer build)\n");
}

void pinToOneCore() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) {
            CPU_ZERO(&set);
            CPU_SET(c, &set);
            sched_setaffinity(0, sizeof set, &set);
            return;
        }
}

}  // namespace

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::atol(argv[1]) : 10000;
    if (frames <= 0) frames = 10000;
    pinToOneCore();
    testing::Driver driver;
    int actions = 0;
    Director::shared().runWithScene(buildScene(actions));
    Director& d = Director::shared();
    // Warm: every repeating action has gone round a few times and every picture drawn has been
    // sized once.
    NullCanvas warm;
    for (int i = 0; i < 300; ++i) {
        d.frame(1.0 / 60);
        d.render(warm);
    }

    std::printf("engine_bench nodes %d actions %d frames %ld (one core)\n",
                countNodes(d.runningScene()), actions, frames);
    // frame: the frame loop as headless runs it; render: plus a visit of the whole tree as the
    // window does; idle: the same screen with its actions and its animation stopped.
    print("frame", measure(frames, nullptr));
    NullCanvas canvas;
    print("render", measure(frames, &canvas));
    std::vector<Node*> stack{d.runningScene()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->stopAllActions();
        if (auto* a = dynamic_cast<Armature*>(n)) a->stopMovement();
        for (Node* c : n->children()) stack.push_back(c);
    }
    for (int i = 0; i < 10; ++i) d.frame(1.0 / 60);
    print("idle", measure(frames, nullptr));
    std::printf("draw_calls_per_frame %.1f\n", double(canvas.calls) / double(frames));
    return 0;
}
