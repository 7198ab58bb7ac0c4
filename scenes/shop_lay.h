#pragma once
// The shop: three item packages, the money video and the item video with their cooldowns, the
// options panel and the way back to the menu.
#include "data/global_string.h"
#include "engine/widgets.h"
#include "scenes/video_request.h"

class confLayer;
class LayerMessage;

class shopLay : public eng::Layer {
  public:
    shopLay();
    ~shopLay() override;
    static eng::Scene* scene();
    void init();
    void update(float dt) override;

    void clickConf(eng::Widget* sender, eng::TouchPhase phase);
    void clickFee(eng::Widget* sender, eng::TouchPhase phase);
    void clickFreeAds(eng::Widget* sender, eng::TouchPhase phase);
    void clickClose(eng::Widget* sender, eng::TouchPhase phase);
    // Back (Escape on the desktop): closes the open panel, else goes back as the arrow does.
    void onKeyReleased(int code) override;
    void clickGumae(eng::Widget* sender, eng::TouchPhase phase);
    void clickSYes(eng::Widget* sender, eng::TouchPhase phase);
    void clickSNo(eng::Widget* sender, eng::TouchPhase phase);
    void clickConfirm(eng::Widget* sender, eng::TouchPhase phase);
    void clickViewAds(eng::Widget* sender, eng::TouchPhase phase);
    void clickViewFreeAds(eng::Widget* sender, eng::TouchPhase phase);
    void clickCloseADS(eng::Widget* sender, eng::TouchPhase phase);
    void clickCloseFreeADS(eng::Widget* sender, eng::TouchPhase phase);

    void doNotification(eng::Ref* obj);
    void dispShop(int package);
    void dispADS();
    void dispFreeADS();
    void dispMsg();
    void dispMsgFree();
    void dispMsg2();

    GlobalString* strings = nullptr;
    int videoKind = 0;  // 0 money video, 1 item video
    bool moneyVideoLocked = true;
    bool itemVideoLocked = true;
    float moneyPoll = 0, itemPoll = 0;
    int selectedPackage = -1;
    eng::Panel* mainPanel = nullptr;
    eng::Panel* dialogPanel = nullptr;
    eng::Button* feeButton = nullptr;
    eng::Button* freeItemButton = nullptr;
    confLayer* options = nullptr;
    LayerMessage* toast = nullptr;
    // A video was asked for and its outcome has not come back yet.
    VideoRequest video;  // the open video request, if any
    bool leaving = false;

  private:
    void buildPage();
    void startVideo(int kind);
};
