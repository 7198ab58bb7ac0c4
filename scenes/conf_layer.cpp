/*
 * Draws the options panel and turns taps on it into changes of the global settings. addImage
 * builds the panel and fills it with the options page; after that, going to another page empties
 * the same panel and fills it again, until clickClose lets it go. The member shown, with rulesPage
 * and recordsSlot, remembers where the player is, and backKey reads it to choose the step back.
 * Pointers to the toggles, table buttons and mark hold only while the options page is up, so
 * drawing a page clears them first.
 */
#include "scenes/conf_layer.h"

#include <algorithm>

#include "scenes/rules_pages.h"
#include "scenes/scene_kit.h"
#include "state/globals.h"
#include "state/guide_marks.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {
// Where the mark goes for each table. Each place is 45.5 left of its button in dispConf (527
// against 572.5) and both step by 103, so the two must move together.
constexpr float kPanX[3] = {527, 630, 733};
const char* const kCredits[5] = {"CREATED", "KELVRA GAMES", "PROGRAM  Go-Stop Team",
                                 "ART  Kelvra Studio", "SOUND  Kelvra Sound Lab"};

// The rules page fills the screen: the options frame enlarged, title bar along its top.
constexpr float kRulesFrameScale = 1.35f;
// The strip is 712 wide and centred on 568, the middle of the 1136 wide screen.
constexpr float kRulesLeft = 212, kRulesRight = 924;  // where its texts and pictures go
constexpr float kRulesRowY[2] = {505, 390};           // picture rows (centres)
constexpr float kRulesCaptionDrop = 60;               // caption under a row's centre
constexpr float kCardStep = 0.8f;                     // cards overlap by a fifth
constexpr float kGroupGap = 24;                       // between neighbouring groups
// The lower start leaves space for the second picture row and its captions.
constexpr float kBodyTop[2] = {405, 292};             // first body line, by rows used
constexpr float kBodyLine = 28;
constexpr float kBodySize = 20;
constexpr float kGuideAgainStretch = 1.6f;  // the button, drawn wider than a button's word

// The caption keeps its shape on the stretched button and shrinks to stay inside it.
void fitGuideAgainCaption(const Button* button, Label* caption) {
    // Measured as seen on the screen, after the stretch, less 40 for margins. With a button 200
    // wide the room is 280; a caption 350 wide gets s = 0.8.
    const float room = button->contentSize().width * kGuideAgainStretch - 40;
    const float w = caption->contentSize().width;
    const float s = w > room ? room / w : 1;
    // The button's own stretch also widens its children, so x is divided by it. In the example x
    // is 0.5 and y 0.8, and 350 * 0.5 * 1.6 gives the 280 allowed.
    caption->setScale(s / kGuideAgainStretch, s);
}

}  // namespace

// Setting 1 lights the caption with tag 0 and any other value the one with tag 1. These are the
// tags addToggle gives its two labels; a toggle without them just changes its picture.
void showToggle(Button* toggle, int setting) {
    const char* pic = setting == 1 ? "option1.png" : "option2.png";
    UtilImage::changeImageUIButton(toggle, pic, pic, true);
    const Color3 black{0, 0, 0}, grey{122, 122, 122};
    if (auto* c0 = dynamic_cast<Label*>(toggle->getChildByTag(0)))
        c0->setTextColor(setting == 1 ? black : grey);
    if (auto* c1 = dynamic_cast<Label*>(toggle->getChildByTag(1)))
        c1->setTextColor(setting == 1 ? grey : black);
}

// The panel stays null here, so isOpen answers false until addImage has run.
confLayer::confLayer() {
    strings = GlobalString::getInstance();
}

// Must run before any page is drawn, since the page functions write into panel without testing it.
// Calling it again is fine after clickClose: what is left of the old panelLayer goes first.
void confLayer::addImage() {
    removeAllChildren();
    panelLayer = Layer::create();
    panelLayer->setContentSize({1136, 640});
    panelLayer->setPosition(0, 0);
    addChild(panelLayer);
    panel = UtilImage::createLayout(panelLayer, 0, 0, 0, 0, 1136, 1136, true, true);
    dispConf();
}

