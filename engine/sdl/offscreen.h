#pragma once
// Renders the running scene into memory with SDL's software renderer: screenshots and the
// pixel tests, no window or display needed.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/canvas.h"
#include "engine/sdl/compositor.h"

namespace eng::sdl {

class Offscreen {
  public:
    // An output of w × h pixels; the design space is letterboxed into it.
    Offscreen(int w, int h, Fonts& fonts);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();
    bool ok() const { return canvas_ != nullptr; }
    const View& view() const { return view_; }
    // Draws the director's running scene, all of it, as a window draws a whole frame.
    void render();
    // Brings the kept picture up to the running scene the way a window does, redrawing only
    // what changed since the last update or render; returns the number of rectangles redrawn.
    std::size_t update();
    // 0xRRGGBB of an output pixel (after render), 0 outside.
    uint32_t pixel(int x, int y) const;
    // Whether the two outputs hold the same pixels.
    bool samePixels(const Offscreen& other) const;
    // Where surface (of the same size, any format) first differs from the output: "" when
    // nowhere.
    std::string firstDifference(SDL_Surface* surface) const;
    bool savePng(const std::string& path) const;

  private:
    void readBack() const;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<Compositor> compositor_;
    View view_;
    std::unique_ptr<uint32_t[]> pixels_;
    mutable bool stale_ = false;  // drawn since the pixels were read
};

}  // namespace eng::sdl
