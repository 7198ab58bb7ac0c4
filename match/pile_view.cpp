// The larger view of a side's four capture piles: a touch on the side's capture area opens it,
// any touch or the Back key closes it. It is only a picture over the table: the match, the
// opponent's clock and every play go on exactly as without it.
#include <algorithm>
#include <string>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"
#include "ui/sound.h"
#include "ui/util_image.h"

using namespace eng;

namespace {

constexpr int kPileAreaZ = 4;  // over the table, under the panels (5) and the dialogs (9)
constexpr int kPileViewZ = 8;
constexpr float kCardScale = 0.62f;  // a face of about 62 x 99

}  // namespace

void gameRun::addPileAreas() {
    // Each side's row of piles: the user's under the floor, the opponent's along the top edge.
    const float rects[2][4] = {{100, 160, 800, 66}, {100, 560, 680, 80}};
    for (int side = 0; side < 2; ++side) {
        const float* r = rects[side];
        Panel* area =
            UtilImage::createLayout(tableLayer, -1, kPileAreaZ, r[0], r[1], r[2], r[3], true, true);
        area->setTouchCallback([this, side](Widget*, TouchPhase ph) {
            if (ph == TouchPhase::Ended && canOpenPileView()) openPileView(side);
        });
        pileArea[side] = area;
    }
}

bool gameRun::canOpenPileView() const {
    if (pileView || step != 3 || isExit || !popup || popup->isDialogOpen()) return false;
    // The user's turn, or nothing moving: never while a card is in flight.
    return !(blockLayout && blockLayout->isVisible()) && !aniQueueActive;
}

void gameRun::openPileView(int side) {
    Sound::playEffect("fx/fx_touch.mp3");
    pileViewSide = side;
    Panel* v = UtilImage::createLayout(tableLayer, -1, kPileViewZ, 0, 0, 1136, 640, true, true);
    v->setBackgroundColor({10, 20, 14});
    v->setBackgroundOpacity(238);
    v->setTouchCallback([this](Widget*, TouchPhase ph) {
        if (ph == TouchPhase::Ended) closePileView();
    });
    pileView = v;

    const objJumsu& t = Static::tally(side);
    UtilImage::createUILabelTTF(v, strings->getString(side ? 800 + PC_LEVEL : 1407),
                                "fonts/NanumGothicExtraBold.ttf", 28, -1, 1, 568, 612, 0.5f, 0.5f,
                                255, 230, 150);
    const PosArray* piles[2][4] = {{&myGwangPile, &myTenPile, &myFivePile, &myPeePile},
                                   {&othGwangPile, &othTenPile, &othFivePile, &othPeePile}};
    const int labels[4] = {140, 141, 142, 143};
    const int counts[4] = {t.gwangCount, t.tenCount, t.fiveCount, t.peePoints};
    for (int k = 0; k < 4; ++k) {
        const float y = 520 - 135.0f * k;
        UtilImage::createUILabelTTF(
            v, strings->getString(labels[k]) + std::to_string(counts[k]) + strings->getString(1690),
            "fonts/NanumGothicExtraBold.ttf", 26, -1, 1, 40, y, 0, 0.5f, 255, 255, 255);
        int n = 0;
        for (const objPos* s : *piles[side][k]) n += s->isUsed ? 1 : 0;
        const float step = n > 1 ? std::min(70.0f, 920.0f / static_cast<float>(n - 1)) : 0;
        int i = 0;
        for (const objPos* s : *piles[side][k]) {
            if (!s->isUsed) continue;
            std::snprintf(textBuf, sizeof textBuf, "p%d.png", s->paeNum1);
            UtilImage::createUIImage(v, textBuf, true, -1, 1 + i, true,
                                     210 + step * static_cast<float>(i), y, 0, kCardScale);
            ++i;
        }
    }
}

void gameRun::closePileView() {
    if (!pileView) return;
    pileView->removeFromParent();
    pileView = nullptr;
}
