#pragma once
// What one frame draws, kept as a list of drawing commands so that two frames can be compared:
// a window redraws only where the lists differ, and nothing when they are the same. Whatever
// changes what is seen (a node's picture, text, opacity, transform, order, an action or an
// armature moving it, another scene) changes the list; nothing else does. Headless runs never
// record one, so the node tree itself carries no change tracking.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"

namespace eng {

struct DrawCommand {
    enum class Kind : uint8_t { Picture, PictureRegion, Fill, Text };
    Kind kind = Kind::Picture;
    Picture picture;
    Rect source;  // PictureRegion
    Affine world;
    Size size;  // the quad, or the text's box
    float opacity = 1;
    Color3 color;  // tint, fill or text colour
    std::string text;
    TextStyle style;
    int clip = -1;  // the clip in force (an index into the list's clips), -1 none
    std::size_t hash = 0;
};

class DisplayList : public Canvas {
  public:
    struct Clip {
        int parent;  // the clip it was pushed inside, -1 none
        Rect rect;
        std::size_t hash;  // of the whole chain
    };

    // Empties the list for the next frame; buffers are kept.
    void clear();
    std::size_t size() const { return count_; }
    const DrawCommand& operator[](std::size_t i) const { return commands_[i]; }
    const Clip& clip(int i) const { return clips_[std::size_t(i)]; }
    // Whether command i of this list draws exactly what command j of other does.
    bool same(std::size_t i, const DisplayList& other, std::size_t j) const;
    // Draws command i (inside its clips) onto c.
    void replay(std::size_t i, Canvas& c) const;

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
    DrawCommand& next(DrawCommand::Kind kind, const Affine& world, Size size, float opacity);
    void seal(DrawCommand& c);
    bool sameClip(int a, const DisplayList& other, int b) const;

    std::vector<DrawCommand> commands_;  // the first count_ are this frame's
    std::size_t count_ = 0;
    std::vector<Clip> clips_;
    int clip_ = -1;
};

// Finds what must be redrawn to turn the picture before into the picture after: calls
// damaged(list, i) for each command of either list whose area changed (a command that left,
// came, or moved in the drawing order). No call when the two frames look the same. A pixel
// outside every damaged command's area is covered by the same commands in the same order in
// both frames.
class FrameDiff {
  public:
    using Damaged = std::function<void(const DisplayList&, std::size_t)>;
    void run(const DisplayList& before, const DisplayList& after, const Damaged& damaged);

  private:
    std::vector<std::pair<std::size_t, std::size_t>> byHash_;  // before's middle: hash, index
    std::vector<char> used_;
};

}  // namespace eng
