#pragma once
// Scenes, layers and the widgets the game builds its screens from.
#include <functional>
#include <string>

#include "engine/canvas.h"
#include "engine/node.h"

namespace eng {

class Scene : public Node {
  public:
    Scene();
    static Scene* create() { return make<Scene>(); }
};

// A full-screen container. Key input reaches every key-enabled layer of the running scene;
// a touch-enabled layer receives touches anywhere on screen after the widgets above it (it does
// not swallow unless told to).
class Layer : public Node {
  public:
    Layer();
    static Layer* create() { return make<Layer>(); }
    void setKeyEnabled(bool on);
    bool isKeyEnabled() const { return keyEnabled_; }
    // code: 6 Back/Escape, 7 Backspace; others as the backend maps them.
    virtual void onKeyReleased(int code);
    std::function<void(int code)> keyHandler;  // called by the default onKeyReleased

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool swallowsTouches() const { return swallow_; }
    // Return true from began to claim the touch (moved/ended then follow).
    std::function<bool(Vec2)> onTouchBegan;
    std::function<void(Vec2)> onTouchMoved, onTouchEnded, onTouchCancelled;
    // The pointer moved with no button down (a mouse; a phone never sends it). Every layer of
    // the running scene that sets it hears it, whatever lies above; a point off the design
    // area means the pointer left.
    std::function<void(Vec2)> onHover;

  private:
    bool keyEnabled_ = false, touchEnabled_ = false, swallow_ = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Whether a design-space point lies in n's content rectangle. An empty rectangle holds nothing,
// not even its own corner: a widget without a picture can't be touched.
bool insideContent(const Node* n, Vec2 world);

// Base of touchable widgets. A touch-enabled widget that is shown (itself and every ancestor
// visible, in the running scene) and whose rectangle (inside every clipping ancestor) holds the
// touch point takes the touch; hit-testing runs in reverse drawing order. It swallows by
// default. A touch that ends outside the widget that took it is reported as Cancelled; so is one
// whose widget became untouchable or hidden meanwhile. One whose widget left the running tree
// (removed, or its scene replaced) is dropped without a call: the handler's owner may be gone.
class Widget : public Node {
  public:
    Widget();
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool swallowsTouches() const { return swallow_; }
    void setTouchCallback(TouchCallback cb) { touchCb_ = std::move(cb); }
    bool hasTouchCallback() const { return bool(touchCb_); }
    // Point in design space inside this widget's rectangle and every clipping ancestor's.
    bool hitTest(Vec2 world) const;
    // Whether the dispatcher may hand it a touch (touch enabled; a Button also enabled).
    virtual bool acceptsTouches() const;
    // Called by the dispatcher; widgets may override to react, then call the base.
    virtual void onTouch(TouchPhase phase, Vec2 world);
    // The dispatcher let go of its touch without a call (it left the running tree).
    void loseTouch() { highlighted_ = false; }
    bool isHighlighted() const { return highlighted_; }

  protected:
    void notifyTouch(TouchPhase phase);
    bool highlighted_ = false;

  private:
    bool touchEnabled_ = false, swallow_ = true;
    TouchCallback touchCb_;
};

// The node as a widget, layer or scene; null when it is not one.
inline Widget* asWidget(Node* n) {
    return n && n->kind() == Node::Kind::Widget ? static_cast<Widget*>(n) : nullptr;
}
inline Layer* asLayer(Node* n) {
    return n && n->kind() == Node::Kind::Layer ? static_cast<Layer*>(n) : nullptr;
}
inline Scene* asScene(Node* n) {
    return n && n->kind() == Node::Kind::Scene ? static_cast<Scene*>(n) : nullptr;
}

// Layout panel: a sized container with optional clipping and background colour.
class Panel : public Widget {
  public:
    Panel();
    static Panel* create() { return make<Panel>(); }
    void setClipping(bool on) {
        if (on != clip_) treeChanged();
        clip_ = on;
    }
    bool isClipping() const { return clip_; }
    bool clipsChildren() const override { return clip_; }
    void setBackgroundColor(Color3 c) {
        bg_ = c;
        hasBg_ = true;
    }
    void setBackgroundOpacity(int o) { bgOpacity_ = o; }
    bool hasBackground() const { return hasBg_; }
    Color3 backgroundColor() const { return bg_; }
    int backgroundOpacity() const { return bgOpacity_; }
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    bool clip_ = false, hasBg_ = false;
    Color3 bg_;
    int bgOpacity_ = 255;
};

// Image widget / sprite: shows one picture; its content size is the picture's size.
class ImageView : public Widget {
  public:
    ImageView();
    static ImageView* create() { return make<ImageView>(); }
    static ImageView* create(const std::string& name, bool fromSheet);
    void loadPicture(const std::string& name, bool fromSheet);
    const Picture& picture() const { return pic_; }
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    Picture pic_;
};
using Sprite = ImageView;

// Button with normal, pressed and disabled pictures. While pressed it shows the pressed picture
// and, with press zoom on, grows by 10 %.
class Button : public Widget {
  public:
    Button();
    static Button* create() { return make<Button>(); }
    void loadPictures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, bool fromSheet);
    void loadNormal(const std::string& name, bool fromSheet);
    void loadPressed(const std::string& name, bool fromSheet);
    void setPressZoom(bool on) { zoom_ = on; }
    bool pressZoom() const { return zoom_; }
    // Disabled: shows the disabled picture (if any) and takes no touches.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    const Picture& normalPicture() const { return normal_; }
    const Picture& pressedPicture() const { return pressed_; }
    const Picture& disabledPicture() const { return disabled_; }
    const Picture& shownPicture() const;
    // Scale as drawn (1.1 × while zoomed).
    float zoomFactor() const { return highlighted_ && zoom_ ? 1.1f : 1.0f; }
    bool acceptsTouches() const override;
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    Picture normal_, pressed_, disabled_;
    bool zoom_ = false, enabled_ = true;
};

// TTF text label; multi-line with line feeds. Content size comes from the backend's measurer
// unless fixed dimensions are set.
class Label : public Widget {
  public:
    Label();
    static Label* create(const std::string& text, const std::string& font, float size);
    void setString(const std::string& s);
    const std::string& string() const { return text_; }
    void setFont(const std::string& f);
    void setFontSize(float s);
    void setTextColor(Color3 c) { style_.color = c; }
    void setAlignment(HAlign h, VAlign v);
    void setDimensions(Size s);  // 0 × 0 = fit the text
    const TextStyle& style() const { return style_; }
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    void remeasure();
    std::string text_;
    TextStyle style_;
    Size dims_;
};

// Digit-atlas label: each character c is drawn from the character map picture (a file),
// cell (c - startChar) of width itemWidth, in one row.
class AtlasLabel : public Widget {
  public:
    AtlasLabel();
    static AtlasLabel* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, char startChar);
    void setString(const std::string& s);
    const std::string& string() const { return text_; }
    void draw(Canvas& canvas, const Affine& world, float opacity) const override;

  private:
    std::string text_;
    Picture map_;  // a file
    int itemW_ = 0, itemH_ = 0;
    char start_ = '0';
};

}  // namespace eng