// Starts a page: empties the panel, then puts up the frame, the title and the corner button. With
// withClose the corner closes the panel; without it the corner leads back to the options. The
// corner has tag 10 either way, and backToRecords finds it by that tag.
void confLayer::pageFrame(int titleId, bool withClose) {
    panel->removeAllChildren();
    // A first value only. A page that is neither the options nor the game information has to set
    // its own after this call, or Back would treat it as the game information.
    shown = withClose ? Shown::Options : Shown::GameInfo;
    // Their widgets went with the panel's children above, so the old pointers must not be kept.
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

// Makes one two-way switch. The captions sit 42.25 to either side of the button's centre, under
// tags 0 and 1, which is how showToggle finds them again; they must exist before it is called.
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
    // The member pointer is copied into the callback, which runs long after this call has
    // returned.
    b->setTouchCallback([this, handler](Widget* w, TouchPhase p) { (this->*handler)(w, p); });
    return b;
}

// Draws the options page from the current globals, so coming back from another page shows the
// settings as they are now.
void confLayer::dispConf() {
    pageFrame(60, true);
    UtilImage::createUIImage(panel, "option0.png", true, -1, 2, true, 378, 425, 0, 1, 0, 1);
    soundButton = addToggle(30, 406, gSound, 61, 62, &confLayer::clickSound);
    speedButton = addToggle(40, 336, gSpeed, 63, 64, &confLayer::clickSpeed);
    whoButton = addToggle(50, 266, gWho, 65, 66, &confLayer::clickWho);

    GPAN2 = 1;
    GPAN3 = 1;
    // A stored choice outside 0..2 would index past kPanX, so the mark falls back to the first
    // table. The global itself is left alone until the player picks one.
    const int pan = gPan >= 0 && gPan <= 2 ? gPan : 0;
    tableMark = UtilImage::createUIImage(panel, "option_pan2.png", true, 64, 64, true, kPanX[pan],
                                         149, 0, 0, 0, 1);
    const char* pics[3] = {"option_pan01.png", "option_pan02.png", "option_pan03.png"};
    void (confLayer::*handlers[3])(Widget*, TouchPhase) = {
        &confLayer::clickPan0, &confLayer::clickPan1, &confLayer::clickPan2};
    for (int i = 0; i < 3; ++i) {
        // Tags 61 to 63 at x 572.5, 675.5 and 778.5; the mark above has tag 64.
        tableButtons[i] = UtilImage::createUIButton(panel, pics[i], pics[i], pics[i], true, 61 + i,
                                                    65, 572.5f + 103 * i, 181, 0);
        // Copied out of the local array, which is gone by the time a tap arrives.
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
    // Between the two; room is left right of it for one more icon of its width.
    Button* help = UtilImage::createUIButton(panel, "help_icon.png", "help_icon.png",
                                             "help_icon.png", true, kHelpTag, 5, 500, 100, 0);
    help->setTouchCallback([this](Widget* w, TouchPhase p) { clickHelp(w, p); });
}

// Leaves shown as pageFrame set it, which is already GameInfo for a page with a back button.
void confLayer::dispGameInfo() {
    pageFrame(219, false);
    UtilImage::createUIImage(panel, "kelvra.png", true, -1, 2, true, 568, 410, 0, 1);
    for (int i = 0; i < 5; ++i)
        UtilImage::createUILabelTTF(panel, kCredits[i], "fonts/NanumGothic.ttf", 30, -1, 2, 568,
                                    358 - 40 * i);
}

void confLayer::dispSimInfo() {
    pageFrame(220, false);
    // After pageFrame, which would overwrite it with GameInfo.
    shown = Shown::Rating;
    UtilImage::createUIImage(panel, "rating.png", true, -1, 2, true, 568, 270, 0, 1);
}

// Acts when the touch ends, as the other handlers here do, so one tap counts once. The sender is
// not used, which lets backKey pass null.
void confLayer::clickClose(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    shown = Shown::Closed;
    panel->removeAllChildren();
    panel->setTouchEnabled(false);
    panelLayer->removeAllChildren();
    panel = nullptr;  // gone with panelLayer's children; addImage makes a new one
    soundButton = speedButton = whoButton = nullptr;
    tableButtons[0] = tableButtons[1] = tableButtons[2] = nullptr;
    tableMark = nullptr;
}

// The switch is flipped first, because the music, the picture and the saved settings all go by the
// new value. Any value other than 1 counts as off and becomes 1.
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

// Common to the three table buttons. The number indexes kPanX unchecked, so callers must pass 0 to
// 2. The mark is tested because it is null on any page but the options.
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

// Goes straight to the options page from wherever it is called. Pages under the records page swap
// this callback for their own in backToRecords.
void confLayer::clickBack(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispConf();
}

void confLayer::clickHelp(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispRules(0);
}

// On the first page it does nothing and makes no sound. dispRules stores the new number in
// rulesPage itself.
void confLayer::clickRulesPrev(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended || rulesPage <= 0) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispRules(rulesPage - 1);
}

