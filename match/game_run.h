#pragma once
// The match scene: the table on which the user plays rounds against the current opponent.
// One class, defined across match/ by concern:
//   game_run.cpp     scene, construction, table layout, panels refresh     (table)
//   round_start.cpp  shuffle, deal, floor set-up, level deck arrangement   (table)
//   turn_flow.cpp    per-frame step machine, both sides' plays                 (flow)
//   hands.cpp        hand arrangement and hints, peek items, buttons, Back key  (flow)
//   end_of_turn.cpp  the end of a turn and the continuations after a bonus card (flow)
//   movement.cpp     card-move queue, effect queue, arrival callbacks      (flow)
//   captures.cpp     what a landed card takes, ppuk, kiss, sweep, pee payments, bak marks (capture)
//   tally.cpp        score tally and announcements                          (special)
//   special.cpp      shake, bomb, chongtong, one-of-two, nine-month        (special)
//   missions.cpp     mission draw, panel and outcome                        (special)
//   settlement.cpp   round end, result codes                                (settle)
#include <vector>

#include "dialogs/exit_layer.h"
#include "engine/armature.h"
#include "engine/ref.h"
#include "engine/widgets.h"
#include "match/card_views.h"
#include "match/info_layer.h"
#include "match/match_log.h"
#include "match/obj_ani.h"
#include "match/slot_layout.h"
#include "rules/caller_game.h"
#include "rules/landing.h"
#include "rules/records.h"
#include "rules/round_end.h"
#include "rules/round_tally.h"
#include "rules/rulebook.h"
#include "rules/settlement.h"
#include "rules/static.h"

class GlobalString;
class LayerMessage;
class popupLayer;
class testLayer;

class gameRun : public eng::Layer, public CallerGame {
  public:
    static eng::Scene* scene();
    static gameRun* create();
    gameRun();
    ~gameRun() override;
    bool init();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan() {}
    void onTouchesMoved() {}
    void onTouchesEnded() {}
    void onKeyReleased(int code) override;

    // --- CallerGame ---
    void callSetOtherClick(int deckIdx) override;
    void callSetOtherPoktan(int deckIdx) override;
    void callSetFromTestLay() override;
    void callSetHundle(int deckIdx, bool shake) override;
    void callSetOneOfTwoPae(int deckIdx) override;
    void callSetHundleAI(int deckIdx) override;
    void callSetNineToDoublePee(bool asPee) override;
    void callSetOkBtn(int code) override;
    void callChangeInfo() override;
    void callMoneyMoved(const char* why) override;
    void callSettled(const settlement::Outcome& o) override;

    // --- Match state ---
    // 0 shuffling, 1 deck builds up, 2 dealing, 3 playing, 4 round over: the round's phase.
    StepView step{tableRound().phase};
    int deckShown = 0;
    float deckOffsetX = 0, deckOffsetY = 0;
    // The round's fields are views of the table's round (state/table_round.h): the constructor
    // starts it afresh.
    int& deckPos = tableRound().deckPos;
    int& firstPlayer = tableRound().leader;
    float speedFactor = 1.1f;
    float turnTimer = 0;
    int popupWaitFrames = 0;
    int endFrameCount = 0;
    int effectCount = 0;
    int& turnCount = tableRound().turnCount;
    int &myPlayCount = tableRound().sides[0].plays, &aiPlayCount = tableRound().sides[1].plays;
    int &myHandCount = tableRound().sides[0].handCount,
        &othHandCount = tableRound().sides[1].handCount;
    int myGwangCount = 0, myTenCount = 0, myFiveCount = 0, myPeeCount = 0;
    int othGwangCount = 0, othTenCount = 0, othFiveCount = 0, othPeeCount = 0;
    int& peeStealCount = tableRound().turn.peeSteal;
    RoundTurn::List &turnPlayed = tableRound().turn.played, &turnGain = tableRound().turn.gain,
                    &turnPending = tableRound().turn.pending;
    bool& chooseOneOfTwo = tableRound().turn.chooseOneOfTwo;
    bool& ppukThisTurn = tableRound().turn.ppuk;
    bool &pendingKiss = tableRound().turn.pendingKiss, &pendingGet = tableRound().turn.pendingGet,
         &pendingBeat = tableRound().turn.pendingBeat;
    bool (&scoreEventShown)[13] = tableRound().scoreEventShown;
    bool &nineAskedMine = tableRound().sides[0].nineAsked,
         &nineAskedAi = tableRound().sides[1].nineAsked;
    bool& zzokRigged = tableRound().zzokRigged;
    bool &ppukShownMine = tableRound().sides[0].ppukShown,
         &ppukShownAi = tableRound().sides[1].ppukShown;
    bool& missionShown = tableRound().missionShown;
    bool &goStopPendingMine = tableRound().sides[0].goStopPending,
         &goStopPendingAi = tableRound().sides[1].goStopPending;
    bool aiGoStopPending = false;
    bool viewBlockedTable = false;  // the opponent-hand view set the table's block
    bool backViewOn = false;
    bool aniQueueActive = false, aniBusy = false;
    bool armBusy = false;
    char textBuf[100] = {};

