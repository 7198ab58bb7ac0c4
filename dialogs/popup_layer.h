#pragma once
// The match's dialog layer: every decision, result and money transfer of a match is shown on it
// and reported back through CallerGame. Defined across dialogs/ by dialog family:
//   popup_layer.cpp         construction, standard frame, close sequence, queue   (frame)
//   go_stop_dialogs.cpp     the user's Go/Stop dialog and the opponent's notice     (settle)
//   result_dialogs.cpp      win, loss and carry-over dialogs                       (settle)
//   pasan_dialogs.cpp       opponent bankruptcy and the rating prompt              (settle)
//   special_dialogs.cpp     shake, one-of-two, nine-month, mission, chongtong, ppuk (frame)
//   item_dialogs.cpp        in-match item shop and free rewards                    (frame)
#include <string>

#include "engine/widgets.h"
#include "rules/caller_game.h"

class GlobalString;
class LayerMessage;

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
    // A dialog is open (or queued to open).
    bool isDialogOpen() const;
    // (end frame)

    // [settle] go_stop_dialogs.cpp, result_dialogs.cpp, pasan_dialogs.cpp
    // (end settle)
};
