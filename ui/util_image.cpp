/*
 * Builds engine widgets in one call, lays score digits over an image and turns sums of money into
 * text. Each create helper makes the widget, sets its properties, adds it to the parent and
 * returns it; with no parent the widget comes back unattached and the caller has to add it. The
 * shorter forms pass fixed defaults on to the full ones, so a change in behaviour belongs in the
 * full form. The tag given at creation is what the lookup helpers later find a widget by.
 */
#include "ui/util_image.h"

#include <cstdio>

#include "data/global_string.h"
#include "engine/pictures.h"

using namespace eng;

ImageView* UtilImage::createUIImage(Node* parent, const std::string& file, bool fromSheet, int tag,
                                    int z, bool visible, float x, float y, float anchorX,
                                    float anchorY, float rotation, float scale) {
    auto* img = make<ImageView>();
    img->loadPicture(file, fromSheet);
    img->setAnchorPoint(anchorX, anchorY);
    img->setPosition(x, y);
    img->setTag(tag);
    img->setLocalZOrder(z);
    img->setRotation(rotation);
    img->setVisible(visible);
    img->setScale(scale);
    if (parent) parent->addChild(img);
    return img;
}

// The last two numbers are rotation and scale, whereas the label helper of similar shape ends in
// an anchor; here the anchor is fixed at the centre.
ImageView* UtilImage::createUIImage(Node* parent, const std::string& file, bool fromSheet, int tag,
                                    int z, bool visible, float x, float y, float rotation,
                                    float scale) {
    return createUIImage(parent, file, fromSheet, tag, z, visible, x, y, 0.5f, 0.5f, rotation,
                         scale);
}

ImageView* UtilImage::createUIImageView(const std::string& file, bool fromSheet, int tag, int z,
                                        bool visible, float x, float y, float anchorX,
                                        float anchorY) {
    // Rotation 0 and scale 1 are a new picture's own.
    return createUIImage(nullptr, file, fromSheet, tag, z, visible, x, y, anchorX, anchorY, 0, 1);
}

Label* UtilImage::createUILabelTTF(Node* parent, const std::string& text, const std::string& font,
                                   float size, int tag, int z, float x, float y, float anchorX,
                                   float anchorY, uint8_t r, uint8_t g, uint8_t b) {
    auto* label = Label::create(text, font, size);
    label->setAlignment(HAlign::Left, VAlign::Top);
    label->setTextColor({r, g, b});
    label->setPosition(x, y);
    label->setTag(tag);
    label->setLocalZOrder(z);
    label->setAnchorPoint(anchorX, anchorY);
    if (parent) parent->addChild(label);
    return label;
}

Label* UtilImage::createUILabelTTF(Node* parent, const std::string& text, const std::string& font,
                                   float size, int tag, int z, float x, float y) {
    return createUILabelTTF(parent, text, font, size, tag, z, x, y, 0.5f, 0.5f, 255, 255, 255);
}

Label* UtilImage::createUILabelTTF(Node* parent, const std::string& text, const std::string& font,
                                   float size, int tag, int z, float x, float y, float anchorX,
                                   float anchorY) {
    return createUILabelTTF(parent, text, font, size, tag, z, x, y, anchorX, anchorY, 255, 255,
                            255);
}

Button* UtilImage::createUIButton(Node* parent, const std::string& normal,
                                  const std::string& pressed, const std::string& disabled,
                                  bool fromSheet, int tag, int z, float x, float y,
                                  float rotation) {
    auto* button = make<Button>();
    button->setTouchEnabled(true);
    button->loadPictures(normal, pressed, disabled, fromSheet);
    button->setPosition(x, y);
    button->setTag(tag);
    button->setLocalZOrder(z);
    button->setRotation(rotation);
    button->setPressZoom(true);
    if (parent) parent->addChild(button);
    return button;
}

// The disabled picture is left as it was; a null button is ignored.
void UtilImage::changeImageUIButton(Button* button, const std::string& normal,
                                    const std::string& pressed, bool fromSheet) {
    if (!button) return;
    button->loadNormal(normal, fromSheet);
    button->loadPressed(pressed, fromSheet);
}

// Clipping cuts children off at the panel's width and height. A touchable panel takes the touches
// from what lies below it; an untouchable one lets them through, even when visible.
Panel* UtilImage::createLayout(Node* parent, int tag, int z, float x, float y, float width,
                               float height, bool touchable, bool visible) {
    auto* panel = make<Panel>();
    panel->setPosition(x, y);
    panel->setContentSize({width, height});
    panel->setClipping(true);
    panel->setTag(tag);
    panel->setLocalZOrder(z);
    panel->setTouchEnabled(touchable);
    panel->setVisible(visible);
    if (parent) parent->addChild(panel);
    return panel;
}

