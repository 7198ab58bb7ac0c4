/*
 * Builds one side's status panel and keeps it current. The constructor lays out the widgets once,
 * with the score icon and the three counters hidden; after that the add methods update them. Each
 * of these takes the new total and shows it, rather than adding to what is there. lastJumsu is the
 * one value remembered from call to call, and it decides whether a score is animated.
 */
#include "match/info_layer.h"

#include <cstdio>
#include <string>

#include "data/global_string.h"
#include "engine/action.h"
#include "state/globals.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

constexpr float kPanelWidth = 233, kCountsX = 12;

// Starts hidden; setCounter reveals it. The centred anchor lets a longer number grow evenly to
// both sides of x.
AtlasLabel* counter(Panel* panel, int tag, float x) {
    AtlasLabel* a =
        UtilImage::createAtlas(panel, "0", "fonts/score_num.png", 20, 24, tag, tag, x, 32, 1);
    a->setAnchorPoint(0.5f, 0.5f);
    a->setVisible(false);
    return a;
}

ImageView* icon(Panel* panel, const char* picture, int tag, float x) {
    return UtilImage::createUIImage(panel, picture, true, tag, tag, false, x, 19.5f, 0, 1);
}

// Digit and icon show or hide as a pair. Zero leaves the old text in the hidden label, and the
// next nonzero count overwrites it.
void setCounter(AtlasLabel* count, ImageView* icon, int n) {
    if (!count || !icon) return;
    count->setVisible(n != 0);
    icon->setVisible(n != 0);
    if (n != 0) count->setString(std::to_string(n));
}

}  // namespace

infoLayer::infoLayer(int level) {
    strings = GlobalString::getInstance();
    panel = UtilImage::createLayout(this, 1, 1, 0, 0, kPanelWidth, 188, false, true);

    UtilImage::createUIImage(panel, "info.png", true, 0, 0, true, 116.5f, 94, 0, 1);
    char name[32];
    if (level < 0) {
        // CH9_PSN + 1, held between 1 and 4: 0 gives profile_me1.png, 2 gives profile_me3.png, 5
        // still gives profile_me4.png.
        const int n = CH9_PSN >= 3 ? 4 : CH9_PSN == 2 ? 3 : CH9_PSN == 1 ? 2 : 1;
        std::snprintf(name, sizeof name, "profile_me%d.png", n);
    } else {
        std::snprintf(name, sizeof name, "profile_c%d.png", level);
    }
    UtilImage::createUIImage(panel, name, true, 1, 1, true, 185, 143, 0, 1);
    if (level < 0) {
        // A medal for each fall of the last opponent, three at most.
        const float medalX[3] = {125, 95, 65};
        for (int k = 0; k < 3 && k < CH9_PSN; ++k)
            UtilImage::createUIImage(panel, "medal.png", true, 0, 1, true, medalX[k], 123, 0, 1);
    }
    UtilImage::createUILabelTTF(panel, strings->getString(level < 0 ? 1407 : 800 + level),
                                "fonts/NanumGothic.ttf", 23, 2, 2, 145, 164, 1, 0.5f);
    moneyLabel = UtilImage::createUILabelTTF(panel, "", "fonts/NanumGothic.ttf", 22, 12, 12, 215,
                                             71, 1, 0.5f);

    // Under the money, left of the portrait: what the capture piles hold.
    countsLabel = UtilImage::createUILabelTTF(panel, "", "fonts/NanumGothic.ttf", 16, 13, 13,
                                              kCountsX, 96, 0, 0.5f, 255, 235, 190);
    // Reads strings and countsLabel, so both must be set before this call.
    addCounts(0, 0, 0, 0);

    scoreImage =
        UtilImage::createUIImage(panel, "score_blank.png", true, 10, 10, true, 41, 32, 0, 1);
    scoreIcon = icon(panel, "info_01.png", 11, 60);
    goCount = counter(panel, 15, 91);
    goIcon = icon(panel, "info_02.png", 16, 108);
    hundleCount = counter(panel, 17, 143);
    hundleIcon = icon(panel, "info_03.png", 18, 160);
    pukCount = counter(panel, 19, 192);
    pukIcon = icon(panel, "info_04.png", 20, 209);
}

infoLayer* infoLayer::create(int level) {
    return make<infoLayer>(level);
}

void infoLayer::onEnter() {
    Layer::onEnter();
}

void infoLayer::addGumek(long long money) {
    if (moneyLabel) moneyLabel->setString(UtilImage::moneyText(money));
}

// Zero clears the digits and hides the icon. Any other score is redrawn on each call, but the
// picture pulses only when the value differs from lastJumsu: 3 then 5 pulses, 5 then 5 does not.
void infoLayer::addJumsu(int n) {
    if (n == 0) {
        scoreIcon->setVisible(false);
        scoreImage->removeAllChildren();
        lastJumsu = 0;
        return;
    }
    scoreIcon->setVisible(true);
    UtilImage::addScore(scoreImage, n);
    if (n != lastJumsu) {
        // A score that changes again within the 0.3 s pulse would otherwise start from a
        // half-grown picture with the old action still running.
        scoreImage->stopAllActions();
        scoreImage->setScale(1);
        scoreImage->runAction(act::sequence(
            {act::scaleTo(0.3, 1.5f), act::callN([](Node* img) { img->setScale(1); })}));
    }
    lastJumsu = n;
}

void infoLayer::addGo(int n) {
    setCounter(goCount, goIcon, n);
}

void infoLayer::addHundle(int n) {
    setCounter(hundleCount, hundleIcon, n);
}

void infoLayer::addPuk(int n) {
    setCounter(pukCount, pukIcon, n);
}

void infoLayer::addCounts(int gwang, int ten, int five, int pee) {
    if (!countsLabel) return;
    std::string s;
    const int ids[4] = {140, 141, 142, 143};
    const int n[4] = {gwang, ten, five, pee};
    for (int k = 0; k < 4; ++k)
        s += (k ? "  " : "") + std::string(strings->getString(ids[k])) + std::to_string(n[k]) +
             strings->getString(1690);
    countsLabel->setString(s);
    // Two-digit counts ("띠 10장  피 16장") run past the panel's edge: shrink the line to fit.
    const float room = kPanelWidth - 2 * kCountsX;  // the same margin on both sides
    const float w = countsLabel->contentSize().width;
    countsLabel->setScale(w > room ? room / w : 1);
}

// Leaves the digits on show; it only makes the next nonzero score pulse, even if it equals the
// last one.
void infoLayer::resetVal() {
    lastJumsu = 0;
}
