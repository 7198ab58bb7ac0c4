/*
 * Draws the scene into a surface in memory with SDL's software renderer, for reading, comparing or
 * saving its pixels. render() and update() draw through the compositor and mark the copy in
 * pixels_ stale. The reading methods call readBack(), which refreshes that copy once per drawing,
 * however many pixels are then asked for. When construction fails early, canvas_ stays null, and
 * callers of readBack() test it first.
 */
#include "engine/sdl/offscreen.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/director.h"

namespace eng::sdl {

namespace {

// An RGB PNG of 0x..RRGGBB pixels, compressed fast: a screenshot is written once and looked at,
// and the default level costs several times longer for a file a fifth smaller.
bool writePng(const std::string& path, const uint32_t* pixels, int w, int h, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // With no handlers given, libpng reports an error by jumping to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp, so that a jump back does not skip its destructor.
    std::vector<png_byte> row(std::size_t(w) * 3);
    bool ok = png && info;
    // Zero on the direct call; after a libpng error control returns here with another value and
    // takes the else branch, which also serves failed creation.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        // Stores each byte as its difference from the same channel of the pixel to the left, which
        // is cheap and suits flat areas.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            const uint32_t* p = pixels + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                // 0xFF102030 becomes the bytes 10, 20, 30 in hex; the casts cut off the higher
                // bits.
                row[std::size_t(x) * 3] = png_byte(p[x] >> 16);
                row[std::size_t(x) * 3 + 1] = png_byte(p[x] >> 8);
                row[std::size_t(x) * 3 + 2] = png_byte(p[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
        why = "the PNG writer failed";
    }
    // Reached on success and failure alike; null pointers are accepted.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered data, so a full disk may show only here. An earlier reason in why
    // is kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    return ok;
}

}  // namespace

Offscreen::Offscreen(int w, int h, Fonts& fonts) {
    if (w <= 0 || h <= 0) return;
    // This format makes each pixel one 0xAARRGGBB integer, as the masks and shifts in this code
    // expect.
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
    // The compositor holds a reference to the canvas, so it goes first; the renderer draws into
    // the surface, so the surface goes last.
    compositor_.reset();
    canvas_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render() {
    if (!canvas_) return;
    // Forces a full redraw, where update() alone draws just the changes.
    compositor_->invalidate();
    update();
}

// Returns the number of rectangles redrawn, 0 when nothing visible changed. The view is fitted
// anew each time, so a changed design size takes effect.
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
    // The pitch of four bytes per pixel packs the rows without gaps, so pixel (x, y) is at y * w +
    // x.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.get(),
                         surface_->w * 4);
}

uint32_t Offscreen::pixel(int x, int y) const {
    // Outside the picture the result is 0, the same as a black pixel.
    if (!canvas_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    readBack();
    return pixels_[std::size_t(y) * std::size_t(surface_->w) + std::size_t(x)] & 0xFFFFFF;
}

// Compares the frames last drawn, without drawing; alpha is ignored. Two objects that both lack a
// canvas do not count as same.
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

// Returns an empty string when the colours all match, otherwise a description of the difference or
// of why none could be made.
std::string Offscreen::firstDifference(SDL_Surface* surface) const {
    if (!canvas_ || !surface) return "nothing to compare";
    if (surface->w != surface_->w || surface->h != surface_->h)
        return "sizes differ: " + std::to_string(surface->w) + "x" + std::to_string(surface->h);
    // A converted copy, freed below; the caller's surface keeps its format.
    SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!same) return std::string("cannot read the surface: ") + SDL_GetError();
    readBack();
    // The first pixel that differs, and the box around all that do.
    long count = 0;
    // The box starts inside out, so the first difference sets all four sides. Differences at (5,2)
    // and (3,7) report pixel (5,2) and the box (3,2)-(5,7), ends included.
    int fx = 0, fy = 0, x0 = same->w, y0 = same->h, x1 = -1, y1 = -1;
    uint32_t shown = 0, full = 0;
    SDL_LockSurface(same);
    for (int y = 0; y < same->h; ++y) {
        // The pitch counts bytes and may exceed four per pixel, so rows are stepped through a char
        // pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(same->pixels) +
                                                            std::ptrdiff_t(y) * same->pitch);
        const uint32_t* mine = pixels_.get() + std::size_t(y) * std::size_t(surface_->w);
        for (int x = 0; x < same->w; ++x) {
            if ((row[x] & 0xFFFFFF) == (mine[x] & 0xFFFFFF)) continue;
            if (count++ == 0) {
                fx = x;
                fy = y;
                shown = row[x] & 0xFFFFFF;
                full = mine[x] & 0xFFFFFF;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    std::string found;
    if (count > 0) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "pixel (%d,%d): %06x shown, %06x in full; %ld pixels in (%d,%d)-(%d,%d)", fx,
                      fy, shown, full, count, x0, y0, x1, y1);
        found = buf;
    }
    SDL_UnlockSurface(same);
    SDL_FreeSurface(same);
    return found;
}

// Saves the frame last drawn and does not draw one itself; a failure is logged with its reason.
bool Offscreen::savePng(const std::string& path) const {
    if (!canvas_) return false;
    readBack();
    std::string why;
    const bool saved = writePng(path, pixels_.get(), surface_->w, surface_->h, why);
    if (!saved) logLine("sdl", "cannot write " + path + ": " + why);
    return saved;
}

}  // namespace eng::sdl
