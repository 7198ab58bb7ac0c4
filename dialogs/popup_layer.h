#pragma once
// The match's dialog layer: every decision, result and money transfer of a match is shown on it
// and reported back through CallerGame. Defined across dialogs/ by dialog family:
//   popup_layer.cpp         construction, standard frame, close sequence, queue   (frame)
//   go_stop_dialogs.cpp     the user's Go/Stop dialog and the opponent's notice     (settle)
//   result_dialogs.cpp      win, loss and carry-over dialogs                       (settle)
//   pasan_dialogs.cpp       opponent bankruptcy and the rating prompt              (settle)
//   special_dialogs.cpp     shake, one-of-two, nine-month, mission, chongtong, ppuk (frame)
//   item_dialogs.cpp        in-match item shop and free rewards                    (frame)
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/widgets.h"
#include "rules/caller_game.h"
#include "rules/settlement.h"

class GlobalString;
class LayerMessage;
struct RoundTally;
using objJumsu = RoundTally;

class popupLayer : public eng::Layer {
  public:
    popupLayer();
    ~popupLayer() override;
    static popupLayer* create();
    void setParentNode(CallerGame* c) { caller = c; }
    void onEnter() override;

    char textBuf[100] = {};
    GlobalString* strings = nullptr;
    CallerGame* caller = nullptr;
    int aiShakeIndex = -1;
    float delayFactor = 1.0f;
    eng::ImageView* clockSprite = nullptr;
    eng::Layer* dialogLayer = nullptr;
    eng::Panel* dialogPanel = nullptr;
    eng::Panel* freePanel = nullptr;
    // Counts the dialogs and free offers opened: tells one open dialog from the next even
    // where the new panel reuses the old one's memory (the bot answers each once).
    int dialogSerial = 0;
    LayerMessage* toast = nullptr;
    eng::Button* freeButton = nullptr;
    int shopChoice = 0;

    // --- Go/Stop (go_stop_dialogs.cpp) ---
    void dispGoStop();
    void dispGoStop_AI(bool go);

    // --- Win and loss (result_dialogs.cpp) ---
    void dispWIN();
    void dispFAIL();
    void dispMilGi(int from);

    // --- Opponent bankruptcy and rating (pasan_dialogs.cpp) ---
    void dispAI_Pasan();
    void dispAI_Pasan_goPyenga();

    // --- Special events (special_dialogs.cpp) ---
    void dispHundlePop(int index, int c1, int c2, int c3);
    void dispHundlePop_AI(int index, int c1, int c2, int c3);
    void dispSelecOneOfTwoPae(int idA, int idB, int cardA, int cardB);
    void dispNineToDoublePee();
    void dispMission();
    void dispChongTong(int firstCard);
    void dispWinChongTong();
    void dispPPuk(bool opponentGains);
    void dispWin3PPUK();
    void dispFail3PPUK();

    // --- Items and free rewards (item_dialogs.cpp) ---
    void doNotification(eng::Ref* obj);
    void dispMsgFree();
    void dispMsg2();
    void dispFreeAddView();
    void addImgFree();
    void dispShop_1();
    void dispShop_2();

    // ---------------------------------------------------------------------------------------
    // Added by this project next to the specified names. Each group is kept by one file.
    // ---------------------------------------------------------------------------------------

    // [frame] popup_layer.cpp, special_dialogs.cpp, item_dialogs.cpp
    //
    // Every dialog is built the same way:
    //
    //   void popupLayer::dispX(int a) {
    //       if (deferDialog([this, a] { dispX(a); })) return;  // another dialog is open
    //       eng::Panel* p = openFrame("popup.png", 200);         // frame, bar, title text 200
    //       addDialogLabel(p, text, 30, 568, 320);
    //       addDialogButton(p, 100, 20, 408, 150, 211, [this](eng::Button* b) {
    //           Sound::playEffect("fx/fx_touch.mp3");
    //           closeDialog();
    //           caller->callSetOkBtn(...);
    //       });
    //   }
    //
    // Queue: a dialog asked for while another is open waits, in arrival order, and opens once
    // the open one has closed and the handler that closed it has returned. A dialog opened by
    // that handler itself (directly or through caller) continues the conversation and opens at
    // once; the queue waits behind it.

