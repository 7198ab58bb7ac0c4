/*
 * Draws pictures, text and plain rectangles with an SDL_Renderer. A frame goes begin(), then draw
 * calls with pushClip() and popClip() in pairs, then end(); begin() stores the view that the later
 * calls use to turn design space into window pixels. The draw calls meet in quad(), which sends
 * two triangles. Pictures pass through find(), load() and keep(), which cache textures by file
 * name; large ones may be decoded on a worker and are turned into textures later by load() or
 * finishDecodes(). bounds() works out which window pixels a display-list command can touch.
 */
#include "engine/sdl/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/pictures.h"

namespace eng::sdl {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5, so 128.
Uint8 alphaOf(float opacity) {
    return static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

// The result never has a negative size, which quad() and bounds() rely on. Rectangles that only
// touch are empty: x 0 to 10 against 10 to 15 gives width 0.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A design-space rectangle in whole window pixels.
SDL_Rect windowRect(const View& view, const Rect& r) {
    // Design space has y up and the window y down, so the top left corner is at maxY. Edges are
    // rounded, not the width, so neighbours sharing an edge leave no gap: 10.4 to 20.6 becomes 10
    // to 21.
    Vec2 tl = view.toWindow({r.x, r.maxY()}), br = view.toWindow({r.maxX(), r.y});
    int x0 = int(std::lround(tl.x)), y0 = int(std::lround(tl.y));
    return {x0, y0, std::max(0, int(std::lround(br.x)) - x0),
            std::max(0, int(std::lround(br.y)) - y0)};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), text_(renderer, fonts) {}

SdlCanvas::~SdlCanvas() {
    dropTextures();
}

// Forgets every texture, missing ones included, so each picture is looked up again when next
// drawn.
void SdlCanvas::dropTextures() {
    for (auto& [file, d] : decoding_) {
        // Waits for the worker to finish. Its surface will never become a texture, so it is freed
        // here.
        Decoded done = d.get();
        if (done.surface) SDL_FreeSurface(done.surface);
    }
    decoding_.clear();
    for (auto& [name, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    // Holds pointers into textures_, so the two must be emptied together.
    sheets_.clear();
    text_.clear();
}

void SdlCanvas::begin(const View& view, const SDL_Rect* region) {
    view_ = view;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    clips_.clear();
    // The bottom of the clip stack is the design area, so nothing is drawn in the bars around it.
    clips_.push_back(windowRect(view, Rect(0, 0, view.designW, view.designH)));
    if (region) {
        // A clear ignores the clip: the region is painted black instead.
        SDL_RenderSetClipRect(renderer_, region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, region);
        // Drawing stays inside the region too; pixels outside it are left as they were.
        clips_.back() = intersect(clips_.back(), *region);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyClip();
}

void SdlCanvas::end() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlCanvas::pushClip(const Rect& world) {
    SDL_Rect r = windowRect(view_, world);
    // A nested clip can only shrink its parent, never reach outside it.
    if (!clips_.empty()) r = intersect(r, clips_.back());
    clips_.push_back(r);
    applyClip();
}

void SdlCanvas::popClip() {
    // The design area itself is never popped.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

namespace {
// Pictures this large (the card sheet) are decoded on a worker thread in a window: the decode
// alone takes longer than a frame, and the first frame should not wait for it.
constexpr long long kBackgroundPixels = 2'000'000;
}  // namespace

// May run on a worker, so it touches no canvas state. The error text is copied here because SDL
// keeps errors per thread, and the drawing thread couldn't read it later.
SdlCanvas::Decoded SdlCanvas::decode(const std::string& path) {
    Decoded d;
    d.surface = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!d.surface) d.error = path.empty() ? "not found" : IMG_GetError();
    return d;
}

// Takes over the surface and frees it. Must run on the thread that owns the renderer, as it
// creates a texture.
const SdlCanvas::Texture* SdlCanvas::keep(const std::string& file, Decoded d) {
    Texture t;
    if (d.surface) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, d.surface);
        t.w = d.surface->w;
        t.h = d.surface->h;
        SDL_FreeSurface(d.surface);
    }
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    } else {
        // Logged once: the missing picture stays remembered as missing.
        logLine("sdl", "cannot load picture " + file + ": " +
                           (d.surface ? std::string(SDL_GetError()) : d.error));
    }
    auto [pos, added] = textures_.emplace(file, t);
    return pos->second.texture ? &pos->second : nullptr;
}

// Returns null both for a missing picture and for one still being decoded; pending() tells them
// apart.
const SdlCanvas::Texture* SdlCanvas::load(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    if (auto d = decoding_.find(file); d != decoding_.end()) {
        // A zero wait only asks whether the result is there, so drawing never blocks on a decode.
        if (d->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;  // still decoding: drawn once it is in
        Decoded done = d->second.get();
        decoding_.erase(d);
        return keep(file, done);
    }
    std::string path = Files::shared().fullPath(file);
    int w = 0, h = 0;
    // The product is taken in 64 bits so that large sizes can't overflow. 2000 x 1000 is just
    // enough for the worker, 1999 x 1000 is decoded at once. An empty path goes on to decode(),
    // which reports it as not found.
    if (background_ && !path.empty() && Pictures::pngSize(path, w, h) &&
        static_cast<long long>(w) * h >= kBackgroundPixels) {
        // The async policy matters: a deferred task would never report ready to the zero waits,
        // and the picture would never appear.
        decoding_.emplace(file, std::async(std::launch::async, &SdlCanvas::decode, path));
        return nullptr;
    }
    return keep(file, decode(path));
}

bool SdlCanvas::pending(const std::string& file) const {
    return decoding_.count(file) != 0;
}

// Returns true if any decode ended, failed ones included, so the caller can tell that a new draw
// may look different.
bool SdlCanvas::finishDecodes() {
    bool arrived = false;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // The name is copied before the erase destroys its entry; erase() also gives the next
        // valid iterator.
        std::string file = it->first;
        Decoded done = it->second.get();
        it = decoding_.erase(it);
        keep(file, done);
        arrived = true;
    }
    return arrived;
}

// Sets `area` to the picture's pixels within the texture, and only when the result isn't null. A
// sheet picture with no known frame falls through and is loaded as a file of its own.
const SdlCanvas::Texture* SdlCanvas::find(const Picture& pic, SDL_Rect& area) {
    if (pic.fromSheet) {
        if (const SheetFrame* f = Pictures::shared().frame(pic.name)) {
            // Looked up by the sheet's name: no file name is built per drawn frame.
            auto it = sheets_.find(f->sheet);
            if (it == sheets_.end()) {
                const std::string file = f->sheet + ".png";
                const Texture* loaded = load(file);
                // Storing null here would hide the sheet for good, even after its decode ends.
                if (!loaded && pending(file)) return nullptr;  // not remembered as missing
                it = sheets_.emplace(f->sheet, loaded).first;
            }
            const Texture* t = it->second;
            if (!t) return nullptr;
            area = {int(std::lround(f->rect.x)), int(std::lround(f->rect.y)),
                    int(std::lround(f->rect.width)), int(std::lround(f->rect.height))};
            return t;
        }
    }
    const Texture* t = load(pic.name);
    if (t) area = {0, 0, t->w, t->h};
    return t;
}

void SdlCanvas::quad(SDL_Texture* tex, int texW, int texH, SDL_Rect src, const Affine& world,
                     Rect local, SDL_Color color) {
    // An empty clip lets nothing show, so no geometry is sent.
    if (clips_.size() > 0 && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex && texW > 0 && texH > 0) {
        // Pixels become fractions of the texture: x 100 and width 50 in a texture 200 wide give
        // 0.5 to 0.75.
        u0 = float(src.x) / float(texW);
        v0 = float(src.y) / float(texH);
        u1 = float(src.x + src.w) / float(texW);
        v1 = float(src.y + src.h) / float(texH);
    }
    // Node space has y up: the picture's top row is at local y + h.
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height}};
    // In the same order as the corners, with v swapped: the lower corners take v1, the picture's
    // bottom row.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = view_.toWindow(world.apply(corners[i]));
        v[i].position = {p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = uv[i];
    }
    // Two triangles sharing the diagonal between corners 1 and 2.
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

void SdlCanvas::drawPicture(const Picture& pic, const Affine& world, Size size, float opacity,
                            Color3 tint) {
    if (pic.empty() || opacity <= 0) return;
    SDL_Rect area;
    const Texture* t = find(pic, area);
    if (!t) return;
    quad(t->texture, t->w, t->h, area, world, Rect(0, 0, size.width, size.height),
         SDL_Color{tint.r, tint.g, tint.b, alphaOf(opacity)});
}

void SdlCanvas::drawPictureRegion(const Picture& pic, Rect src, const Affine& world, Size size,
                                  float opacity) {
    if (pic.empty() || opacity <= 0) return;
    SDL_Rect area;
    const Texture* t = find(pic, area);
    if (!t) return;
    // src is inside the picture: clamp it to the picture's own rectangle.
    int x0 = std::clamp(int(std::lround(src.x)), 0, area.w);
    int y0 = std::clamp(int(std::lround(src.y)), 0, area.h);
    int x1 = std::clamp(int(std::lround(src.maxX())), 0, area.w);
    int y1 = std::clamp(int(std::lround(src.maxY())), 0, area.h);
    // Nothing of src lies within the picture. A part that does is stretched over the full size: in
    // a picture 100 wide, src from 90 to 110 is cut to 90 to 100.
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect part{area.x + x0, area.y + y0, x1 - x0, y1 - y0};
    quad(t->texture, t->w, t->h, part, world, Rect(0, 0, size.width, size.height),
         SDL_Color{255, 255, 255, alphaOf(opacity)});
}

void SdlCanvas::fillRect(const Affine& world, Size size, Color3 color, float opacity) {
    if (opacity <= 0) return;
    quad(nullptr, 0, 0, {}, world, Rect(0, 0, size.width, size.height),
         SDL_Color{color.r, color.g, color.b, alphaOf(opacity)});
}

// Shared by drawText() and bounds(), so the measured place is the drawn one. Returns false when
// there is nothing to draw; the scale check also guards the division below.
bool SdlCanvas::placeText(const std::string& utf8, const TextStyle& style, Size box,
                          TextCache::Entry& e, Rect& local) {
    if (utf8.empty() || style.size <= 0 || view_.scale <= 0) return false;
    // Rendered at the window's pixel size so it stays sharp in a large window.
    int px = std::max(1, int(std::lround(style.size * view_.scale)));
    e = text_.get(utf8, style.font, px, style.hAlign);
    if (!e.texture) return false;
    // One rendered pixel per window pixel: at 1:1 the text is the measured size, unscaled.
    float k = 1.0f / view_.scale;
    float w = float(e.w) * k, h = float(e.h) * k;
    // Text wider than its box spills over: centred, 60 in a box of 50 starts at -5.
    float x = style.hAlign == HAlign::Left     ? 0
              : style.hAlign == HAlign::Center ? (box.width - w) / 2
                                               : box.width - w;
    float y = style.vAlign == VAlign::Top      ? box.height - h
              : style.vAlign == VAlign::Center ? (box.height - h) / 2
                                               : 0;
    local = Rect(x, y, w, h);
    return true;
}

void SdlCanvas::drawText(const std::string& utf8, const TextStyle& style, const Affine& world,
                         Size box, float opacity) {
    if (opacity <= 0) return;
    TextCache::Entry e;
    Rect local;
    if (!placeText(utf8, style, box, e, local)) return;
    quad(e.texture, e.w, e.h, {0, 0, e.w, e.h}, world, local,
         SDL_Color{style.color.r, style.color.g, style.color.b, alphaOf(opacity)});
}

SDL_Rect SdlCanvas::bounds(const View& view, const DisplayList& list, std::size_t i) {
    // placeText() reads the scale from view_, so it is set here too. It stays set after the call.
    view_ = view;
    const DrawCommand& c = list[i];
    Rect local(0, 0, c.size.width, c.size.height);
    if (c.kind == DrawCommand::Kind::Text) {
        TextCache::Entry e;
        if (!placeText(c.text, c.style, c.size, e, local)) return {};
    }
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.maxX(), local.y},
                             {local.x, local.maxY()},
                             {local.maxX(), local.maxY()}};
    // Starts inside out so that the first corner sets all four. Taking the extremes of the four
    // corners also covers rotated and mirrored quads.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& k : corners) {
        Vec2 p = view.toWindow(c.world.apply(k));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A pixel more on each side than the quad covers: filtering never reaches further.
    x0 = std::clamp(std::floor(x0) - 1, -1.0f, float(view.outW));
    y0 = std::clamp(std::floor(y0) - 1, -1.0f, float(view.outH));
    x1 = std::clamp(std::ceil(x1) + 1, -1.0f, float(view.outW));
    y1 = std::clamp(std::ceil(y1) + 1, -1.0f, float(view.outH));
    SDL_Rect r{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    r = intersect(r, windowRect(view, Rect(0, 0, view.designW, view.designH)));
    // Follows the clip to its parents until a negative index ends the chain. An empty intersection
    // has both sizes 0, so testing the width is enough to stop early.
    for (int k = c.clip; k >= 0 && r.w > 0; k = list.clip(k).parent)
        r = intersect(r, windowRect(view, list.clip(k).rect));
    if (r.w <= 0 || r.h <= 0) return {};
    return r;
}

}  // namespace eng::sdl