    // Slot and list arrays (filled in init, emptied by the destructor); pass &myHand and so on
    // to the rules engine.
    PosArray myHand, othHand, badak;
    PosArray myGwangPile, othGwangPile, myTenPile, othTenPile, myFivePile, othFivePile, myPeePile,
        othPeePile;
    PosArray myPoktanList, othPoktanList;
    eng::RefList<objAni> aniQueue, effectQueue, armQueue;
    onePees onePee;
    GlobalString* strings = nullptr;

    // Containers and widgets of the table.
    eng::Layer* tableLayer = nullptr;
    eng::Panel* tableLayout = nullptr;
    eng::Panel* startLayout = nullptr;
    eng::Panel* blockLayout = nullptr;
    eng::Panel* myCover = nullptr;
    eng::Panel* othCover = nullptr;
    infoLayer* myInfo = nullptr;
    infoLayer* othInfo = nullptr;
    popupLayer* popup = nullptr;
    LayerMessage* message = nullptr;
    testLayer* aiLayer = nullptr;
    ExitLayer* exitLayer = nullptr;
    // Direct references: tags 1000/1001 and 1200/1201 collide with card widgets of deck
    // indices 0 and 1, so these are never looked up by tag.
    eng::Button* backViewBtn = nullptr;
    eng::Button* otherViewBtn = nullptr;
    eng::ImageView* nextPaeView = nullptr;
    eng::ImageView* myTurnMark = nullptr;
    eng::ImageView* othTurnMark = nullptr;
    eng::ImageView* gainFocus = nullptr;
    eng::ImageView *setMark1 = nullptr, *setMark2 = nullptr, *setMark3 = nullptr,
                   *setMark4 = nullptr, *setMark5 = nullptr;
    eng::ImageView* missionPanel = nullptr;
    eng::ImageView *myBakMark1 = nullptr, *myBakMark2 = nullptr, *myBakMark3 = nullptr;
    eng::ImageView *othBakMark1 = nullptr, *othBakMark2 = nullptr, *othBakMark3 = nullptr;

    // --- Scene and layout (game_run.cpp) ---
    void iniArrays();
    void addImage();
    void addTablePicture();
    void addPanels();
    void addExitAndShop();
    void addPeekButtons();
    void addTableMarks();
    void addMissionPictures();
    void addBakMarks();
    void addStakeAndLayers();

    // --- The larger view of a side's capture piles (pile_view.cpp) ---
    eng::Panel* pileArea[2] = {nullptr, nullptr};  // touch areas over each side's piles
    eng::Panel* pileView = nullptr;                // open view, null when closed
    int pileViewSide = 0;
    void addPileAreas();
    bool canOpenPileView() const;
    void openPileView(int side);
    void closePileView();
    void changeGumek();
    void changeMyInfo();
    void changeAiInfo();

    // --- Round start (round_start.cpp) ---
    void clickStart(eng::Widget* sender, eng::TouchPhase phase);
    void endStartAny();
    void Shuffle_PAE();
    void gameStartIni();
    void makeDeal_Pae();
    void Badak_ArrangeIni();
    bool checkBonusBadakPae();
    void getMachPae(objPos* pos);
    void CheckGoodunJa();
    void checkChangePaeFromLevel();
    void endBaseMoveToBadak(eng::Node* node);
    void endBaseMoveToMine(eng::Node* node);
    void endBaseMoveToOther(eng::Node* node);

