/*
 * Gives the opponent its delayed move and builds the sliding view of its candidate cards. AITurn
 * arms a move, update counts the time, and playAi passes the choice from Static::AI_chooseMove to
 * the caller, which plays it. The view is built once in init and parked to the right; dispAI fills
 * it, clickView slides it in, and endCloseView slides it out and tells the caller. Both halves
 * read aiAry, the shared list of candidates.
 */
#include "match/test_layer.h"

#include <cstdio>

#include "data/global_string.h"
#include "engine/action.h"
#include "engine/timing.h"
#include "rules/static.h"
#include "state/globals.h"

testLayer* testLayer::create() {
    auto* t = eng::make<testLayer>();
    t->init();
    return t;
}

testLayer::testLayer() = default;

bool testLayer::init() {
    strings = GlobalString::getInstance();

    viewLayer = eng::Layer::create();
    viewLayer->setContentSize({1136, 640});
    // The panels sit at x 736 inside this layer, so parked at 410 they start at 1146, past the
    // 1136 width.
    viewLayer->setPosition(kParkedX, 0);
    addChild(viewLayer);

    viewPanel = eng::Panel::create();
    viewPanel->setTag(2);
    viewPanel->setLocalZOrder(2);
    viewPanel->setPosition(736, 0);
    viewPanel->setContentSize({1136, 640});
    viewPanel->setTouchEnabled(true);
    viewPanel->setBackgroundColor({0, 0, 0});
    viewPanel->setBackgroundOpacity(150);
    viewLayer->addChild(viewPanel);

    cardPanel = eng::Panel::create();
    cardPanel->setTag(2);
    cardPanel->setLocalZOrder(2);
    cardPanel->setPosition(736, 0);
    cardPanel->setContentSize({1136, 640});
    // This panel covers the same area as the dark one, so it takes no touches itself and the close
    // button stays reachable.
    cardPanel->setTouchEnabled(false);
    viewLayer->addChild(cardPanel);

    auto* close = eng::Button::create();
    close->loadPictures("button.png", "button2.png", "", true);
    close->setTag(kViewCloseTag);
    close->setPosition(310, 40);
    close->setTouchEnabled(true);
    close->setPressZoom(true);
    close->setTouchCallback([this](eng::Widget* w, eng::TouchPhase ph) { endCloseView(w, ph); });
    viewPanel->addChild(close);

    auto* caption = eng::Label::create(strings->getString(1506), "fonts/NanumGothic.ttf", 20);
    caption->setTextColor({0, 0, 0});
    const eng::Size sz = close->contentSize();
    caption->setPosition(sz.width / 2, sz.height / 2);
    caption->setAnchorPoint(0.5f, 0.5f);
    close->addChild(caption);
    return true;
}

void testLayer::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
}

// Calling this again while a move is due restarts the full wait.
void testLayer::AITurn() {
    aiMoveDue = 1;
    aiTimer = 0;
}

void testLayer::setAiSleep() {
    aiMoveDue = 0;
    aiTimer = 0;
}

void testLayer::update(float dt) {
    // While the quit dialog asks whether to leave, the opponent waits with its clock stopped.
    if (decisionHold || aiMoveDue != 1 || isExit) return;
    // popupBusy holds back only the move, not the clock, while decisionHold and isExit stop the
    // clock too.
    aiTimer += dt;
    if (eng::secondsReached(aiTimer, 1.0f) && !popupBusy) {
        // Disarmed before the move is played, so a turn armed from inside playAi is not wiped out
        // afterwards.
        aiMoveDue = 0;
        aiTimer = 0;
        playAi();
    }
    // Kept waiting by a dialog for long: count again from half a second.
    if (aiTimer > 10) aiTimer = 0.5f;
}

void testLayer::playAi() {
    const AiMove m = Static::AI_chooseMove(aiAry);
    if (!caller || m.kind == AiMove::None) return;
    if (m.kind == AiMove::Poktan)
        caller->callSetOtherPoktan(m.paeIdx);
    else
        caller->callSetOtherClick(m.paeIdx);
}

void testLayer::dispAI() {
    cardPanel->removeAllChildren();
    if (!aiAry) return;
    char name[32];
    const std::size_t n = aiAry->size() < 12 ? aiAry->size() : 12;
    // At most 12 cards, three to a row: k = 3 gives row 1, column 0, so x 80 and y 640 - 230 =
    // 410.
    for (std::size_t k = 0; k < n; ++k) {
        const objAI* c = (*aiAry)[k];
        if (c->isBombToken)
            std::snprintf(name, sizeof name, "p52.png");
        else
            std::snprintf(name, sizeof name, "p%d.png", c->paeNum);
        auto* b = eng::Button::create();
        b->loadNormal(name, true);
        b->loadPressed(name, true);
        b->setPressZoom(false);
        b->setTag(9999 + c->paeIdx);
        b->setOpacity(200);
        const int row = static_cast<int>(k / 3), col = static_cast<int>(k % 3);
        b->setPosition(80.0f + 120.0f * col, 640.0f - (80.0f + 150.0f * row));
        cardPanel->addChild(b);
    }
}

void testLayer::clickView() {
    viewLayer->stopAllActions();
    viewLayer->runAction(eng::act::moveTo(0.1, {0, viewLayer->position().y}));
    // Set as the slide starts, so gameRun::userMayPlay refuses plays from this moment.
    viewClosed = false;
}

void testLayer::endCloseView(eng::Widget*, eng::TouchPhase phase) {
    // Only an open view closes: the parked button must not unblock a table it never blocked.
    if (phase != eng::TouchPhase::Ended || viewClosed) return;
    viewLayer->stopAllActions();
    viewLayer->runAction(eng::act::moveTo(0.1, {kParkedX, viewLayer->position().y}));
    viewClosed = true;
    if (caller) caller->callSetFromTestLay();
}

// Parks the view without a slide and without telling the caller.
void testLayer::closeView() {
    viewLayer->stopAllActions();
    viewLayer->setPositionX(kParkedX);
    viewClosed = true;
}
