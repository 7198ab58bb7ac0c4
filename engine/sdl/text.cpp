/*
 * Turns UTF-8 text into sizes, surfaces and textures through SDL_ttf. Measuring and rendering
 * split the text into lines the same way and take their font from Fonts, which keeps one open per
 * resolved path and pixel size. TextCache sits on top: it uploads rendered blocks as textures and
 * discards the least recently used. SDL_ttf has to be started before a font can be opened, and
 * fonts cleared before it quits; without a font, measuring falls back to approximate figures and
 * rendering returns a block with no surface.
 */
#include "engine/sdl/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"

namespace eng::sdl {

namespace {
const char* const kDefaultFont = "fonts/NanumGothic.ttf";

// Rounds to the nearest whole pixel, so 23.5 becomes 24; anything below 0.5, negatives included,
// becomes 1.
int pixelSizeOf(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}
}  // namespace

// The result has at least one line: "" gives one empty line, and "a\r\n\nb\n" gives "a", "", "b",
// "". A '\r' is removed only in front of a '\n'.
void splitLines(const std::string& s, std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(s.substr(start));
            return;
        }
        std::size_t end = nl;
        // The start check keeps an empty line from looking back into the line before it, or before
        // the string.
        if (end > start && s[end - 1] == '\r') --end;
        out.push_back(s.substr(start, end - start));
        start = nl + 1;
    }
}

Fonts::~Fonts() {
    clear();
}

void Fonts::clear() {
    // Once SDL_ttf has quit, the font pointers may no longer be closed, so they are just
    // forgotten.
    if (TTF_WasInit())
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    paths_.clear();
}

// The answer is remembered under the requested name, even when it is the default font or empty, so
// a search path added later has no effect on that name until clear().
std::string Fonts::resolve(const std::string& file) {
    auto it = paths_.find(file);
    if (it != paths_.end()) return it->second;
    std::string p = file.empty() ? std::string() : Files::shared().fullPath(file);
    if (p.empty()) p = Files::shared().fullPath(kDefaultFont);
    paths_.emplace(file, p);
    return p;
}

TTF_Font* Fonts::get(const std::string& file, int pixelSize) {
    if (!TTF_WasInit()) return nullptr;
    std::string path = resolve(file);
    if (path.empty()) return nullptr;
    // Keyed by resolved path, so different missing names that end at the default font share one
    // open font.
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) logLine("sdl", "cannot open font " + path + ": " + TTF_GetError());
    fonts_.emplace(key, f);  // a failure is remembered too
    return f;
}

// Empty lines count towards the height: with a line skip of 20, "a\n\nb" is 60 high and "" is 20.
bool Fonts::measure(const std::string& utf8, const TextStyle& style, Size& out) {
    TTF_Font* f = get(style.font, pixelSizeOf(style.size));
    if (!f) return false;
    std::vector<std::string> lines;
    splitLines(utf8, lines);
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    out = Size(float(widest), float(TTF_FontLineSkip(f) * int(lines.size())));
    return true;
}

// The caller owns the returned surface and must free it. It is null when no line has anything to
// draw.
TextBlock Fonts::render(const std::string& utf8, const std::string& file, int pixelSize,
                        HAlign align) {
    TextBlock block;
    TTF_Font* f = get(file, pixelSize);
    if (!f) return block;
    std::vector<std::string> lines;
    splitLines(utf8, lines);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int widest = 0;
    // All lines are rendered first because alignment needs the widest one; an empty line keeps a
    // null slot, and so its row.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        rendered[i] = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        if (rendered[i]) widest = std::max(widest, rendered[i]->w);
    }
    block.lineSkip = TTF_FontLineSkip(f);
    int height = block.lineSkip * int(lines.size());
    if (widest > 0 && height > 0) {
        block.surface =
            SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block.surface) {
            SDL_FillRect(block.surface, nullptr, 0);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SDL_Surface* s = rendered[i];
                if (!s) continue;
                // With a widest line of 100, a line of 61 starts at 0, 19 or 39.
                int x = align == HAlign::Left     ? 0
                        : align == HAlign::Center ? (widest - s->w) / 2
                                                  : widest - s->w;
                SDL_Rect dst{x, int(i) * block.lineSkip, s->w, s->h};
                // Copy, don't blend: blending onto the transparent block would darken the edges.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, block.surface, &dst);
            }
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return block;
}

Size TtfMeasurer::measure(const std::string& utf8, const TextStyle& style) {
    Size s;
    if (fonts_.measure(utf8, style, s)) return s;
    // No font file: the same rough figures as without a backend.
    return approxTextSize(utf8, style);
}

// The cache keeps ownership of the texture in the returned entry, which lasts only until that item
// is dropped. Text that yields no texture is cached as well, so it isn't rendered again on each
// call.
TextCache::Entry TextCache::get(const std::string& utf8, const std::string& font, int pixelSize,
                                HAlign align) {
    std::size_t h = std::hash<std::string>{}(utf8);
    h = h * 1000003u ^ std::hash<std::string>{}(font);
    // Multiplying by 4 leaves the two low bits for the alignment: size 24 contributes 96.
    h = h * 1000003u ^ std::size_t(pixelSize) * 4u ^ std::size_t(align);
    auto found = index_.find(h);
    if (found != index_.end()) {
        auto it = found->second;
        if (it->text == utf8 && it->font == font && it->pixelSize == pixelSize &&
            it->align == align) {
            // Moving the node to the front leaves its iterator valid, so the index needs no
            // update.
            items_.splice(items_.begin(), items_, it);
            return it->entry;
        }
        drop(it);  // another text with the same hash: the newer one takes the place
    }
    Entry e;
    TextBlock block = fonts_.render(utf8, font, pixelSize, align);
    if (block.surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, block.surface);
        e.w = block.surface->w;
        e.h = block.surface->h;
        SDL_FreeSurface(block.surface);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
    }
    items_.push_front(Item{h, utf8, font, pixelSize, align, e});
    index_[h] = items_.begin();
    while (items_.size() > capacity_) drop(std::prev(items_.end()));
    return e;
}

// The index entry goes first, as its key is read from the item being erased.
void TextCache::drop(std::list<Item>::iterator it) {
    if (it->entry.texture) SDL_DestroyTexture(it->entry.texture);
    index_.erase(it->hash);
    items_.erase(it);
}

// Must run while the renderer still exists, since destroying that frees its textures too.
void TextCache::clear() {
    for (auto& item : items_)
        if (item.entry.texture) SDL_DestroyTexture(item.entry.texture);
    items_.clear();
    index_.clear();
}

}  // namespace eng::sdl
