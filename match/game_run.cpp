// The match scene: construction, the table's widgets, the slot arrays and the panels' refresh.
#include "match/game_run.h"

#include <cstdio>
#include <string_view>

#include "data/global_string.h"
#include "dialogs/popup_layer.h"
#include "engine/action.h"
#include "match/capture_preview.h"
#include "match/guide.h"
#include "match/match_exits.h"
#include "match/slot_layout.h"
#include "match/test_layer.h"
#include "rules/table_tags.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace {

using slotLayout::kHandX;

// A slot array of n places, each at the place the layout table gives slot i.
template <class Place>
void fillSlots(PosArray& array, int n, Place place) {
    slotLayout::places().forgetAll(array);
    array.clear();
    for (int i = 0; i < n; ++i) {
        objPos* p = array.add();
        p->slotNo = i;
        slotLayout::places().put(p, place(i));
    }
}

void fillRow(PosArray& array, CardLayout::Pile pile, int isAi) {
    const slotLayout::Row row = slotLayout::pileRow(pile, isAi);
    fillSlots(array, row.places, [&](int i) {
        return slotLayout::Place{row.x0 + row.dx * i, row.y};
    });
}

Action* blinkForever() {
    return act::forever(
        act::sequence({act::fadeOut(0.05), act::delay(0.3), act::fadeIn(0.05), act::delay(0.3)}));
}

Action* bobForever() {
    return act::forever(act::sequence({act::moveBy(0.2, {0, 5}), act::moveBy(0.2, {0, -5})}));
}

// A mark that blinks or bobs forever while it is shown. The loop runs only while the mark is
// visible, so hidden marks cost an idle frame nothing; each showing starts it afresh from the
// mark's resting place and full opacity. The loop is built once and restarted (starting an
// action resets all of its state), as the marks come and go every turn.
class LoopingMark : public ImageView {
  public:
    static constexpr int kLoopTag = 7001;
    LoopingMark(Action* (*loop)(), Vec2 rest) : loop_(loop), rest_(rest) {}
    void setVisible(bool v) override {
        const bool was = isVisible();
        ImageView::setVisible(v);
        if (v == was) return;
        stopActionByTag(kLoopTag);
        setPosition(rest_);
        setOpacity(255);
        if (!v) return;
        if (!action_) {
            action_ = loop_();
            action_->setTag(kLoopTag);
        }
        runAction(action_);
    }

  private:
    Action* (*loop_)();
    Vec2 rest_;
    Ptr<Action> action_;
};

// A hidden looping mark (scale 1, centred) on parent.
ImageView* loopingMark(Node* parent, const char* picture, int tag, int z, float x, float y,
                       Action* (*loop)()) {
    auto* m = make<LoopingMark>(loop, Vec2{x, y});
    m->loadPicture(picture, true);
    m->setAnchorPoint(0.5f, 0.5f);
    m->setPosition(x, y);
    m->setTag(tag);
    m->setLocalZOrder(z);
    m->ImageView::setVisible(false);
    parent->addChild(m);
    return m;
}

}  // namespace

Scene* gameRun::scene() {
    auto* s = Scene::create();
    if (auto* layer = create()) s->addChild(layer);
    return s;
}

gameRun* gameRun::create() {
    // A floating object that nobody keeps is freed when the frame pool drains.
    auto* g = make<gameRun>();
    return g->init() ? g : nullptr;
}

gameRun::gameRun() {
    // A new table starts a new round; only what the match carries in survives it.
    restartTableRound();
}

gameRun::~gameRun() {
    // A match built before this one was freed (scene to scene) is the current one now: leave
    // the globals to it.
    const bool current = centAry == &centStore || centAry == nullptr;
    // The tree goes with this layer.
    if (paeViews == &viewStore) useCardViews(nullptr);
    viewStore.clear();
    centStore.clear();
    aiStore.clear();
    if (centAry == &centStore) centAry = nullptr;
    if (aiAry == &aiStore) aiAry = nullptr;
    for (PosArray* a :
         {&myHand, &othHand, &badak, &myGwangPile, &othGwangPile, &myTenPile, &othTenPile,
          &myFivePile, &othFivePile, &myPeePile, &othPeePile, &myPoktanList, &othPoktanList}) {
        slotLayout::places().forgetAll(*a);
        a->clear();
    }
    aniQueue.clear();
    effectQueue.clear();
    armQueue.clear();
    if (current) isINGAME = false;
}

