/*
 * Turns SDL events into touches, hovers and keys queued on the shared Director. The flag down_
 * links the calls: a left press inside the view sets it, and moves, ends and cancels are queued
 * only while it is set. So each of those follows a queued begin.
 */
#include "engine/sdl/input.h"

#include "engine/director.h"

namespace eng::sdl {

void Input::handle(const SDL_Event& e, const View& view, float sx, float sy) {
    Director& d = Director::shared();
    // Scales to output pixels before the view is asked: with sx 2, x 100 becomes 200.
    auto at = [&](int x, int y) { return Vec2(float(x) * sx, float(y) * sy); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT || down_) return;
            Vec2 w = at(e.button.x, e.button.y);
            if (!view.inside(w)) return;  // on a black bar
            down_ = true;
            d.queueTouchBegan(view.toDesign(w));
            return;
        }
        case SDL_MOUSEMOTION:
            if (down_)
                d.queueTouchMoved(view.toDesign(at(e.motion.x, e.motion.y)));
            else if (e.motion.state == 0)
                d.queueHover(view.toDesign(at(e.motion.x, e.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !down_) return;
            // No inside test here: a touch released on a black bar must still end.
            down_ = false;
            d.queueTouchEnded(view.toDesign(at(e.button.x, e.button.y)));
            return;
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                d.queueKey(6);
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                d.queueKey(7);
            return;
        default:
            return;
    }
}

bool Input::togglesFullscreen(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_F11) return true;
    return (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0 &&
           (e.key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
}

void Input::cancel() {
    if (!down_) return;
    // Cleared first, so the button's later release queues nothing.
    down_ = false;
    Director::shared().queueTouchCancelled();
}

}  // namespace eng::sdl