    // --- Turn flow and input (turn_flow.cpp, hands.cpp, end_of_turn.cpp) ---
    void ChangeStep();
    // update() by step: the deck shown card by card (1), a turn in play (3), the round over (4).
    void showDeckCard();
    void updatePlaying(float dt);
    void coverHandWhileOpponentPlays();
    void releaseChongtongHold();
    void showDeferredGoStop();
    void hurryUp(float dt);
    void clickMyPae(eng::Widget* sender, eng::TouchPhase phase);
    void otherClickPae(int deckIdx);
    void MinePae_Arrange();
    void OtherPae_Arrange();
    void MinePaeArrowVisible();
    void checkMyPaeIsPKIcon();
    void testNextPae();
    void clickBackView(eng::Widget* sender, eng::TouchPhase phase);
    void clickOtherView(eng::Widget* sender, eng::TouchPhase phase);
    void clickExit(eng::Widget* sender, eng::TouchPhase phase);
    void clickShop(eng::Widget* sender, eng::TouchPhase phase);
    void dispTagOne(int deckIdx, int side);
    objPos* getMyArrayPos(int deckIdx);
    objPos* getOthArrayPos(int deckIdx);
    void setEmptyMyArrayPos(int deckIdx);
    void setEmptyOthArrayPos(int deckIdx);
    // The end of a turn, step by step (end_of_turn.cpp).
    void createAni_ArrageAndTurn();
    struct Badges {
        int mine = 0, other = 0;  // pee-pile badges from arrangeOne
    };
    Badges layOutCaptures();
    void payFirstPpuk(int mover);
    void offerMission();
    bool offerNineMonth(int mover);
    void refreshTable(Badges badges);
    void handOver();
    bool endOnThirdPpuk();
    void wakeNextMover();
    bool offerGoStopIfDue();
    // What the handed-over turn leads to, from the round's counts.
    roundOver::AfterTurn afterTurn() const;
    // Ends the round on the last card, defers or shows the notice.
    void offerGoStop(int side, bool lastCard);
    void showGoStop(int side);  // the user's Go/Stop dialog or the opponent's notice
    void endOnHandsEmpty();
    void createAni_StartMyArrange();
    void createAni_StartAiArrange();

    // --- Movement queue (movement.cpp) ---
    void checkAnimate();
    void checkAniCommon();
    void endMoveUpSetBonusToBadak(eng::Node* node);
    void endMoveFromBtnToGain(eng::Node* node);
    void endBaseMoveToMine2(eng::Node* node);
    void endBaseMoveToOther2(eng::Node* node);
    void endMoveFromGainToGain(eng::Node* node);
    void endMoveFromBadakToGain(eng::Node* node);
    // A card of the deal lands on a pile: no queued move ends with it, so the queue stays busy
    // (a play started meanwhile goes on at its own pace).
    void endDealtMoveToGain(eng::Node* node);
    void endScaleMinimun(eng::Node* node);
    void unvisibleMe(eng::Node* node);
    void removeSPD(eng::Node* node);
    void endMoveMYPAE(eng::Node* node);

