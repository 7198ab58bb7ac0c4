#pragma once
// TrueType text through SDL_ttf: open fonts by (file, pixel size), real text sizes for labels,
// and text blocks rendered white (tinted when drawn) for the canvas.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/canvas.h"

namespace eng::sdl {

// Lines of text as one picture: widest line by lines × line skip, each line aligned.
struct TextBlock {
    SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller
    int lineSkip = 0;
};

class Fonts {
  public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();
    // style.font through the file search (NanumGothic when empty or missing); null if none.
    TTF_Font* get(const std::string& file, int pixelSize);
    // Size in design units of the text at the style's own size.
    bool measure(const std::string& utf8, const TextStyle& style, Size& out);
    TextBlock render(const std::string& utf8, const std::string& file, int pixelSize, HAlign align);
    void clear();

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::string> paths_;  // font name → full path ("" = none)
    std::string resolve(const std::string& file);
};

// Label sizes from the real font metrics.
class TtfMeasurer : public TextMeasurer {
  public:
    explicit TtfMeasurer(Fonts& fonts) : fonts_(fonts) {}
    Size measure(const std::string& utf8, const TextStyle& style) override;

  private:
    Fonts& fonts_;
};

// Rendered text textures, the least recently drawn dropped first. A hit builds no string.
class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    TextCache(SDL_Renderer* r, Fonts& fonts, std::size_t capacity = 160)
        : renderer_(r), fonts_(fonts), capacity_(capacity) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache() { clear(); }
    // Null texture when the text cannot be rendered.
    Entry get(const std::string& utf8, const std::string& font, int pixelSize, HAlign align);
    void clear();
    std::size_t size() const { return items_.size(); }

  private:
    struct Item {
        std::size_t hash;
        std::string text, font;
        int pixelSize;
        HAlign align;
        Entry entry;
    };
    void drop(std::list<Item>::iterator it);
    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::size_t capacity_;
    std::list<Item> items_;  // most recent first
    std::unordered_map<std::size_t, std::list<Item>::iterator> index_;
};

// Splits at line feeds (a trailing one gives an empty last line).
void splitLines(const std::string& s, std::vector<std::string>& out);

}  // namespace eng::sdl