void confLayer::clickRulesNext(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    // Pages count from 0: with five pages, page 4 is the last, and 4 + 1 >= 5 stops here before
    // the sound.
    if (rulesPage + 1 >= static_cast<int>(rulesPages::pages().size())) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispRules(rulesPage + 1);
}

// Needs the real button as sender, unlike the handlers backKey calls with null. The button stays
// dimmed until dispRules draws the first page again and makes a new one.
void confLayer::clickGuideAgain(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    resetGuideMarks();
    // Said once, on the button itself, which has nothing more to do.
    auto* b = static_cast<Button*>(sender);
    b->setTouchEnabled(false);
    b->setOpacity(150);
    if (auto* caption = dynamic_cast<Label*>(b->getChildByTag(1))) {
        caption->setString(strings->getString(2103));
        // The new text has its own width, so the scale worked out for the old one no longer holds.
        fitGuideAgainCaption(b, caption);
    }
}

// Steps back by calling the click handlers as if a touch had ended, so sounds and page changes
// match those of the buttons. True tells the caller that the key has been used up.
bool confLayer::backKey() {
    if (!isOpen()) return false;
    switch (shown) {
        case Shown::Rules:
            if (rulesPage > 0)
                clickRulesPrev(nullptr, TouchPhase::Ended);
            else
                clickBack(nullptr, TouchPhase::Ended);
            break;
        // clickBack would land on the options, so the question returns to the records itself, at
        // the slot that was on show.
        case Shown::RecordsReset:
            Sound::playEffect("fx/fx_touch.mp3");
            dispRecords(recordsSlot);
            break;
        case Shown::GameInfo:
        case Shown::Rating:
        case Shown::Records:
            clickBack(nullptr, TouchPhase::Ended);
            break;
        case Shown::Options:
        case Shown::Closed:
            clickClose(nullptr, TouchPhase::Ended);
            break;
    }
    return true;
}

