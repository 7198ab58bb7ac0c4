#pragma once
// The opponent driver: the table's clock for the opponent. It waits a second after the
// opponent's turn begins and hands the match the move the rules choose (Static::AI_chooseMove);
// it also shows the opponent's hand when the user spends a peek item.
#include "engine/widgets.h"
#include "rules/caller_game.h"

class GlobalString;

class testLayer : public eng::Layer {
  public:
    static constexpr int kViewCloseTag = 10;  // the opponent-hand view's close button
    static testLayer* create();
    testLayer();
    bool init();

    void setParentNode(CallerGame* c) { caller = c; }
    void AITurn();
    void setAiSleep();
    void update(float dt) override;
    void onEnter() override;
    void playAi();

    void dispAI();
    void clickView();
    void closeView();
    // The view's close button (and the Back key over the view).
    void endCloseView(eng::Widget* sender, eng::TouchPhase phase);

    CallerGame* caller = nullptr;
    GlobalString* strings = nullptr;
    bool popupBusy = false;     // a dialog or animation of the match is showing
    bool decisionHold = false;  // a decision is pending: no move
    int aiMoveDue = 0;
    float aiTimer = 0;
    eng::Layer* viewLayer = nullptr;
    eng::Panel* viewPanel = nullptr;
    eng::Panel* cardPanel = nullptr;
    bool viewClosed = true;

    static constexpr float kParkedX = 410;
};
