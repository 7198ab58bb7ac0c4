// An ".arm" animation: parsed, then each movement played once and looped, with its normal
// and overridden durations, through ordinary frames, a long stall and drawing.
#include "engine/armature.h"

#include <cmath>

#include "engine/director.h"
#include "engine/pictures.h"
#include "fuzzing/fuzz.h"

namespace {

// Touches every number it is handed, as a backend would.
class CheckingCanvas : public eng::Canvas {
  public:
    int pictures = 0;
    void drawPicture(const eng::Picture& pic, const eng::Affine& world, eng::Size size,
                     float opacity, eng::Color3) override {
        // An empty picture or one with no opacity must be left out before it reaches the canvas.
        FUZZ_CHECK(!pic.empty());
        // The small margin above 1 leaves room for float rounding.
        FUZZ_CHECK(opacity > 0 && opacity <= 1.0001f);
        sink = sink + world.a + world.b + world.c + world.d + world.tx + world.ty + size.width;
        ++pictures;
    }
    void drawPictureRegion(const eng::Picture&, eng::Rect, const eng::Affine&, eng::Size,
                           float) override {}
    void fillRect(const eng::Affine&, eng::Size, eng::Color3, float) override {}
    void drawText(const std::string&, const eng::TextStyle&, const eng::Affine&, eng::Size,
                  float) override {}
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    // Volatile, so the compiler must keep the reads and sums made in drawPicture.
    volatile float sink = 0;
};

}  // namespace

// Text that doesn't parse is dropped early; text that does must also load through the shared
// cache. At most six movements are played, each with three durations and two loop modes, so one
// input costs no more than 36 runs. The count of events restarts with each run, and its limit is 1
// + 3 + 8 = 12. Clean-up goes from users to data: the inner block lets go of the scene, the
// director is reset and the pool drained, and only then are the cached armatures and pictures
// cleared. This also keeps one input from affecting the next.
GOSTOP_FUZZ_TARGET {
    using namespace eng;
    eng::ArmatureData parsed;
    const std::string text = fuzzText(data, size);
    if (!ArmatureCache::parse(text, parsed)) return 0;
    FUZZ_CHECK(ArmatureCache::shared().loadFrom("fuzz", text));
    Director& director = Director::shared();
    director.reset();
    {
        Ptr<Scene> scene = Scene::create();
        director.runWithScene(scene);
        Armature* a = Armature::create("fuzz");
        scene->addChild(a);
        int events = 0;
        a->setMovementCallback([&](Armature*, MovementEvent, const std::string&) { ++events; });
        CheckingCanvas canvas;
        size_t played = 0;
        for (const auto& m : parsed.movements) {
            if (++played > 6) break;
            for (double dur : {-1.0, 1e-9, 0.5}) {
                for (int loop : {0, 1}) {
                    events = 0;
                    a->play(m.name, dur, loop);
                    for (int f = 0; f < 3; ++f) {
                        director.frame(1.0 / 60);
                        director.render(canvas);
                    }
                    director.frame(5.0);  // a stall
                    director.render(canvas);
                    // Start, then at most one completion per frame or a few missed loops.
                    FUZZ_CHECK(events <= 1 + 3 + 8);
                    FUZZ_CHECK(std::isfinite(a->movementTime()));
                }
            }
        }
        a->stopMovement();
        director.frame(1.0 / 60);
    }
    director.reset();
    drainPool();
    ArmatureCache::shared().clear();
    ArmatureCache::shared().releaseRetired();
    Pictures::shared().clear();
    return 0;
}