// Draws its own larger frame instead of calling pageFrame, and so has to do that function's
// clearing too. A page number out of range returns before anything is removed, leaving the current
// page up.
void confLayer::dispRules(int k) {
    const auto& pages = rulesPages::pages();
    if (k < 0 || k >= static_cast<int>(pages.size())) return;
    const rulesPages::Page& page = pages[k];
    panel->removeAllChildren();
    soundButton = speedButton = whoButton = nullptr;
    tableButtons[0] = tableButtons[1] = tableButtons[2] = nullptr;
    tableMark = nullptr;
    shown = Shown::Rules;
    rulesPage = k;
    const char* font = "fonts/NanumGothic.ttf";
    const char* bold = "fonts/NanumGothicExtraBold.ttf";

    // Lies at depth 0 under the frame at 1, and darkens what is behind the panel.
    Panel* dim = UtilImage::createLayout(panel, -1, 0, 0, 0, 1136, 640, false, true);
    dim->setBackgroundColor({0, 0, 0});
    dim->setBackgroundOpacity(150);
    UtilImage::createUIImage(panel, "popup.png", true, -1, 1, true, 568, 320, 0, kRulesFrameScale);
    ImageView* bar = UtilImage::createUIImage(panel, "bar.png", true, -1, 2, true, 568, 590, 0, 1);
    const Size bs = bar->contentSize();
    UtilImage::createUILabelTTF(bar, strings->getString(page.title), bold, 32, 1, 1, bs.width / 2,
                                bs.height / 2, 0.5f, 0.5f, 0, 0, 0);
    Button* back = UtilImage::createUIButton(panel, "backbutton.png", "backbutton.png",
                                             "backbutton.png", true, 10, 10, 922, 588, 0);
    // The corner leaves the rules from any page, while the Back key turns back one page at a time.
    back->setTouchCallback([this](Widget* w, TouchPhase p) { clickBack(w, p); });

    // The pictures: each row's groups spread evenly, each group's pictures overlapping a little.
    int rows = 0;
    for (int row = 0; row < 2; ++row) {
        std::vector<const rulesPages::Group*> inRow;
        for (const auto& g : page.groups)
            if (g.row == row) inRow.push_back(&g);
        if (inRow.empty()) continue;
        // The highest row used, not a count: a page with pictures in the second row alone still
        // gets 2, and its text starts below that row.
        rows = row + 1;
        // Each group gets an equal share of the strip. Two groups get 356 each, with centres at
        // 212 + 178 = 390 and at 746.
        const float slot = (kRulesRight - kRulesLeft) / static_cast<float>(inRow.size());
        for (std::size_t i = 0; i < inRow.size(); ++i) {
            const rulesPages::Group& g = *inRow[i];
            const float cx = kRulesLeft + slot * (static_cast<float>(i) + 0.5f);
            const float scale = g.scale;
            std::vector<ImageView*> pics;
            float widest = 0;
            for (std::size_t j = 0; j < g.pictures.size(); ++j) {
                // Made at x 0 and moved below, because the step depends on the widest picture of
                // the group. The depth grows with j, so a later picture lies over the one before
                // it.
                pics.push_back(UtilImage::createUIImage(panel, g.pictures[j], true, -1,
                                                        3 + static_cast<int>(j), true, 0,
                                                        kRulesRowY[row], 0, scale));
                widest = std::max(widest, pics.back()->contentSize().width * scale);
            }
            // Overlapping more when a long group would reach into its neighbour's place.
            const float gaps = static_cast<float>(pics.size() - 1);
            float step = widest * kCardStep;
            // Five pictures 80 wide in a place of 356 would step by 64 and take 336, but 356 - 24
            // leaves 332, so the step becomes (332 - 80) / 4 = 63. A single picture has no gaps,
            // and the test avoids dividing by zero.
            if (gaps > 0) step = std::min(step, (slot - kGroupGap - widest) / gaps);
            // Half the spread to the left of the centre: with four steps of 63 around 390 the
            // first picture is at 264.
            float x = cx - (step * gaps) / 2;
            for (ImageView* pic : pics) {
                pic->setPositionX(x);
                x += step;
            }
            // A negative caption number means the group has none.
            if (g.caption >= 0)
                UtilImage::createUILabelTTF(
                    panel, rulesPages::fill(strings->getString(g.caption), g.captionFigures), font,
                    18, -1, 20, cx, kRulesRowY[row] - kRulesCaptionDrop, 0.5f, 0.5f, 255, 230, 150);
        }
    }

    // The body, one label a line so that each line can be measured against the frame.
    const std::string body = rulesPages::fill(strings->getString(page.body), page.figures);
    // Pages with no pictures start at the same height as pages with one row.
    float y = kBodyTop[rows > 1 ? 1 : 0];
    std::size_t from = 0;
    // Splits at the two-character mark "|n": "a|nb" gives "a", then from = 3 gives "b" and the
    // loop ends. An empty line still moves y down. With <= a text ending in the mark is handled
    // too, as substr at the very end yields an empty string.
    while (from <= body.size()) {
        const std::size_t to = body.find("|n", from);
        const std::string line = body.substr(from, to == std::string::npos ? to : to - from);
        UtilImage::createUILabelTTF(panel, line, font, kBodySize, -1, 20, kRulesLeft, y, 0, 0.5f,
                                    255, 255, 255);
        y -= kBodyLine;
        if (to == std::string::npos) break;
        from = to + 2;
    }

    // The first page alone offers to show the guide again.
    if (k == 0) {
        Button* again = kit::textButton(panel, kGuideAgainTag, 20, 568, 118, 2102, nullptr);
        again->setScaleX(kGuideAgainStretch);  // the caption is longer than a button's word
        if (auto* caption = dynamic_cast<Label*>(again->getChildByTag(1))) {
            // Sets the size before fitting, since the fit measures the caption's width.
            caption->setFontSize(22);
            fitGuideAgainCaption(again, caption);
        }
        again->setTouchCallback([this](Widget* w, TouchPhase p) { clickGuideAgain(w, p); });
    }

    const int count = static_cast<int>(pages.size());
    // Shown counting from 1, so k = 0 of five pages is given as 1 and 5.
    UtilImage::createUILabelTTF(panel, rulesPages::fill(strings->getString(2101), {k + 1, count}),
                                bold, 24, -1, 20, 568, 48, 0.5f, 0.5f, 255, 255, 255);
    // The arrows are left out at either end, and their handlers check the range again because
    // backKey can call one without a button.
    if (k > 0) {
        Button* prev =
            UtilImage::createUIButton(panel, "rules_prev.png", "rules_prev.png", "rules_prev.png",
                                      true, kRulesPrevTag, 20, 470, 48, 0);
        prev->setTouchCallback([this](Widget* w, TouchPhase p) { clickRulesPrev(w, p); });
    }
    if (k + 1 < count) {
        Button* next =
            UtilImage::createUIButton(panel, "rules_next.png", "rules_next.png", "rules_next.png",
                                      true, kRulesNextTag, 20, 666, 48, 0);
        next->setTouchCallback([this](Widget* w, TouchPhase p) { clickRulesNext(w, p); });
    }
}
