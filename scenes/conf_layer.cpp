#include "scenes/conf_layer.h"

#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {
constexpr float kPanX[3] = {527, 630, 733};
const char* const kCredits[5] = {"CREATED", "KELVRA GAMES", "PROGRAM  Go-Stop Team",
                                 "ART  Kelvra Studio", "SOUND  Kelvra Sound Lab"};
}  // namespace

void showToggle(Button* toggle, int setting) {
    const char* pic = setting == 1 ? "option1.png" : "option2.png";
    UtilImage::changeImageUIButton(toggle, pic, pic, true);
    const Color3 black{0, 0, 0}, grey{122, 122, 122};
    if (auto* c0 = dynamic_cast<Label*>(toggle->getChildByTag(0)))
        c0->setTextColor(setting == 1 ? black : grey);
    if (auto* c1 = dynamic_cast<Label*>(toggle->getChildByTag(1)))
        c1->setTextColor(setting == 1 ? grey : black);
}

confLayer::confLayer() {
    strings = GlobalString::getInstance();
}

void confLayer::addImage() {
    removeAllChildren();
    panelLayer = Layer::create();
    panelLayer->setContentSize({1136, 640});
    panelLayer->setPosition(0, 0);
    addChild(panelLayer);
    panel = UtilImage::createLayout(panelLayer, 0, 0, 0, 0, 1136, 1136, true, true);
    dispConf();
}

void confLayer::pageFrame(int titleId, bool withClose) {
    panel->removeAllChildren();
    soundButton = speedButton = whoButton = nullptr;
    tableButtons[0] = tableButtons[1] = tableButtons[2] = nullptr;
    tableMark = nullptr;
    UtilImage::createUIImage(panel, "popup.png", true, -1, 0, true, 568, 530, 0.5f, 1, 0, 1);
    Button* corner = UtilImage::createUIButton(panel, withClose ? "xbutton.png" : "backbutton.png",
                                               withClose ? "xbutton.png" : "backbutton.png",
                                               withClose ? "xbutton.png" : "backbutton.png", true,
                                               10, 10, 847, 510, 0);
    if (withClose)
        corner->setTouchCallback([this](Widget* w, TouchPhase p) { clickClose(w, p); });
    else
        corner->setTouchCallback([this](Widget* w, TouchPhase p) { clickBack(w, p); });
    ImageView* bar = UtilImage::createUIImage(panel, "bar.png", true, -1, 1, true, 568, 484, 0, 1);
    const Size bs = bar->contentSize();
    UtilImage::createUILabelTTF(bar, strings->getString(titleId), "fonts/NanumGothicExtraBold.ttf",
                                35, 1, 1, bs.width / 2, bs.height / 2, 0.5f, 0.5f, 0, 0, 0);
}

Button* confLayer::addToggle(int tag, float y, int setting, int caption0, int caption1,
                             void (confLayer::*handler)(Widget*, TouchPhase)) {
    Button* b = UtilImage::createUIButton(panel, "option1.png", "option1.png", "option1.png", true,
                                          tag, 5, 655.5f, y, 0);
    const Size s = b->contentSize();
    UtilImage::createUILabelTTF(b, strings->getString(caption0), "fonts/NanumGothic.ttf", 25, 0, 1,
                                s.width / 2 - 42.25f, s.height / 2);
    UtilImage::createUILabelTTF(b, strings->getString(caption1), "fonts/NanumGothic.ttf", 25, 1, 1,
                                s.width / 2 + 42.25f, s.height / 2);
    showToggle(b, setting);
    b->setTouchCallback([this, handler](Widget* w, TouchPhase p) { (this->*handler)(w, p); });
    return b;
}