    // --- Captures (captures.cpp) ---
    void endMoveBtnToBadak(eng::Node* node, objPos* pile);
    void endMoveBtnToBadak_Empty(eng::Node* node, objPos* place);
    void endMovePoktanBtnToBadak();
    objPae* upSetPae(objPos* pos, int deckIdx);
    void endMoveCloseToBadak(eng::Node* node);
    void endMoveCloseToBadakWithEffect(eng::Node* node);
    void endMoveCloseToBadak_Empty(eng::Node* node);
    void findBadakToOwner();
    void getOtherPees(int n);
    objPos* findPosFromPaekind(int kind);
    void checkBAK();
    void endArmatureAni(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_SSAK(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_PPUK(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_PPUK_AI(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_3PPUK(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);

    // --- Tally and announcements (tally.cpp) ---
    void computeAiJumsu();
    void computeMyJumsu();
    void checkAniARM();
    void endArmatureAni_DELAYTURN(eng::Armature* arm, eng::MovementEvent ev,
                                  const std::string& name);

    // --- Special plays (special.cpp) ---
    void HundlePop(int deckIdx);
    void HundlePopAI(int deckIdx);
    void setPoktanMyArrayPos(int deckIdx);
    void setPoktanOthArrayPos(int deckIdx);
    objPos* getMyPoktanPae(int deckIdx);
    objPos* getOthPoktanPae(int deckIdx);
    void endMovePokTan(eng::Node* node);
    void clickMyPoktan(eng::Widget* sender, eng::TouchPhase phase);
    void endArmatureAni_ChongTong(eng::Armature* arm, eng::MovementEvent ev,
                                  const std::string& name);
    void SelectOneOfTwo_AI(objPos* place);
    void makePop_SelectOneOfTwo(objPos* place);
    void endMoveToNineToDoublePee(eng::Node* node);

    // --- Missions (missions.cpp) ---
    void missionIni();
    void missionViewDisp();
    void missStep1();
    void missStep2();
    void missStep3();
    void missStep4();

    // --- Round end (settlement.cpp) ---
    void endArmatureAni_WIN(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_Stop(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);
    void endArmatureAni_FAIL(eng::Armature* arm, eng::MovementEvent ev, const std::string& name);

    // ---------------------------------------------------------------------------------------
    // Added by this project next to the specified names. Each group is kept by one file.
    // ---------------------------------------------------------------------------------------

    // The play being resolved, for the transcript (started by turn flow, filled by captures and
    // special plays, reported when the turn settles).
    PlayRecord curPlay;

    // [table] game_run.cpp, round_start.cpp
    // Starts a round from the start screen (clickStart, endStartAny): start screen away, table
    // blocked, step 0, Shuffle_PAE after 0.1 x speedFactor s, "fx/fx_start.mp3".
    void beginRound();
    // Tells the observer when the cards still to turn up changed since `before` (their numbers
    // from deckPos on, as taken by snapshotDeck).
    struct DeckSnapshot {
        int pos = 0;
        int cards[50] = {};
    };
    DeckSnapshot snapshotDeck() const;
    void reportDeckChange(const DeckSnapshot& before, const char* why);
    void dealCard(objPos* slot, int side, float delaySeconds);  // side 0 user, 1 opponent, 2 floor
    // A floor card whose back is still gliding in from the deck (a bonus card's replacement)
    // lands at once where its back is, face up, so the move that follows starts from there.
    void landDealtCard(objPae* p);
    eng::Label* stakeLabel = nullptr;  // tag 9998: money per point
    // Storage behind the process-wide centAry and aiAry while this match exists.
    RecordList<objPae> centStore;
    RecordList<objAI> aiStore;
    std::vector<CardView> viewStore;  // behind paeViews: the pictures of centStore's cards
    // (end table)

    // [flow] turn_flow.cpp, movement.cpp
    // Types of the card-move queue (aniQueue). Targets (toX, toY) are screen positions.
    static constexpr int kAniUpSetBonus = 2, kAniCloseToBadak = 3, kAniCloseToBadakEmpty = 4,
                         kAniBtnToGain = 5, kAniToMyHand = 6, kAniToOthHand = 7, kAniPeeToPee = 8,
                         kAniStartMyArrange = 9, kAniStartAiArrange = 10, kAniBadakToGain = 11,
                         kAniArrangeAndTurn = 12;
    // Appends one move to aniQueue and returns it (the queue keeps it).
    objAni* queueAni(int type, int paeIdx, float toX = 0, float toY = 0, float delay = 0);
    void createAni_UpSet_Bonus(objAni* a);
    void createAni_CloseToBadak(objAni* a);
    void createAni_CloseToBadak_Empty(objAni* a);
    void createAni_BtnToGain(objAni* a);
    void createAni_UPSetAndBaseToMine(objAni* a);
    void createAni_UPSetAndBaseToOther(objAni* a);
    void createAni_MOVE_PEETOPEE(objAni* a);
    void createAni_BadakToGain(objAni* a);
    // Turns a deck card face up where its back lies, then moves the face to a's target.
    void flipFromDeck(objPae* p, objAni* a, double moveSeconds, bool scaleAtOnce,
                      void (gameRun::*arrived)(eng::Node*));
    // The card whose picture `node` is (tag minus the picture's tag base), or null.
    static objPae* paeOfNode(const eng::Node* node, int tagBase);
    // Reports curPlay to the match observer once, when the play has settled (end of turn, the
    // continuation after a hand bonus card; the ppuk turn's hand-over calls it too).
    void reportPlay();
    // The wait of the deferred dialogs and the round-over step for the driver's busy flag: the
    // counter popupWaitFrames is shared; after 99 frames the flag is forced clear.
    bool driverWaitDone();
    // Whether a hand touch may play now: the user's turn while playing, nothing in flight, no
    // decision, driver not halted, the opponent-hand view closed.
    bool userMayPlay() const;
    // Shake and bomb: the played card's hand slot is emptied only after HundlePop /
    // HundlePopAI and the bomb's getSameIdx lookups have run, so they still find it there.
    // Chongtong is announced once per round (reset when a new round's deck builds up);
    // chongtongHold keeps blockLayout up from the announcement until decisionHold is cleared.
    bool& chongtongAnnounced = tableRound().chongtongAnnounced;
    bool chongtongHold = false;
    static constexpr int kHandArrangeActionTag = 7001;
    // A bomb: the three hand cards of the month fly onto its floor pile, two slots become
    // place-holders. side 0 the user, 1 the opponent.
    void playBomb(int side, objPae* card, objPos* pile);
    void countBomb(int side);
    double bombFlightSecs(int side) const;
    eng::Button* liftForBomb(int side, objPae* p);
    void flyBombPartner(int side, objPos* slot, objPos* pile, float offset, double wait);
    // A plain play of side's card onto the first empty floor place or onto pile.
    void playToEmpty(int side, objPae* card);
    void playBonusFromHand(int side, objPae* card, objPos* slot);
    void flyDeckCardToHand(objAni* a, void (gameRun::*end)(eng::Node*));
    void playOntoPile(int side, objPae* card, objPos* pile);
    // A play that asks no question (to an empty place, onto floor place f's pile, a bomb); the
    // card's hand slot is emptied. false for a shake question, which the caller opens.
    bool playUnasked(int side, rulebook::PlayKind kind, objPae* card, int deckIdx, int f);
    // The arrows (tags 60-69, 80-89) and pee badges (12, 13) of the table, looked up once:
    // the table holds some 350 children and the hand is re-arranged every turn.
    eng::Node* tableMark(int tag);
    eng::Node* tableMarks_[100] = {};
    // (end flow)

    // [capture] captures.cpp, landing.*
    // rules/landing.h: landing::decide(), what a landed card and the turned-up cards meet.
    // match/armature_wait.h: armatureWait::onEnd(arm, cb), a movement end with a 5 s deadline.
    landing::Decision lastLanding;  // the last landing decided this round (tests, transcript)
    int mover() const;              // Static's whose-turn value
    void addPlayEvent(const char* event);  // into curPlay.events, once
    void flashAt(float x, float y);        // gainFocus at a screen point
    // "go_eff_re" with one movement at a screen point; `end` runs once when it ends or 5 s on.
    eng::Armature* playCaptureEffect(const char* movement, float x, float y,
                                     void (gameRun::*end)(eng::Armature*, eng::MovementEvent,
                                                          const std::string&));
    landing::Play landingPlay(landing::From from, const objPae* played, int place) const;
    void turnUpAndQueue(const landing::Decision& d, const landing::Play& play);
    void countPpuk();  // a ppuk or a ttadak counted (roundTurn::applyLanding): panel, achievement
    void settlePpukTurn();
    // The ppuk turn's hand-over; after a first-play ppuk it waits for the animation's end.
    void handOverPpukTurn();
    // (end capture)

    // [special] tally.cpp, special.cpp, missions.cpp
    // Tally of one side (0 the user, 1 the opponent): points, panel, hints, set marks, mission.
    void tallySide(int side);
    void queueNearSetHints(int side, const roundTally::ScoreEvents& raised);
    void announceCompletedSets(int side, const roundTally::ScoreEvents& raised);
    // Shows blockLayout (touchable) and keeps the driver waiting until the announcements end.
    void holdTable();
    // Appends an announcement (the types of checkAniARM; param is the Go number of type 7).
    void queueAnnouncement(int type, float x, float y, int param);
    // The end of the last announcement frees the table only when nothing else holds it: a Go/Stop
    // decision pending or open, a chongtong answer, the round over, a play not yet settled.
    bool tableHeldForDecision() const;
    // The Go movement and voice for a Go count: 1..9, the last that exist.
    static int goLabelNumber(int goCount);
    // Mission outcome from both sides' captured mission cards, counted in the piles, so the
    // check is current even before the piles are next arranged.
    void checkMission();
    int missionCardsHeld(int side) const;
    // Mission icon (tag 3, "mission_icon.png" at (3, 3)) on a card picture, once.
    static void addMissionIcon(eng::Node* picture, float scale);
    // Bomb place-holders. The one standing for deck index i has its button in
    // the card view's tokenButton (tag 1600 + i: "p52.png" for the user, "p_mini.png" for the
    // opponent); the user's also has a shadow, tagged 1600 + i as well so that the new round's
    // sweep of tags 1600-1649 takes both. Reach them through these, never by tag.
    eng::Button* poktanButton(int deckIdx) const;
    eng::ImageView* poktanShadow(int deckIdx) const;
    // Hand arrangement: shows the place-holder of this hand slot (isBombToken) on the slot's
    // place: the user's slides there in 0.1 s and is touchable, the opponent's is put there.
    void arrangePoktan(objPos* slot, bool mine);
    eng::Ptr<eng::ImageView> poktanShadows[50];
    // The nine-month animal from side's animal pile to its pee pile: its pile picture flies there
    // in 0.1 s, then endMoveToNineToDoublePee runs the end-of-turn routine again. The opponent's
    // end of turn calls it after setting nineAskedAi; the user's answer Yes calls it too.
    void moveNineToPee(int side);
    // Pushes side's JUM_, GO_, HUN_ and PPUK_ values into its panel.
    void refreshPanel(int side);
    // The shake's played card (shaken or not) to the first empty floor place after `delay`.
    void playShaken(int deckIdx, double delay);
    // A place-holder may be played: side's turn while playing, nothing in flight, no Go/Stop
    // notice, the driver not halted, and for the user the opponent-hand view closed.
    bool poktanPlayAllowed(int side) const;
    void startPoktanPlay(int side, int deckIdx);
    // Records side's pick of a pile of two and settles the turn on.
    void takeOneOfTwo(int side, int deckIdx);
    // (end special)

    // [settle] settlement.cpp
    // Step 4 of update(): turn flow calls this once a frame while step is 4. It blocks the table,
    // waits for the driver (the shared 99-frame rule) and starts the result animation on the
    // tenth frame.
    void updateRoundOver();
    void startResultAnimation();
    // "go_eff_re" at (568, 320); stage 0 win, 1 the loss's stop half, 2 the loss. Its end (or
    // 5 s of frame time, whichever comes first) runs the stage's callback once.
    void playRoundEndArmature(const char* movement, int stage);
    void removeRoundEndArmature(eng::Armature* arm);
    // Ends the round (step 4) for winner, the way the rules decided it.
    void endRound(int winner, rulebook::EndWay way);
    // Why the round in step 4 ended (stop, third ppuk, last card, hands empty), and its name:
    // the way it was ended, else read from the round's state.
    rulebook::EndWay roundEndWay() const;
    const char* roundEndWhy() const;
    // Starts the round's end record (before any money moves); reportRoundEnd completes it from
    // the money actually moved and reports it once, on the code that closes the settlement.
    void armRoundEnd(rulebook::EndWay way);
    void reportRoundEnd(int code);
    void freeDriver();          // the driver's busy flag and timer cleared
    void refreshPeekButtons();  // PeekCountsChanged
    void declareGo(int side);   // UserGo (side 0) and OpponentGo (side 1)
    void startNextRound(int code);
    void removeCardWidgets();
    void removePoktanWidgets();
    void leaveMatch(bool toEpilogue);
    static constexpr int kRoundEndArmTag = 2300;
    static constexpr int kShopButtonTag =
        105;  // the table's shop button (and its copy on the block)
    bool& stopCalled = tableRound().stopCalled;  // a Stop ended this round
    bool endWayKnown = false;                    // endRound ended this round, the way below
    rulebook::EndWay endWay = rulebook::EndWay::Stop;
    RoundEndRecord roundEnd;  // its money from the settlement that closes the round
    bool roundEndArmed = false;
    // (end settle)
};
