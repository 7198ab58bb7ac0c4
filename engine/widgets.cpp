/*
 * Sizes, hit-tests and draws the nodes that screens are built from. Setters store pictures, text
 * or style and refresh the content size where it depends on them. That size then serves both as
 * the touch rectangle in hitTest and as the area handed to the canvas in draw. Touch phases come
 * in through onTouch, which updates highlighted_ before running the call-back, and Button chooses
 * its picture and zoom from that flag.
 */
#include "engine/widgets.h"

#include "engine/director.h"
#include "engine/pictures.h"

namespace eng {

Scene::Scene() : Node(Kind::Scene) {
    setContentSize(Director::shared().designSize());
}

Layer::Layer() : Node(Kind::Layer) {
    setContentSize(Director::shared().designSize());
}

void Layer::setKeyEnabled(bool on) {
    keyEnabled_ = on;
}

void Layer::onKeyReleased(int code) {
    if (keyHandler) {
        auto fn = keyHandler;  // the handler may replace itself
        fn(code);
    }
}

bool insideContent(const Node* n, Vec2 world) {
    Size s = n->contentSize();
    return s.width > 0 && s.height > 0 && Rect(0, 0, s.width, s.height).contains(n->toLocal(world));
}

// Widgets are placed by their centre unless told otherwise.
Widget::Widget() : Node(Kind::Widget) {
    setAnchorPoint(0.5f, 0.5f);
}

bool Widget::hitTest(Vec2 world) const {
    if (!insideContent(this, world)) return false;
    // Ancestors that don't clip are passed over, so a child sticking out of a plain parent can
    // still be touched there.
    for (const Node* a = parent(); a; a = a->parent())
        if (a->clipsChildren() && !insideContent(a, world)) return false;
    return true;
}

bool Widget::acceptsTouches() const {
    return touchEnabled_;
}

void Widget::onTouch(TouchPhase phase, Vec2 world) {
    switch (phase) {
        case TouchPhase::Began:
            highlighted_ = true;
            break;
        case TouchPhase::Moved:
            // Sliding off the widget drops the highlight and sliding back restores it, all within
            // one touch.
            highlighted_ = hitTest(world);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            highlighted_ = false;
            break;
    }
    // Last on purpose: the call-back may drop the widget, so no member may be used after it. It
    // already sees the new highlight.
    notifyTouch(phase);
}

void Widget::notifyTouch(TouchPhase phase) {
    if (!touchCb_) return;
    auto cb = touchCb_;  // the call-back may replace itself or drop the widget
    cb(this, phase);
}

Panel::Panel() {
    // Replaces the centre anchor that the Widget constructor has just set.
    setAnchorPoint(0, 0);
}

void Panel::draw(Canvas& canvas, const Affine& world, float opacity) const {
    if (!hasBg_) return;
    // The two opacities multiply: bgOpacity_ 128 under an opacity of 0.5 gives about 0.25.
    canvas.fillRect(world, contentSize(), bg_, opacity * static_cast<float>(bgOpacity_) / 255.0f);
}

ImageView::ImageView() = default;

ImageView* ImageView::create(const std::string& name, bool fromSheet) {
    auto* v = make<ImageView>();
    v->loadPicture(name, fromSheet);
    return v;
}

void ImageView::loadPicture(const std::string& name, bool fromSheet) {
    pic_ = Picture{name, fromSheet};
    setContentSize(Pictures::shared().size(name, fromSheet));
}

void ImageView::draw(Canvas& canvas, const Affine& world, float opacity) const {
    if (pic_.empty()) return;
    canvas.drawPicture(pic_, world, contentSize(), opacity, color());
}

Button::Button() = default;

void Button::loadPictures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, bool fromSheet) {
    loadNormal(normal, fromSheet);
    loadPressed(pressed, fromSheet);
    disabled_ = disabled.empty() ? Picture{} : Picture{disabled, fromSheet};
}

void Button::loadNormal(const std::string& name, bool fromSheet) {
    normal_ = name.empty() ? Picture{} : Picture{name, fromSheet};
    // Only the normal picture sets the size. The pressed and disabled ones are drawn at that same
    // size, so the touch rectangle doesn't change with the state.
    setContentSize(Pictures::shared().size(name, fromSheet));
}

void Button::loadPressed(const std::string& name, bool fromSheet) {
    pressed_ = name.empty() ? Picture{} : Picture{name, fromSheet};
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // Without this, a button disabled in mid-press and lacking a disabled picture would go on
    // showing its pressed one.
    if (!on) highlighted_ = false;
}