    // A dialog is open or waiting to open.
    bool isDialogOpen() const;
    // Dialogs waiting behind the open one.
    int queuedDialogs() const { return static_cast<int>(dialogQueue_.size()); }
    // True when a dialog is open: `open` is kept and run when its turn comes (so the caller
    // returns at once). False when nothing is open: the caller builds its dialog now.
    bool deferDialog(std::function<void()> open);
    // The standard frame: a 1136 × 640 layer (tag 0, z 0) holding a full-screen panel that
    // takes every touch (tag 1, z 1), the frame picture centred at (568, 320) and, with
    // titleId >= 0, the title bar "bar.png" and the title (black, bold) at (568, 510).
    // Sets dialogLayer/dialogPanel and returns the panel.
    eng::Panel* openFrame(const char* framePicture = "popup.png", int titleId = -1,
                          float titleSize = 35);
    // The same with a composed title ("" = no bar, no title).
    eng::Panel* openFrameTitled(const char* framePicture, const std::string& title,
                                float titleSize = 35);
    // Pictures of a dialog button; the disabled picture may be "" (none).
    struct ButtonLook {
        const char* normal = "button.png";
        const char* pressed = "button2.png";
        const char* disabled = "button2.png";
        bool fromSheet = true;
    };
    using DialogHandler = std::function<void(eng::Button* pressed)>;
    // A press-zoom button on parent with text textId (black, size 30, centred; -1 = no label).
    // onEnded runs on touch end only (other phases are ignored) and plays its own sound; when
    // it leaves no dialog open, the next queued one opens.
    eng::Button* addDialogButton(eng::Node* parent, int tag, int z, float x, float y, int textId,
                                 DialogHandler onEnded, const ButtonLook& look);
    // With "button.png" / "button2.png".
    eng::Button* addDialogButton(eng::Node* parent, int tag, int z, float x, float y, int textId,
                                 DialogHandler onEnded);
    // A centred bold text label; "|n" in text becomes a line break and each line is centred.
    eng::Label* addDialogLabel(eng::Node* parent, const std::string& text, float size, float x,
                               float y, eng::Color3 color = {255, 255, 255}, int tag = 0,
                               int z = 1);
    // The line explaining a side's score (each multiplier step and how the figure is made),
    // small and narrowed to fit the dialog frame.
    eng::Label* addScoreLine(eng::Node* parent, int side, float y);
    // A card picture "p%d.png" (tag 10, z 10) on parent.
    eng::ImageView* addCardPicture(eng::Node* parent, int card, float x, float y);
    // Runs fn after seconds (already scaled by the caller) unless the open dialog is closed
    // first: the timer lives on the dialog's layer. Like a button handler, the next queued
    // dialog opens after fn when fn leaves none open.
    void afterDelay(float seconds, std::function<void()> fn);
    // Removes exactly the open dialog's widgets and layer, hides the clock and forgets the
    // free-reward offer. Called outside a handler, it also opens the next queued dialog.
    void closeDialog();
    // Opens queued dialogs until one is open or none waits.
    void openNextDialog();

