#pragma once
// The quit dialog: end the application (main menu) or leave the running match.
#include <functional>

#include "data/global_string.h"
#include "engine/widgets.h"

class ExitLayer : public eng::Layer {
  public:
    ExitLayer();
    static ExitLayer* create() { return eng::make<ExitLayer>(); }
    void dispExit();
    void goOutGame();
    void clickCancel(eng::Widget* sender, eng::TouchPhase phase);
    void clickExit(eng::Widget* sender, eng::TouchPhase phase);
    void clickGoOut(eng::Widget* sender, eng::TouchPhase phase);

    GlobalString* strings = nullptr;
    eng::Layer* dialogLayer = nullptr;
    eng::Panel* dialogPanel = nullptr;

    // --- Added by this project next to the specified operations ---
    // Back key of the main menu (inMatch false) and of the match: codes 6 and 7 open the
    // scene's form, or close the open dialog.
    void onBackKey(int code, bool inMatch);
    // Removes the open dialog (its panel's children and its layer).
    void closeDialog();
    bool isOpen() const { return dialogLayer != nullptr; }
    // Where leaving the match goes; the match sets it (dialogs know no scene).
    std::function<void()> leaveMatch;
    // Asked before the match is left: true when it took the leaving over (a round's money due
    // is settled first, and the settlement's own way out leaves).
    std::function<bool()> settleBeforeLeaving;

  private:
    void buildFrame(int titleId, const std::string& body, bool inMatch);
};