bool Button::acceptsTouches() const {
    return enabled_ && Widget::acceptsTouches();
}

const Picture& Button::shownPicture() const {
    // Disabled wins over pressed, and a state without a picture of its own falls back to the
    // normal one.
    if (!enabled_ && !disabled_.empty()) return disabled_;
    if (highlighted_ && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::draw(Canvas& canvas, const Affine& world, float opacity) const {
    const Picture& pic = shownPicture();
    if (pic.empty()) return;
    Size s = contentSize();
    float z = zoomFactor();
    if (z == 1.0f) {
        canvas.drawPicture(pic, world, s, opacity, color());
        return;
    }
    // Grow about the centre.
    float cx = s.width / 2, cy = s.height / 2;
    // Scaling about c needs the shift c - z * c. At width 100 and z 1.1, cx is 50 and the shift
    // -5, so the picture spans -5 to 105. Only the drawing grows; hitTest keeps the plain
    // rectangle.
    Affine zoom{z, 0, 0, z, cx - z * cx, cy - z * cy};
    canvas.drawPicture(pic, zoom.then(world), s, opacity, color());
}

Label::Label() = default;

Label* Label::create(const std::string& text, const std::string& font, float size) {
    auto* l = make<Label>();
    l->text_ = text;
    l->style_.font = font;
    l->style_.size = size;
    // Needs text and style in place, so it comes after them and measures once.
    l->remeasure();
    return l;
}

void Label::setString(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    remeasure();
}

void Label::setFont(const std::string& f) {
    style_.font = f;
    remeasure();
}

void Label::setFontSize(float s) {
    style_.size = s;
    remeasure();
}

void Label::setAlignment(HAlign h, VAlign v) {
    style_.hAlign = h;
    style_.vAlign = v;
}

void Label::setDimensions(Size s) {
    dims_ = s;
    remeasure();
}

// A fixed dimension wins; a zero one fits the text.
void Label::remeasure() {
    if (dims_.width > 0 && dims_.height > 0) {
        setContentSize(dims_);
        return;
    }
    Size m = Director::shared().measureText(text_, style_);
    // Each side is chosen by itself: dims_ 200 × 0 with text measured at 150 × 40 gives 200 × 40.
    setContentSize(
        {dims_.width > 0 ? dims_.width : m.width, dims_.height > 0 ? dims_.height : m.height});
}

void Label::draw(Canvas& canvas, const Affine& world, float opacity) const {
    if (text_.empty()) return;
    canvas.drawText(text_, style_, world, contentSize(), opacity);
}

AtlasLabel::AtlasLabel() = default;

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, char startChar) {
    auto* l = make<AtlasLabel>();
    l->map_ = Picture{charMapFile, false};
    // A negative cell size becomes 0, which makes the content rectangle empty; draw gives up on a
    // zero width.
    l->itemW_ = itemWidth > 0 ? itemWidth : 0;
    l->itemH_ = itemHeight > 0 ? itemHeight : 0;
    l->start_ = startChar;
    l->text_ = text;
    // Every byte takes one cell, even one without a picture, to match the positions draw uses.
    l->setContentSize(Size(float(l->itemW_) * float(text.size()), float(l->itemH_)));
    return l;
}

void AtlasLabel::setString(const std::string& s) {
    text_ = s;
    setContentSize(Size(float(itemW_) * float(s.size()), float(itemH_)));
}

void AtlasLabel::draw(Canvas& canvas, const Affine& world, float opacity) const {
    if (map_.empty() || itemW_ == 0) return;
    float w = float(itemW_), h = float(itemH_);
    float mapW = Pictures::shared().size(map_.name, false).width;
    // Characters outside the map have no picture; they leave a gap.
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Compared as unsigned so that bytes above 127 don't turn negative where char is signed.
        // With start_ '0', '7' is cell 7 and '-' is cell -3, which is skipped.
        int cell = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(start_);
        // The whole cell must fit: in a map 200 wide with cells of 20, cell 9 ends at 200 and is
        // drawn, cell 10 is not. A map width of 0 lifts this upper limit.
        if (cell < 0 || (mapW > 0 && float(cell + 1) * w > mapW)) continue;
        Affine shift{1, 0, 0, 1, float(i) * w, 0};
        canvas.drawPictureRegion(map_, Rect(float(cell) * w, 0, w, h), shift.then(world),
                                 Size(w, h), opacity);
    }
}

}  // namespace eng