bool gameRun::init() {
    isINGAME = true;
    speedFactor = gSpeed == 1 ? 0.6f : 1.1f;
    Sound::stopBGM();
    MILLGI = 1;

    MISS_CONDISION = MISSNUM_1 = MISSNUM_2 = MISSNUM_3 = MISSNUM_4 = 0;
    isViewMission = false;
    JUM_My = JUM_Ai = GO_My = GO_Ai = HUN_My = HUN_Ai = BOMB_My = BOMB_Ai = PPUK_My = PPUK_Ai = 0;
    firstPlayer = 0;
    Static::getInstance()->whoseTurn = 0;
    step = deckShown = deckPos = 0;

    centStore.clear();
    aiStore.clear();
    centAry = &centStore;
    aiAry = &aiStore;
    centStore.reserve(50);
    viewStore.clear();
    useCardViews(&viewStore);

    iniArrays();
    strings = GlobalString::getInstance();
    addImage();

    message = LayerMessage::create();
    addChild(message, 19000, 19000);

    scheduleUpdate();
    setKeyEnabled(true);
    // For a player at the window: the first match's guide and the capture preview.
    Guide::attach(this);
    CapturePreview::attach(this);
    // The round starts by itself if the start picture is not touched.
    startLayout->runAction(
        act::sequence({act::delay(2 * speedFactor), act::call([this] { endStartAny(); })}));
    return true;
}

void gameRun::onEnter() {
    Layer::onEnter();
    // Real input arrives through the widgets' own handlers.
    setTouchEnabled(true);
    onTouchBegan = [this](Vec2) {
        onTouchesBegan();
        return true;
    };
    onTouchMoved = [this](Vec2) { onTouchesMoved(); };
    onTouchEnded = [this](Vec2) { onTouchesEnded(); };
}

void gameRun::onExit() {
    Layer::onExit();
}

void gameRun::iniArrays() {
    fillSlots(myHand, 10, [](int i) { return slotLayout::Place{kHandX[i], slotLayout::kHandY}; });
    fillSlots(othHand, 10, [](int i) {
        return slotLayout::Place{slotLayout::othHandX(i), slotLayout::othHandY(i)};
    });
    fillSlots(badak, 12, slotLayout::floorPlace);
    fillRow(myGwangPile, CardLayout::Gwang, 0);
    fillRow(othGwangPile, CardLayout::Gwang, 1);
    fillRow(myTenPile, CardLayout::Ten, 0);
    fillRow(othTenPile, CardLayout::Ten, 1);
    fillRow(myFivePile, CardLayout::Five, 0);
    fillRow(othFivePile, CardLayout::Five, 1);
    fillRow(myPeePile, CardLayout::Pee, 0);
    fillRow(othPeePile, CardLayout::Pee, 1);
    slotLayout::places().forgetAll(myPoktanList);
    slotLayout::places().forgetAll(othPoktanList);
    myPoktanList.clear();
    othPoktanList.clear();
}

void gameRun::addImage() {
    addTablePicture();
    addPanels();
    addExitAndShop();
    addPeekButtons();
    addTableMarks();
    addMissionPictures();
    addBakMarks();
    addStakeAndLayers();
    addPileAreas();
}

// Table picture: gPan 0 the first, 1 and 2 the second and third.
void gameRun::addTablePicture() {
    if (gPan <= 0)
        std::snprintf(textBuf, sizeof textBuf, "img/ui_pan.png");
    else
        std::snprintf(textBuf, sizeof textBuf, "img/ui_pan%d.png", (gPan > 2 ? 2 : gPan) + 1);
    UtilImage::createUIImage(this, textBuf, false, -1, 0, true, 568, 320, 0, 1);
}

