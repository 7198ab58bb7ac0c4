/*
 * Builds a button that shows one picture in its normal, pressed and disabled states, with the
 * caption centred at half the button's size.
 */
#include "ui/pill_button.h"

#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

Button* pillButton(Node* parent, int tag, int z, float x, float y, const std::string& caption,
                   std::function<void()> onTap, bool lit) {
    const char* pic = lit ? "rec_pill_on.png" : "rec_pill.png";
    Button* b = UtilImage::createUIButton(parent, pic, pic, pic, true, tag, z, x, y, 0);
    const Size s = b->contentSize();
    UtilImage::createUILabelTTF(b, caption, "fonts/NanumGothicExtraBold.ttf", 20, 0, 1, s.width / 2,
                                s.height / 2, 0.5f, 0.5f, 255, 255, 255);
    // The callback keeps its own copy of onTap, so whatever onTap captures must outlive the
    // button.
    b->setTouchCallback([onTap](Widget*, TouchPhase p) {
        if (p != TouchPhase::Ended) return;
        Sound::playEffect("fx/fx_touch.mp3");
        onTap();
    });
    return b;
}
