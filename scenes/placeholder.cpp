/*
 * Fills the screen with one flat-coloured panel, centres the given title on it and uses that title
 * as the node's name.
 */
#include "scenes/placeholder.h"

#include "ui/util_image.h"

PlaceholderLayer::PlaceholderLayer(const std::string& title) {
    setContentSize({1136, 640});
    eng::Panel* bg = UtilImage::createLayout(this, 1, 0, 0, 0, 1136, 640, false, true);
    bg->setBackgroundColor({20, 60, 40});
    titleLabel = UtilImage::createUILabelTTF(this, title, "fonts/NanumGothicExtraBold.ttf", 40, 2,
                                             1, 568, 320);
    setName(title);
}
