#include "app/headless_session.h"

#include <string>

#include "app/app_delegate.h"
#include "app/title_scene.h"
#include "engine/director.h"
#include "scenes/main_scene.h"
#include "scenes/prolog_scene.h"

using namespace eng;

namespace {

bool showsPicture(const Node* n, const std::string& name) {
    if (!n->isVisible()) return false;
    if (auto* img = dynamic_cast<const ImageView*>(n); img && img->picture().name == name)
        return true;
    for (const Node* c : n->children())
        if (showsPicture(c, name)) return true;
    return false;
}

// The scene's own layer (the first child), named for the transcript.
std::string sceneName(Scene* s) {
    if (!s || s->children().empty()) return "";
    Node* top = s->children()[0];
    if (dynamic_cast<kelvraGo*>(top)) return "title";
    if (!top->name().empty()) return top->name();
    return "transition";
}

void tap(Vec2 p) {
    Director::shared().dispatchTouch(TouchPhase::Began, p);
    Director::shared().dispatchTouch(TouchPhase::Ended, p);
}

}  // namespace

int runHeadlessSession(AppDelegate& app, const HeadlessSession& session) {
    auto& director = Director::shared();
    if (!app.applicationDidFinishLaunching()) return 1;
    const double dt = 1.0 / 60;
    std::string last;
    bool ratingTold = false, logoTold = false;
    for (double t = 0; t < session.maxSeconds && !director.hasEnded(); t += dt) {
        director.frame(dt);
        Scene* s = director.runningScene();
        const std::string name = sceneName(s);
        if (name != last && name != "transition") {
            std::fprintf(session.out, "[%6.2f s] scene: %s\n", t, name.c_str());
            last = name;
        }
        if (name == "title") {
            if (!ratingTold && showsPicture(s, "img/rating_1.png")) {
                std::fprintf(session.out, "[%6.2f s] title: rating notice\n", t);
                ratingTold = true;
            }
            if (!logoTold && !showsPicture(s, "img/rating_1.png")) {
                std::fprintf(session.out, "[%6.2f s] title: logo animation\n", t);
                logoTold = true;
            }
            if (showsPicture(s, "touchthescreen.png")) {
                std::fprintf(session.out, "[%6.2f s] title: touch the screen -> tap\n", t);
                tap({568, 320});
            }
        } else if (name == "prologScene") {
            std::fprintf(session.out, "[%6.2f s] prologue -> tap\n", t);
            tap({568, 320});
        } else if (name == "mainScene") {
            std::fprintf(session.out, "[%6.2f s] main menu reached; matches are not playable yet\n",
                         t);
            return 0;
        }
    }
    return director.hasEnded() ? 0 : 1;
}