// The layers and panels of the table, both info panels, the dialog layer, the start panel.
void gameRun::addPanels() {
    tableLayer = Layer::create();
    tableLayer->setContentSize({1136, 640});
    tableLayer->setPosition(0, 0);
    addChild(tableLayer, 0, 0);
    tableLayout = UtilImage::createLayout(tableLayer, 1, 1, 0, 0, 1136, 640, false, true);
    myCover = UtilImage::createLayout(tableLayer, 2, 2, 0, 0, 1136, 225, true, true);
    othCover = UtilImage::createLayout(tableLayer, 3, 3, 0, 555, 1136, 85, false, true);
    blockLayout = UtilImage::createLayout(tableLayer, 4, 4, 0, 0, 1136, 640, false, false);
    startLayout = UtilImage::createLayout(tableLayer, 10, 10, 0, 0, 1136, 640, true, true);
    startLayout->setTouchCallback([this](Widget* w, TouchPhase ph) { clickStart(w, ph); });

    myInfo = infoLayer::create(-1);
    myInfo->setPosition(900, 149);
    tableLayer->addChild(myInfo, 5);
    othInfo = infoLayer::create(PC_LEVEL);
    othInfo->setPosition(900, 452);
    tableLayer->addChild(othInfo, 5);
    myInfo->addGumek(GUM_MY);
    othInfo->addGumek(GUM_AI);

    popup = popupLayer::create();
    popup->setParentNode(this);
    tableLayer->addChild(popup, 9, 9);

    ImageView* start =
        UtilImage::createUIImage(startLayout, "start.png", true, 0, 0, true, 568, 320, 0, 1);
    start->runAction(
        act::forever(act::sequence({act::scaleTo(0.4, 1.06f), act::scaleTo(0.4, 0.94f)})));
}

// Exit and shop, with invisible copies on the block panel so both work while it is up.
void gameRun::addExitAndShop() {
    for (Panel* parent : {tableLayout, blockLayout}) {
        Button* ex = UtilImage::createUIButton(parent, "exit.png", "exit.png", "", true, 100, 100,
                                               55, 600, 0);
        ex->setTouchCallback([this](Widget* w, TouchPhase ph) { clickExit(w, ph); });
        Button* shop = UtilImage::createUIButton(parent, "shop.png", "shop.png", "", true,
                                                 kShopButtonTag, 105, 440, 505, 0);
        shop->setTouchCallback([this](Widget* w, TouchPhase ph) { clickShop(w, ph); });
        if (parent == blockLayout) {
            ex->setOpacity(0);
            shop->setOpacity(0);
        }
    }
}

// Peek buttons: a title and a count label each.
void gameRun::addPeekButtons() {
    const char* bold = "fonts/NanumGothicExtraBold.ttf";
    backViewBtn = UtilImage::createUIButton(tableLayout, "p_button.png", "p_button.png", "", true,
                                            1200, 10, 868, 282, 0);
    otherViewBtn = UtilImage::createUIButton(tableLayout, "p_button.png", "p_button.png", "", true,
                                             1201, 10, 868, 508, 0);
    backViewBtn->setTouchCallback([this](Widget* w, TouchPhase ph) { clickBackView(w, ph); });
    otherViewBtn->setTouchCallback([this](Widget* w, TouchPhase ph) { clickOtherView(w, ph); });
    struct Peek {
        Button* button;
        int title, count, stock;
        float countDy;
    } peeks[2] = {{backViewBtn, 1500, 1501, GBACKVIEW, -22},
                  {otherViewBtn, 1502, 1503, GOTHVIEW, -30}};
    for (const Peek& pk : peeks) {
        pk.button->setVisible(false);
        const Size sz = pk.button->contentSize();
        UtilImage::createUILabelTTF(pk.button,
                                    Utilss::replaceAll(strings->getString(pk.title), "|n", "\n"),
                                    bold, 16, -1, 0, sz.width / 2, sz.height / 2 + 12);
        UtilImage::createUILabelTTF(pk.button,
                                    Utilss::formatNumber(strings->getString(pk.count), pk.stock),
                                    bold, 20, tableTag::PeekCount, 0, sz.width / 2,
                                    sz.height / 2 + pk.countDy, 0.5f, 0.5f, 255, 255, 0);
    }
}

