#pragma once
// The options panel: sound, speed, voice, table background, and the game-information, rating,
// records and rules pages. Owned by the main menu and the shop; every change is saved at once.
#include <functional>
#include <string>

#include "data/global_string.h"
#include "engine/widgets.h"

class confLayer : public eng::Layer {
  public:
    confLayer();
    static confLayer* create() { return eng::make<confLayer>(); }

    void addImage();
    void dispConf();
    void dispGameInfo();
    void dispSimInfo();
    // The records page (slot 0 overall, 1..9 an opponent) and its reset confirmation.
    void dispRecords(int slot);
    void dispRecordsReset();
    void dispReplays();
    // Page k of the rules (0 the first).
    void dispRules(int k);

    void clickClose(eng::Widget* sender, eng::TouchPhase phase);
    void clickSound(eng::Widget* sender, eng::TouchPhase phase);
    void clickSpeed(eng::Widget* sender, eng::TouchPhase phase);
    void clickWho(eng::Widget* sender, eng::TouchPhase phase);
    void clickPan0(eng::Widget* sender, eng::TouchPhase phase);
    void clickPan1(eng::Widget* sender, eng::TouchPhase phase);
    void clickPan2(eng::Widget* sender, eng::TouchPhase phase);
    void clickGinfo(eng::Widget* sender, eng::TouchPhase phase);
    void clickSimfo(eng::Widget* sender, eng::TouchPhase phase);
    void clickBack(eng::Widget* sender, eng::TouchPhase phase);
    void clickRecords(eng::Widget* sender, eng::TouchPhase phase);
    void clickHelp(eng::Widget* sender, eng::TouchPhase phase);
    void clickRulesPrev(eng::Widget* sender, eng::TouchPhase phase);
    void clickRulesNext(eng::Widget* sender, eng::TouchPhase phase);
    void clickGuideAgain(eng::Widget* sender, eng::TouchPhase phase);

    bool isOpen() const { return panel != nullptr && panel->childCount() > 0; }
    // The Back key over the panel: a rules page goes back a page, the reset question back to
    // the records, the first rules page and the other pages back to the options, the options
    // page closes. False when the panel is closed.
    bool backKey();

    // Buttons of the options page and of the rules page.
    static constexpr int kHelpTag = 95;
    static constexpr int kRulesPrevTag = 11, kRulesNextTag = 12, kGuideAgainTag = 13;
    enum class Shown { Closed, Options, GameInfo, Rating, Records, RecordsReset, Rules };
    Shown shown = Shown::Closed;
    int rulesPage = 0;  // while shown is Rules

    GlobalString* strings = nullptr;
    eng::Layer* panelLayer = nullptr;
    eng::Panel* panel = nullptr;
    eng::Button* soundButton = nullptr;
    eng::Button* speedButton = nullptr;
    eng::Button* whoButton = nullptr;
    eng::Button* tableButtons[3] = {};
    eng::ImageView* tableMark = nullptr;
    int recordsSlot = 0;

  private:
    eng::Button* addToggle(int tag, float y, int setting, int caption0, int caption1,
                           void (confLayer::*handler)(eng::Widget*, eng::TouchPhase));
    void pageFrame(int titleId, bool withClose);
    void choosePan(int pan);
    void addRecordFigures(int slot);
    void backToRecords();
    void addMoneyPlot();
};

// Shows a toggle's setting: its picture and which caption is lit.
void showToggle(eng::Button* toggle, int setting);
