#pragma once
// The Canvas over an SDL_Renderer: pictures as textured quads under the node's full transform,
// text through SDL_ttf, clip rectangles in window pixels, all inside the letterboxed view.
#include <SDL.h>

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/display_list.h"
#include "engine/sdl/text.h"
#include "engine/sdl/view.h"

namespace eng::sdl {

class SdlCanvas : public Canvas {
  public:
    SdlCanvas(SDL_Renderer* renderer, Fonts& fonts);
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;
    ~SdlCanvas() override;

    // Clears the whole output to black and limits drawing to the view's design area; with a
    // region, only that part of the output (window pixels) is cleared and drawn.
    void begin(const View& view, const SDL_Rect* region = nullptr);
    void end();
    const View& view() const { return view_; }
    // Drops every texture (after the renderer lost them, and at shutdown).
    void dropTextures();
    // With it on (the window), very large pictures are decoded on worker threads and left out
    // of the frames drawn before they are in; off (screenshots, tests), every picture is
    // decoded when first drawn.
    void setDecodeInBackground(bool on) { background_ = on; }
    // Makes textures of the pictures decoded since the last call; true when there were any
    // (frames drawn without them must be drawn again).
    bool finishDecodes();

    // The window pixels command i of list may touch (inside its clips), as drawn in view;
    // empty when it touches none.
    SDL_Rect bounds(const View& view, const DisplayList& list, std::size_t i);

    void drawPicture(const Picture& pic, const Affine& world, Size size, float opacity,
                     Color3 tint) override;
    void drawPictureRegion(const Picture& pic, Rect src, const Affine& world, Size size,
                           float opacity) override;
    void fillRect(const Affine& world, Size size, Color3 color, float opacity) override;
    void drawText(const std::string& utf8, const TextStyle& style, const Affine& world, Size box,
                  float opacity) override;
    void pushClip(const Rect& world) override;
    void popClip() override;

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // The texture of a picture and the picture's rectangle in it (null when missing).
    const Texture* find(const Picture& pic, SDL_Rect& area);
    const Texture* load(const std::string& file);
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    static Decoded decode(const std::string& path);
    const Texture* keep(const std::string& file, Decoded d);
    bool pending(const std::string& file) const;
    // Quad (x, y, w, h) of node space under world, textured with the texel rectangle src.
    void quad(SDL_Texture* tex, int texW, int texH, SDL_Rect src, const Affine& world, Rect local,
              SDL_Color color);
    void applyClip();
    // The texture of a text and where it lies in its box's space (false: nothing to draw).
    bool placeText(const std::string& utf8, const TextStyle& style, Size box, TextCache::Entry& e,
                   Rect& local);

    SDL_Renderer* renderer_;
    View view_;
    std::unordered_map<std::string, Texture> textures_;       // by file name; missing ones too
    std::unordered_map<std::string, const Texture*> sheets_;  // sheet name → its texture
    std::unordered_map<std::string, std::future<Decoded>> decoding_;  // by file name
    bool background_ = false;
    TextCache text_;
    std::vector<SDL_Rect> clips_;  // window pixels; the first is the design area
};

}  // namespace eng::sdl
