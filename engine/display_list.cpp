/*
 * Turns one frame's canvas calls into a list of hashed commands and compares two such lists to
 * find what needs redrawing. A draw call takes a slot through next, fills in what its kind needs
 * and ends with seal, which fixes the hash; the clip in force is stamped on by next. FrameDiff
 * looks commands up by hash, confirms a match with same, and reports what left, came or lost its
 * place. A reported command can be drawn elsewhere with replay.
 */
#include "engine/display_list.h"

#include <algorithm>
#include <bit>

namespace eng {

namespace {

// Folds v into h so that order counts. Different hashes settle that two commands differ; equal
// ones still need the field comparison in same.
void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
void mix(std::size_t& h, float f) {
    // The bit pattern is hashed, so 0.0 and -0.0 differ here although they compare equal; that
    // costs a needless redraw, not a missed one.
    mix(h, std::size_t(std::bit_cast<uint32_t>(f)));
}
void mix(std::size_t& h, const std::string& s) {
    mix(h, std::hash<std::string>{}(s));
}
void mix(std::size_t& h, Color3 c) {
    mix(h, std::size_t(c.r) << 16 | std::size_t(c.g) << 8 | c.b);
}
void mix(std::size_t& h, const Rect& r) {
    mix(h, r.x);
    mix(h, r.y);
    mix(h, r.width);
    mix(h, r.height);
}

bool sameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.font == b.font;
}

}  // namespace

// Old commands stay as slots for next to overwrite. Resetting clip_ keeps a clip left open in one
// frame out of the following one.
void DisplayList::clear() {
    count_ = 0;
    clips_.clear();
    clip_ = -1;
}

// A reused slot still holds the picture, source, text and style of an earlier frame, so the caller
// must set what its kind reads. The reference is good until the following call, which may grow the
// vector and move its elements.
DrawCommand& DisplayList::next(DrawCommand::Kind kind, const Affine& world, Size size,
                               float opacity) {
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[count_++];
    c.kind = kind;
    c.world = world;
    c.size = size;
    c.opacity = opacity;
    c.clip = clip_;
    return c;
}

// Must come last, once the fields are set. It reads only what the kind uses, so leftovers in a
// reused slot don't count.
void DisplayList::seal(DrawCommand& c) {
    std::size_t h = std::size_t(c.kind);
    mix(h, c.world.a);
    mix(h, c.world.b);
    mix(h, c.world.c);
    mix(h, c.world.d);
    mix(h, c.world.tx);
    mix(h, c.world.ty);
    mix(h, c.size.width);
    mix(h, c.size.height);
    mix(h, c.opacity);
    mix(h, c.color);
    switch (c.kind) {
        case DrawCommand::Kind::PictureRegion:
            mix(h, c.source);
            [[fallthrough]];
        case DrawCommand::Kind::Picture:
            mix(h, c.picture.name);
            mix(h, std::size_t(c.picture.fromSheet));
            break;
        case DrawCommand::Kind::Text:
            mix(h, c.text);
            mix(h, c.style.font);
            mix(h, c.style.size);
            mix(h, std::size_t(c.style.hAlign) << 4 | std::size_t(c.style.vAlign));
            break;
        case DrawCommand::Kind::Fill:
            break;
    }
    // The chain's hash is mixed in, not its index, because the same clip may sit at another index
    // in the other frame.
    if (c.clip >= 0) mix(h, clips_[std::size_t(c.clip)].hash);
    c.hash = h;
}

// Only what the backend would draw is recorded: nothing at opacity 0 or below.
void DisplayList::drawPicture(const Picture& pic, const Affine& world, Size size, float opacity,
                              Color3 tint) {
    if (pic.empty() || opacity <= 0) return;
    DrawCommand& c = next(DrawCommand::Kind::Picture, world, size, opacity);
    c.picture = pic;
    c.color = tint;
    seal(c);
}

void DisplayList::drawPictureRegion(const Picture& pic, Rect src, const Affine& world, Size size,
                                    float opacity) {
    if (pic.empty() || opacity <= 0) return;
    DrawCommand& c = next(DrawCommand::Kind::PictureRegion, world, size, opacity);
    c.picture = pic;
    c.source = src;
    // Regions take no tint, but seal and same read the colour for every kind; one left in the slot
    // would make equal regions look different.
    c.color = {};
    seal(c);
}

void DisplayList::fillRect(const Affine& world, Size size, Color3 color, float opacity) {
    if (opacity <= 0) return;
    DrawCommand& c = next(DrawCommand::Kind::Fill, world, size, opacity);
    c.color = color;
    seal(c);
}

void DisplayList::drawText(const std::string& utf8, const TextStyle& style, const Affine& world,
                           Size box, float opacity) {
    if (utf8.empty() || opacity <= 0 || style.size <= 0) return;
    DrawCommand& c = next(DrawCommand::Kind::Text, world, box, opacity);
    c.text = utf8;
    c.style = style;
    c.color = style.color;
    seal(c);
}