// The next deck card, turn marks, capture focus, hand arrows, floor badges, set marks.
void gameRun::addTableMarks() {
    nextPaeView =
        UtilImage::createUIImage(tableLayout, "p0.png", true, 3000, 3000, false, 0, 0, 0, 0.8f);
    nextPaeView->setOpacity(100);
    myTurnMark = loopingMark(tableLayout, "my_select.png", 1000, 1000, 568, 75, blinkForever);
    othTurnMark = loopingMark(tableLayout, "p_mini_select.png", 1001, 10, 842, 600, blinkForever);
    gainFocus =
        UtilImage::createUIImage(tableLayout, "focus.png", true, 111, 9, false, 0, 0, 0, 1.5f);

    for (int i = 0; i < tableTag::kHandSlots; ++i) {
        loopingMark(tableLayout, "arrow01.png", tableTag::HandMatchArrow + i, 1002, kHandX[i], 140,
                    bobForever);
        loopingMark(tableLayout, "arrow02.png", tableTag::HandGoodunjaArrow + i, 1002, kHandX[i],
                    140, bobForever);
    }

    UtilImage::createUIImage(tableLayout, "dispbadk.png", true, tableTag::PileBadgeMine, 80, false,
                             0, 165, 0, 1);
    UtilImage::createUIImage(tableLayout, "dispbadk.png", true, tableTag::PileBadgeAi, 80, false, 0,
                             580, 0, 1);

    ImageView** marks[5] = {&setMark1, &setMark2, &setMark3, &setMark4, &setMark5};
    for (int k = 0; k < 5; ++k) {
        std::snprintf(textBuf, sizeof textBuf, "mark%d.png", 6 - k);
        *marks[k] =
            UtilImage::createUIImage(tableLayout, textBuf, true, 14 + k, 10, false, 120, 545, 0, 1);
    }
}

void gameRun::addMissionPictures() {
    missionPanel = UtilImage::createUIImageView("mission.png", true, 21, 21, true, 900, 335, 0, 0);
    tableLayout->addChild(missionPanel);
    missionPanel->setPositionX(1200);  // off screen until a mission is shown

    UtilImage::createUIImage(tableLayout, "mission8.png", true, tableTag::CarryOverSign, 1, false,
                             430, 315, 0, 1);
    UtilImage::createUIImage(tableLayout, "mission5.png", true, tableTag::CarryOverFigure, 1, false,
                             450, 315, 0, 0.5f, 0, 1);
}

// Bak warnings: the user's three under the floor, the opponent's three above.
void gameRun::addBakMarks() {
    ImageView** baks[6] = {&myBakMark1,  &myBakMark2,  &myBakMark3,
                           &othBakMark1, &othBakMark2, &othBakMark3};
    const float bakX[3] = {152, 300, 730};
    for (int k = 0; k < 6; ++k) {
        ImageView* m = UtilImage::createUIImage(tableLayout, "mark1.png", true, 200 + k, 5, false,
                                                bakX[k % 3], k < 3 ? 185 : 595, 0, 1);
        std::snprintf(textBuf, sizeof textBuf, "mark%d.png", 7 + k % 3);
        const Size sz = m->contentSize();
        UtilImage::createUIImage(m, textBuf, true, -1, 0, true, sz.width / 2, sz.height / 2, 0, 1);
        *baks[k] = m;
    }
}

// The stake, the opponent driver and the quit dialog.
void gameRun::addStakeAndLayers() {
    stakeLabel = UtilImage::createUILabelTTF(
        tableLayout, Utilss::formatNumber(strings->getString(821), Static::getJum_Gumek()),
        "fonts/NanumGothic.ttf", 30, 9998, 10, 1015, 390);

    aiLayer = testLayer::create();
    aiLayer->setParentNode(this);
    addChild(aiLayer, 10);
    exitLayer = ExitLayer::create();
    exitLayer->leaveMatch = [] { leaveFor(matchExits().menu, "menu"); };
    addChild(exitLayer, 29000);
    // A round over (step 4) owes its money: leaving goes through its result dialog.
    exitLayer->settleBeforeLeaving = [this] { return popup && popup->leaveSettled(step == 4); };
}

void gameRun::changeGumek() {
    callChangeInfo();
}

void gameRun::callChangeInfo() {
    if (myInfo) myInfo->addGumek(GUM_MY);
    if (othInfo) othInfo->addGumek(GUM_AI);
    // An opponent's bankruptcy raises the stake; the table shows the one in force.
    if (stakeLabel)
        stakeLabel->setString(
            Utilss::formatNumber(strings->getString(821), Static::getJum_Gumek()));
}

void gameRun::callMoneyMoved(const char* why) {
    // The round's end record (which settled it) comes before the refill of the bankrupt opponent.
    if (roundEndArmed && std::string_view(why) == "opponent_refill")
        reportRoundEnd(resultCode::OpponentBankrupt);
    matchLog().onMoney(why);
}

void gameRun::changeMyInfo() {
    refreshPanel(0);
}

void gameRun::changeAiInfo() {
    refreshPanel(1);
}