void confLayer::dispConf() {
    pageFrame(60, true);
    UtilImage::createUIImage(panel, "option0.png", true, -1, 2, true, 378, 425, 0, 1, 0, 1);
    soundButton = addToggle(30, 406, gSound, 61, 62, &confLayer::clickSound);
    speedButton = addToggle(40, 336, gSpeed, 63, 64, &confLayer::clickSpeed);
    whoButton = addToggle(50, 266, gWho, 65, 66, &confLayer::clickWho);

    GPAN2 = 1;
    GPAN3 = 1;
    const int pan = gPan >= 0 && gPan <= 2 ? gPan : 0;
    tableMark = UtilImage::createUIImage(panel, "option_pan2.png", true, 64, 64, true, kPanX[pan],
                                         149, 0, 0, 0, 1);
    const char* pics[3] = {"option_pan01.png", "option_pan02.png", "option_pan03.png"};
    void (confLayer::*handlers[3])(Widget*, TouchPhase) = {
        &confLayer::clickPan0, &confLayer::clickPan1, &confLayer::clickPan2};
    for (int i = 0; i < 3; ++i) {
        tableButtons[i] = UtilImage::createUIButton(panel, pics[i], pics[i], pics[i], true, 61 + i,
                                                    65, 572.5f + 103 * i, 181, 0);
        auto h = handlers[i];
        tableButtons[i]->setTouchCallback([this, h](Widget* w, TouchPhase p) { (this->*h)(w, p); });
    }

    Button* info = UtilImage::createUIButton(panel, "gameinfo_icon.png", "gameinfo_icon.png",
                                             "gameinfo_icon.png", true, 70, 5, 360, 100, 0);
    info->setTouchCallback([this](Widget* w, TouchPhase p) { clickGinfo(w, p); });
    Button* rating = UtilImage::createUIButton(panel, "rating_icon.png", "rating_icon.png",
                                               "rating_icon.png", true, 80, 5, 765, 100, 0);
    rating->setTouchCallback([this](Widget* w, TouchPhase p) { clickSimfo(w, p); });
    Button* rec = UtilImage::createUIButton(panel, "records_icon.png", "records_icon.png",
                                            "records_icon.png", true, 90, 5, 628, 100, 0);
    rec->setTouchCallback([this](Widget* w, TouchPhase p) { clickRecords(w, p); });
}

void confLayer::dispGameInfo() {
    pageFrame(219, false);
    UtilImage::createUIImage(panel, "kelvra.png", true, -1, 2, true, 568, 410, 0, 1);
    for (int i = 0; i < 5; ++i)
        UtilImage::createUILabelTTF(panel, kCredits[i], "fonts/NanumGothic.ttf", 30, -1, 2, 568,
                                    358 - 40 * i);
}

void confLayer::dispSimInfo() {
    pageFrame(220, false);
    UtilImage::createUIImage(panel, "rating.png", true, -1, 2, true, 568, 270, 0, 1);
}

void confLayer::clickClose(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    panel->removeAllChildren();
    panel->setTouchEnabled(false);
    panelLayer->removeAllChildren();
    panel = nullptr;  // gone with panelLayer's children; addImage makes a new one
    soundButton = speedButton = whoButton = nullptr;
    tableButtons[0] = tableButtons[1] = tableButtons[2] = nullptr;
    tableMark = nullptr;
}

void confLayer::clickSound(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    gSound = gSound == 1 ? 0 : 1;
    if (gSound == 1)
        Sound::playBGM("bgm/bgm_main.mp3", true);
    else
        Sound::stopBGM();
    showToggle(soundButton, gSound);
    Sound::playEffect("fx/fx_touch.mp3");  // after the switch: silent when just turned off
    UtilImage::saveConf();
}

void confLayer::clickSpeed(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    gSpeed = gSpeed == 1 ? 0 : 1;
    showToggle(speedButton, gSpeed);
    UtilImage::saveConf();
}

void confLayer::clickWho(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    gWho = gWho == 1 ? 0 : 1;
    showToggle(whoButton, gWho);
    UtilImage::saveConf();
}

void confLayer::choosePan(int pan) {
    Sound::playEffect("fx/fx_touch.mp3");
    if (tableMark) tableMark->setPositionX(kPanX[pan]);
    gPan = pan;
    UtilImage::saveConf();
}

void confLayer::clickPan0(Widget*, TouchPhase phase) {
    if (phase == TouchPhase::Ended) choosePan(0);
}
void confLayer::clickPan1(Widget*, TouchPhase phase) {
    if (phase == TouchPhase::Ended) choosePan(1);
}
void confLayer::clickPan2(Widget*, TouchPhase phase) {
    if (phase == TouchPhase::Ended) choosePan(2);
}

void confLayer::clickGinfo(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispGameInfo();
}

void confLayer::clickSimfo(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispSimInfo();
}

void confLayer::clickBack(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispConf();
}
