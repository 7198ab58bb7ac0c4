#pragma once
// What a backend draws. The core never touches pixels; the SDL backend implements this, the
// headless backend ignores it (or a test records it).
// Opacities handed to a Canvas are fractions 0..1 (node opacity 0..255 multiplied down the tree).
#include <string>

#include "engine/geometry.h"

namespace eng {

// A picture by name: a frame of a loaded sprite sheet, or a separate file.
struct Picture {
    std::string name;
    bool fromSheet = false;
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font;  // a .ttf path relative to the resource root
    float size = 20;
    Color3 color;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Draws the picture stretched over (0,0,size) in node space under world.
    virtual void drawPicture(const Picture& pic, const Affine& world, Size size, float opacity,
                             Color3 tint) = 0;
    // Draws the part src (in picture pixels, origin top left) of a picture over (0,0,size).
    virtual void drawPictureRegion(const Picture& pic, Rect src, const Affine& world, Size size,
                                   float opacity) = 0;
    virtual void fillRect(const Affine& world, Size size, Color3 color, float opacity) = 0;
    // Multi-line text (line feeds) laid out inside (0,0,box).
    virtual void drawText(const std::string& utf8, const TextStyle& style, const Affine& world,
                          Size box, float opacity) = 0;
    // Clip rectangles nest (intersection), in design space.
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;
};

// Measures text for label sizes; the backend installs one (headless: a fixed approximation).
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
};

// Text size without font metrics, close to the Nanum fonts: 0.55 × size per narrow character,
// 1.0 × size per wide one (code points from U+1100 on: Hangul, CJK), line height 1.25 × size.
// A malformed byte counts as one narrow character.
Size approxTextSize(const std::string& utf8, const TextStyle& style);

}  // namespace eng
