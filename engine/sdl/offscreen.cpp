#include "engine/sdl/offscreen.h"

#include <SDL_image.h>

#include "engine/director.h"

namespace eng::sdl {

Offscreen::Offscreen(int w, int h, Fonts& fonts) {
    if (w <= 0 || h <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        logLine("sdl", std::string("no software renderer: ") + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, fonts);
    compositor_ = std::make_unique<Compositor>(*canvas_, kSoftwareTile);
    pixels_ = std::make_unique<uint32_t[]>(std::size_t(w) * std::size_t(h));
    view_ = View::fit(w, h, Director::shared().designSize());
}

Offscreen::~Offscreen() {
    compositor_.reset();
    canvas_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render() {
    if (!canvas_) return;
    compositor_->invalidate();
    update();
}

std::size_t Offscreen::update() {
    if (!canvas_) return 0;
    view_ = View::fit(surface_->w, surface_->h, Director::shared().designSize());
    std::size_t n = compositor_->update(view_).size();
    stale_ = true;
    return n;
}

void Offscreen::readBack() const {
    if (!stale_) return;
    stale_ = false;
    SDL_RenderPresent(renderer_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.get(),
                         surface_->w * 4);
}

uint32_t Offscreen::pixel(int x, int y) const {
    if (!canvas_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    readBack();
    return pixels_[std::size_t(y) * std::size_t(surface_->w) + std::size_t(x)] & 0xFFFFFF;
}

bool Offscreen::samePixels(const Offscreen& other) const {
    if (!canvas_ || !other.canvas_ || surface_->w != other.surface_->w ||
        surface_->h != other.surface_->h)
        return false;
    readBack();
    other.readBack();
    const std::size_t n = std::size_t(surface_->w) * std::size_t(surface_->h);
    for (std::size_t i = 0; i < n; ++i)
        if ((pixels_[i] & 0xFFFFFF) != (other.pixels_[i] & 0xFFFFFF)) return false;
    return true;
}

bool Offscreen::savePng(const std::string& path) const {
    if (!canvas_) return false;
    readBack();
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels_.get(), surface_->w, surface_->h, 32, surface_->w * 4, SDL_PIXELFORMAT_RGB888);
    if (!rgb) return false;
    bool saved = IMG_SavePNG(rgb, path.c_str()) == 0;
    if (!saved) logLine("sdl", "cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(rgb);
    return saved;
}

}  // namespace eng::sdl