AtlasLabel* UtilImage::createAtlas(Node* parent, const std::string& text,
                                   const std::string& charMap, int charWidth, int charHeight,
                                   int tag, int z, float x, float y, float scale) {
    auto* atlas = AtlasLabel::create(text, charMap, charWidth, charHeight, '0');
    atlas->setScale(scale);
    atlas->setPosition(x, y);
    atlas->setTag(tag);
    atlas->setLocalZOrder(z);
    if (parent) parent->addChild(atlas);
    return atlas;
}

Node* UtilImage::getChildByTag(Node* widget, int tag) {
    return widget ? widget->getChildByTag(tag) : nullptr;
}

// Null for a null widget, for an unknown tag and for a child of another type, so one check of the
// result covers them.
ImageView* UtilImage::getUIImage(Node* widget, int tag) {
    return dynamic_cast<ImageView*>(getChildByTag(widget, tag));
}

bool UtilImage::loadImageByPlist(const std::string& sheet) {
    return Pictures::shared().loadSheet(sheet);
}

// The digits are children of the image in reading order, so shown is both the count placed so far
// and the index of the next picture to reuse. Example, 120 on an image 100 wide: 50 - 30, plus 3
// for its single 1, puts the first digit at 23; the others stand at 40 and 60. Pictures left over
// from a longer number are removed at the end.
void UtilImage::addScore(Node* image, int n) {
    if (!image) return;
    // Digits already shown are pictured again in place (the score changes every turn); anything
    // else on the image is cleared first.
    for (const Node* c : image->children())
        if (!dynamic_cast<const ImageView*>(c) || !c->children().empty()) {
            // This empties the very list being walked, so the loop has to stop right after it.
            image->removeAllChildren();
            break;
        }
    std::size_t shown = 0;
    const Size size = image->contentSize();
    const std::string digits = std::to_string(n);
    float x = size.width / 2;
    if (digits.size() == 2)
        x -= 20;
    else if (digits.size() >= 3)
        x -= 30;
    // A 1 advances x by 17 instead of 20, so the start moves right by that difference of 3 for
    // each; a lone 1 stays centred.
    if (n > 9)
        for (char c : digits)
            if (c == '1') x += 3;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;  // the minus sign of a negative score has no picture
        char name[16];
        std::snprintf(name, sizeof name, "score_%c.png", c);
        ImageView* digit = nullptr;
        if (shown < image->children().size()) {
            // The cast holds because the check at the top leaves no child that is not an
            // ImageView.
            digit = static_cast<ImageView*>(image->children()[shown]);
        } else {
            digit = make<ImageView>();
            image->addChild(digit);
        }
        ++shown;
        digit->loadPicture(name, true);
        digit->setAnchorPoint(0.5f, 0.5f);
        digit->setPosition(x, size.height / 2);
        x += c == '1' ? 17 : 20;
    }
    while (image->children().size() > shown) image->removeChild(image->children().back(), true);
}

// Builds the text from the last digit backwards. After four digits a unit goes in front only if
// characters remain (i > 0), so 12345 becomes 1, unit1, 2345. The lowest group gets no unit; a
// caller that wants a closing word adds it.
std::string UtilImage::makeStrComma(int64_t value, const char* unit1, const char* unit2,
                                    const char* unit3) {
    const std::string digits = std::to_string(static_cast<long long>(value));
    const char* units[3] = {unit1 ? unit1 : "", unit2 ? unit2 : "", unit3 ? unit3 : ""};
    std::string out;
    int taken = 0, group = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        out.insert(0, 1, digits[i]);
        if (++taken % 4 == 0 && i > 0) {
            // Numbers of 17 digits or more need a fourth unit, which is unit1 again.
            out.insert(0, units[group < 3 ? group : 0]);
            ++group;
        }
    }
    return out;
}

// 1234567 gives 123, text 223, 4567 and text 224. The order of the units matters: 223 marks the
// ten-thousands, 222 the group above and 221 the one above that.
std::string UtilImage::moneyText(int64_t value) {
    auto* s = GlobalString::getInstance();
    return makeStrComma(value, s->getString(223), s->getString(222), s->getString(221)) +
           s->getString(224);
}