    // Handlers (touch end only, through addDialogButton).
    void clickYes(eng::Button* b);
    void clickNo(eng::Button* b);
    void removeHundleAI();
    void clickSelectOne(eng::Button* b);
    void clickNoNine(eng::Button* b);
    void clickYesNine(eng::Button* b);
    void removeMissionView();
    void clickExitChong(eng::Button* b);
    void clickStopChong(eng::Button* b);
    void clickMillgi_Chong(eng::Button* b);
    void clickGoOut_Win_Chong(eng::Button* b);
    void clickGoOnWin_Chong(eng::Button* b);
    void removePPUKAI();
    void clickEmpty(eng::Button* b);
    void clickMillgi_3Puk(eng::Button* b);
    void clickGoOut_Win_3Puk(eng::Button* b);
    void clickGoOnWin_3Puk(eng::Button* b);
    void clickGoOut_Puk(eng::Button* b);
    void clickGoOnFail_Puk(eng::Button* b);
    // The free-item button of the win dialog (tag 300) calls this.
    void clickFreeAddView(eng::Button* b);
    void clickGoFreeAds(eng::Button* b);
    void clickCloseFreeADS(eng::Button* b);
    void clickBackShop(eng::Button* b);
    void clickOthShop(eng::Button* b);
    void clickShopClose(eng::Button* b);
    void clickShopCancel(eng::Button* b);
    void clickShopOK(eng::Button* b);
    void clickConfirm(eng::Button* b);

    // Leaving the match over a round's result must not skip its money. A result dialog marks
    // the button that settles and leaves (the carry-over dialog, its way back to the result);
    // leaveSettled() presses it as a player would and returns true. Without such a dialog open,
    // with requestIfNone the press waits for the next one to open (its result is on its way).
    bool leaveSettled(bool requestIfNone);
    void markSettlingLeave(eng::Button* b);
    // The Back key: the free-reward offer and the item dialogs close (or step back) as their
    // own X or Cancel does, pressed as a player would. False when the open dialog is a question
    // that waits for its answer, or none is open.
    bool backKey();

  private:
    // The 5-point amount of the chongtong and three-ppuk dialogs: stake × MILLGI × 5.
    static int64_t fivePointAmount();
    void closeFreeOffer();
    void clearOpenDialog();

    std::deque<std::function<void()>> dialogQueue_;
    int handlerDepth_ = 0;
    bool freeOfferPending_ = false;         // a video was asked from the open win dialog's offer
    eng::Button* settlingLeave_ = nullptr;  // on the open dialog's panel
    eng::Button* backButton_ = nullptr;     // what Back presses on the open dialog, if anything
    bool leaveRequested_ = false;

  public:
    // (end frame)

    // [settle] go_stop_dialogs.cpp, result_dialogs.cpp, pasan_dialogs.cpp
    // Handlers of the Go/Stop, win, loss, carry-over, bankruptcy and rating dialogs.
    void clickStop(eng::Button* b);
    void clickGo(eng::Button* b);
    void endThink_Go();
    void endThink_Stop();
    void clickMillgi(eng::Button* b);
    void clickGoOut_Win(eng::Button* b);
    void clickGoOnWin(eng::Button* b);
    void clickGoOut(eng::Button* b);
    void clickGoOnFail(eng::Button* b);
    void clickMilgiCancel(eng::Button* b);
    void clickMilgiOK(eng::Button* b);
    void clickAiPasan(eng::Button* b);
    void clickPyengaNO(eng::Button* b);
    void clickPyengaOK(eng::Button* b);

    // The Go button's label: text 112 + the Gos made so far, held at the last Go label.
    static int goLabelText(int goCount);
    static constexpr int kLastGoLabel = 120;
    // The carry-over button's label for MILLGI.
    static int millgiLabelText(int millgi);
    // The four breakdown lines of a win or loss dialog for a tally, its points and Go count.
    // Line 2 is "" when no set applies (the dialog then leaves that label out).
    struct Breakdown {
        std::string cards, sets, reckoning, money;
    };
    Breakdown breakdown(const objJumsu& t, int points, int go, int baesu, int64_t stake,
                        bool win) const;

  private:
    void addBreakdown(eng::Panel* p, const Breakdown& b);
    // A won or lost round settled by the rules of rules/settlement.h: by its points, or for a
    // chongtong or a third stuck pile (instant) the five-point amount.
    void settleWin(bool instant, bool leave);
    void settleLoss(bool instant, bool leave);
    void settleRoundOf(int winner, bool instant, bool leave);
    void finishSettlement(const settlement::Outcome& o);
    void showAiPasan(const settlement::Bankruptcy& b);
    void leaveAfterPasan(eng::Button* b);

  public:
    // (end settle)
};