// Entries stay until clear, since commands refer to them by index. Push A, push B, pop, push C
// gives indices 0, 1 and 2, with 0 as the parent of both B and C.
void DisplayList::pushClip(const Rect& world) {
    std::size_t h = clip_ >= 0 ? clips_[std::size_t(clip_)].hash : 0x51;
    mix(h, world);
    clips_.push_back({clip_, world, h});
    clip_ = int(clips_.size()) - 1;
}

void DisplayList::popClip() {
    if (clip_ >= 0) clip_ = clips_[std::size_t(clip_)].parent;
}

// Walks both chains outwards in step. They must also end together: one clip against two nested
// ones gives false.
bool DisplayList::sameClip(int a, const DisplayList& other, int b) const {
    while (a >= 0 && b >= 0) {
        const Clip &ca = clips_[std::size_t(a)], &cb = other.clips_[std::size_t(b)];
        if (ca.hash != cb.hash || !(ca.rect == cb.rect)) return false;
        a = ca.parent;
        b = cb.parent;
    }
    return a < 0 && b < 0;
}

bool DisplayList::same(std::size_t i, const DisplayList& other, std::size_t j) const {
    const DrawCommand &a = commands_[i], &b = other.commands_[j];
    if (a.hash != b.hash || a.kind != b.kind || !sameAffine(a.world, b.world) ||
        !(a.size == b.size) || a.opacity != b.opacity || !(a.color == b.color))
        return false;
    switch (a.kind) {
        case DrawCommand::Kind::PictureRegion:
            if (!(a.source == b.source)) return false;
            [[fallthrough]];
        case DrawCommand::Kind::Picture:
            if (!(a.picture == b.picture)) return false;
            break;
        case DrawCommand::Kind::Text:
            if (a.text != b.text || !sameStyle(a.style, b.style)) return false;
            break;
        case DrawCommand::Kind::Fill:
            break;
    }
    return sameClip(a.clip, other, b.clip);
}

void DisplayList::replay(std::size_t i, Canvas& canvas) const {
    const DrawCommand& c = commands_[i];
    // The clip chain is pushed outermost first, as the tree pushed it.
    int depth = 0;
    // Recursion reaches the parent before pushing, so for B inside A the canvas gets A, then B.
    // depth counts the pushes so that as many pops can follow.
    auto push = [&](auto& self, int k) -> void {
        if (k < 0) return;
        self(self, clips_[std::size_t(k)].parent);
        canvas.pushClip(clips_[std::size_t(k)].rect);
        ++depth;
    };
    push(push, c.clip);
    switch (c.kind) {
        case DrawCommand::Kind::Picture:
            canvas.drawPicture(c.picture, c.world, c.size, c.opacity, c.color);
            break;
        case DrawCommand::Kind::PictureRegion:
            canvas.drawPictureRegion(c.picture, c.source, c.world, c.size, c.opacity);
            break;
        case DrawCommand::Kind::Fill:
            canvas.fillRect(c.world, c.size, c.color, c.opacity);
            break;
        case DrawCommand::Kind::Text:
            canvas.drawText(c.text, c.style, c.world, c.size, c.opacity);
            break;
    }
    while (depth-- > 0) canvas.popClip();
}

void FrameDiff::run(const DisplayList& before, const DisplayList& after, const Damaged& damaged) {
    const std::size_t n = before.size(), m = after.size();
    // Most frames change little: the same head and tail are skipped without a look-up.
    std::size_t head = 0;
    while (head < n && head < m && before.same(head, after, head)) ++head;
    std::size_t tail = 0;
    // The bounds keep the tail off what the head has taken: with A before and A, A after, head is
    // 1 and tail stays 0, so the second A is still reported.
    while (tail < n - head && tail < m - head && before.same(n - 1 - tail, after, m - 1 - tail))
        ++tail;
    const std::size_t endBefore = n - tail, endAfter = m - tail;
    if (head == endBefore && head == endAfter) return;

    byHash_.clear();
    for (std::size_t i = head; i < endBefore; ++i) byHash_.emplace_back(before[i].hash, i);
    // Equal hashes end up in drawing order, so duplicates are matched from the earliest on.
    std::sort(byHash_.begin(), byHash_.end());
    used_.assign(endBefore - head, 0);
    // A command found in both frames keeps its pixels only if it also keeps its place in the
    // order: those whose old places rise along the new order do; the others are redrawn.
    std::size_t highest = 0;
    bool any = false;
    for (std::size_t j = head; j < endAfter; ++j) {
        const std::size_t h = after[j].hash;
        auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(h, head));
        std::size_t found = endBefore;
        for (; it != byHash_.end() && it->first == h; ++it) {
            // An old command is matched once at most: with two equal cards before and one after,
            // the second stays unused and is reported as gone.
            if (used_[it->second - head] || !before.same(it->second, after, j)) continue;
            found = it->second;
            break;
        }
        if (found == endBefore) {
            damaged(after, j);
            continue;
        }
        used_[found - head] = 1;
        // With A, B before and B, A after, B is found at 1 and kept; A is found at 0, below 1, and
        // is redrawn. Its area is the same in both lists, so one report is enough.
        if (any && found < highest) {
            damaged(after, j);
        } else {
            highest = found;
            any = true;
        }
    }
    for (std::size_t i = head; i < endBefore; ++i)
        if (!used_[i - head]) damaged(before, i);
}

}  // namespace eng
