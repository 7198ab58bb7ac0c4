#pragma once
// The main menu: the ladder of nine opponents, options, the game service, the free-money video,
// the shop and the user's money, stake and medals. Back opens and closes the quit dialog.
#include <functional>

#include "data/global_string.h"
#include "dialogs/exit_layer.h"
#include "engine/armature.h"
#include "engine/widgets.h"
#include "scenes/video_request.h"

class confLayer;
class LayerMessage;
class RezNativeData;

class mainScene : public eng::Layer {
  public:
    mainScene();
    ~mainScene() override;
    static eng::Scene* scene();

    // Tags the headless session taps: opponent k's box is kOpponentBoxTag + k - 1; the question
    // that follows has No and Yes.
    static constexpr int kOpponentBoxTag = 30;
    static constexpr int kAskNoTag = 20, kAskYesTag = 21;

    void init();
    void addImage();
    void listenForNotices();
    void addPanels();
    void addMenuIcons();
    void addOpponentLadder();
    void addOpponentBox(int i);
    void addShop();
    void addOptions();
    void addInfoPanel();
    void addExitLayer();
    void reportAchievements();
    std::function<void(eng::Widget*, eng::TouchPhase)> handler(
        void (mainScene::*fn)(eng::Widget*, eng::TouchPhase));
    void update(float dt) override;
    void clickStart(eng::Widget* sender, eng::TouchPhase phase);
    void askGame(int index);
    void clickYesGame(eng::Widget* sender, eng::TouchPhase phase);
    void clickNoGame(eng::Widget* sender, eng::TouchPhase phase);
    void clickConf(eng::Widget* sender, eng::TouchPhase phase);
    void clickLeader(eng::Widget* sender, eng::TouchPhase phase);
    void clickAchive(eng::Widget* sender, eng::TouchPhase phase);
    void clickFee(eng::Widget* sender, eng::TouchPhase phase);
    void dispADS();
    void clickViewAds(eng::Widget* sender, eng::TouchPhase phase);
    void clickCloseADS(eng::Widget* sender, eng::TouchPhase phase);
    void doNotification(eng::Ref* obj);
    void dispMsg();
    void dispMsg2();
    void clickShop(eng::Widget* sender, eng::TouchPhase phase);
    void endAniShop(eng::Armature* armature, eng::MovementEvent event, const std::string& movement);
    void viewMyInfo();
    void onKeyReleased(int code) override;
    // The opponent question for k (1..9) answered Yes at once: what a tap on box k and Yes does.
    void startMatch(int k);

    // The ladder score of the saved bankruptcy counts, with the medal factor.
    static int ladderScore();

    GlobalString* strings = nullptr;
    char textBuf[100] = {};
    ExitLayer* exitLayer = nullptr;
    bool videoLocked = true;
    float recheckTimer = 0;
    eng::Button* feeButton = nullptr;
    LayerMessage* toast = nullptr;
    confLayer* options = nullptr;
    eng::Layer* rootLayer = nullptr;
    eng::Panel* mainPanel = nullptr;
    eng::Panel* overlayPanel = nullptr;
    eng::ImageView* infoPanel = nullptr;
    // A video was asked for and its outcome has not come back yet.
    VideoRequest video;  // the open video request, if any
    // The menu is being left (the shop animation runs, or a match was chosen).
    bool leaving = false;
};
