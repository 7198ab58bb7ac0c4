#include "app/bot.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/global_string.h"
#include "dialogs/button_tags.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "engine/widgets.h"
#include "match/game_run.h"
#include "match/test_layer.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "state/globals.h"

using namespace eng;

namespace {

// The dialog's title: the label tagged 1, or 2 where the title bar takes tag 1.
const Label* titleOf(const Panel* panel) {
    if (!panel) return nullptr;
    for (int tag : {1, 2})
        for (Node* c : panel->children())
            if (auto* l = dynamic_cast<Label*>(c); l && c->tag() == tag) return l;
    return nullptr;
}

bool titleIs(const Label* title, int textId) {
    if (!title) return false;
    const char* t = GlobalString::getInstance()->getString(textId);
    return t && *t && title->string().rfind(t, 0) == 0;
}

// Touchable buttons of a dialog panel, in tree order (depth first); with `shown`, every
// visible one, touchable yet or not.
void collectButtons(Node* n, std::vector<Button*>& out, bool shown = false) {
    if (!n->isVisible()) return;
    if (auto* b = dynamic_cast<Button*>(n); b && (shown || Bot::touchable(b))) out.push_back(b);
    for (Node* c : n->children()) collectButtons(c, out, shown);
}

Button* buttonTagged(const std::vector<Button*>& bs, int tag) {
    for (Button* b : bs)
        if (b->tag() == tag) return b;
    return nullptr;
}

}  // namespace

bool Bot::touchable(Node* n) {
    if (!n || !n->isRunning()) return false;
    for (const Node* p = n; p; p = p->parent())
        if (!p->isVisible() || p->opacity() == 0) return false;
    return Director::shared().widgetAt(n->worldBoundingBox().center()) == n;
}

bool Bot::tapIfTouchable(Node* n) {
    if (!touchable(n)) return false;
    const Vec2 c = n->worldBoundingBox().center();
    Director::shared().dispatchTouch(TouchPhase::Began, c);
    Director::shared().dispatchTouch(TouchPhase::Ended, c);
    return true;
}

int Bot::randomIndex(int n) {
    return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n));
}

BotChoice Bot::actInMatch(gameRun& g) {
    if (g.startLayout && g.startLayout->isVisible()) {
        // The start picture acts on touch-down, anywhere on its panel.
        bool reachable = touchable(g.startLayout);
        for (Node* c : g.startLayout->children()) reachable = reachable || touchable(c);
        if (reachable) {
            Director::shared().dispatchTouch(TouchPhase::Began, {568, 320});
            Director::shared().dispatchTouch(TouchPhase::Ended, {568, 320});
            return {true, "start"};
        }
    }
    if (BotChoice c = closeOpponentView(g); c.acted) return c;
    if (g.popup && g.popup->dialogLayer) {
        // A dialog is read before it is answered: one look every 0.1 s (a replay answers at
        // the recorded frame).
        if (++dialogLook_ % 6 != 0 && !script_) return {};
        return answerDialog(g);
    }
    dialogLook_ = 0;
    if (script_) return playScriptedCard(g);
    if (BotChoice c = useItems(g); c.acted) return c;
    return playCard(g);
}

BotScript::Step* BotScript::next(const std::string& what) {
    used.resize(choices.size(), false);
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (!used[i] && choices[i].what == what) return &choices[i];
    return nullptr;
}

bool BotScript::due(const Step& s) const {
    return s.frame < 0 || shuffleFrame < 0 ||
           static_cast<int64_t>(Director::shared().frameCount()) - shuffleFrame >= s.frame;
}

BotChoice Bot::playScriptedCard(gameRun& g) {
    if (g.step != 3 || Static::getInstance()->whoseTurn != 0) return {};
    if (g.blockLayout->isVisible() || g.myCover->isVisible()) return {};
    if (script_->nextCard >= script_->cards.size()) return {};
    if (!script_->due(script_->cards[script_->nextCard])) return {};
    const int want = script_->cards[script_->nextCard].value;
    for (objPos* s : g.myHand) {
        if (!s->isUsed || s->isBombToken != (want == 52)) continue;
        objPae* c = Static::getPaeObj(s->paeIdx1);
        if (!c || (want != 52 && c->paeNum != want)) continue;
        Node* w = s->isBombToken ? static_cast<Node*>(paeView(c)->tokenButton.get())
                                 : static_cast<Node*>(paeView(c)->handButton.get());
        if (!w || !w->isVisible() || !tapIfTouchable(w)) return {};
        ++script_->nextCard;
        return {true, "card " + std::to_string(want)};
    }
    return {};  // not in the hand: the round has gone another way, which the replay tells
}

// The recorded answer to the open dialog, at the frame it was given; null while it is to wait
// (or, for the result, to stay up).
Button* Bot::scriptedButton(gameRun& g, const std::vector<Button*>& bs, std::string& what) {
    const Label* title = titleOf(g.popup->dialogPanel);
    BotScript& s = *script_;
    const bool result = titleIs(title, 216) || buttonTagged(bs, buttonTag::WinPlayOn);
    if (result && s.leaveResultUp) return nullptr;
    // The recorded value of a decision, once its frame has come; def when none was recorded.
    bool wait = false;
    auto take = [&](const char* kind, int def) {
        BotScript::Step* step = s.next(kind);
        if (!step) return def;
        if (!s.due(*step)) {
            wait = true;
            return def;
        }
        s.used[static_cast<std::size_t>(step - s.choices.data())] = true;
        return step->value;
    };
    Button* b = nullptr;
    if (g.popup->freePanel && g.popup->freePanel->isVisible()) {
        b = buttonTagged(bs, buttonTag::FreeOfferClose);
    } else if (titleIs(title, 216)) {
        b = buttonTagged(bs, buttonTag::LossPlayOn);
    } else if (buttonTagged(bs, buttonTag::WinPlayOn)) {
        const bool carry = take("carry_over", 0) == 1;
        what = carry ? "carry over" : "continue";
        b = buttonTagged(bs, carry ? buttonTag::WinCarry : buttonTag::WinPlayOn);
        if (!b) b = buttonTagged(bs, buttonTag::WinPlayOn);
    } else if (titleIs(title, 139)) {
        b = buttonTagged(bs, buttonTag::CarryConfirm);
    } else if (titleIs(title, 110)) {
        const bool go = take("go_stop", 0) == 1;
        what = go ? "Go" : "Stop";
        b = buttonTagged(bs, go ? buttonTag::Go : buttonTag::Stop);
    } else if (titleIs(title, 270)) {
        const bool claim = take("chongtong", 1) == 1;
        b = buttonTagged(bs, claim ? buttonTag::ChongtongCollect : buttonTag::ChongtongPlayOn);
    } else if (titleIs(title, 202)) {
        b = buttonTagged(
            bs, take("nine_month", 0) == 1 ? buttonTag::NineAsPee : buttonTag::NineAsAnimal);
    } else if (titleIs(title, 200)) {
        b = take("shake", 0) == 1 ? bs.back() : bs.front();
    } else if (titleIs(title, 100)) {
        const int card = take("one_of_two", -1);
        for (Button* o : bs)
            if (o->tag() >= buttonTag::OneOfTwoBase && o->tag() < buttonTag::OneOfTwoEnd) {
                objPae* p = Static::getPaeObj(o->tag() - buttonTag::OneOfTwoBase);
                if (p && p->paeNum == card) b = o;
            }
    }
    if (wait) return nullptr;
    if (b) return b;
    what = "dialog button " + std::to_string(bs.front()->tag());
    return bs.front();  // payments, the mission, a bankruptcy: the one way on
}

BotChoice Bot::answerDialog(gameRun& g) {
    popupLayer* p = g.popup;
    std::vector<Button*> bs;
    if (p->freePanel && p->freePanel->isVisible()) collectButtons(p->freePanel, bs);
    if (bs.empty() && p->dialogPanel) collectButtons(p->dialogPanel, bs);
    if (bs.empty()) return {};

    Button* pick = nullptr;
    std::string what;
    if (script_) {
        pick = scriptedButton(g, bs, what);
        if (!pick || !tapIfTouchable(pick)) return {};
        return {true, what};
    }
    const Label* title = titleOf(p->dialogPanel);
    if (kind_ == Kind::Random && !titleIs(title, 216)) {
        // Every button shown is an answer, except leaving while rounds remain (and playing
        // on once they are done).
        const bool offer = p->freePanel && p->freePanel->isVisible();
        std::vector<Button*> shown;
        collectButtons(offer ? p->freePanel : p->dialogPanel, shown, true);
        if (!offer && titleIs(title, 215)) {
            std::vector<Button*> options;
            for (Button* b : shown)
                if (moreRounds_ ? b->tag() != buttonTag::WinLeave : b->tag() == buttonTag::WinLeave)
                    options.push_back(b);
            shown.swap(options);
        }
        pick = randomAnswer(g, shown);
        if (!pick) return {};
        what = "dialog button " + std::to_string(pick->tag());
        if (!tapIfTouchable(pick)) return {};
        dialogTapped_ = true;
        return {true, what};
    }
    // Whether to play another round is the session's choice, whatever the bot.
    if (titleIs(title, 215) || (p->freePanel && p->freePanel->isVisible())) {
        pick = pickWinButton(g, bs, what);
    } else if (Button* b = pickItemButton(g, bs, what)) {
        pick = b;
    } else if (titleIs(title, 216)) {
        pick = buttonTagged(bs, moreRounds_ ? buttonTag::LossPlayOn : buttonTag::LossLeave);
        what = moreRounds_ ? "continue" : "leave";
    } else if (kind_ == Kind::Random) {
        pick = bs[randomIndex(static_cast<int>(bs.size()))];
        what = "dialog button " + std::to_string(pick->tag());
    } else {
        // The opponent's own rules, asked with the user's side's view.
        const AiView view = AiView::user(level_, &cands_);
        if (titleIs(title, 110)) {  // Go or Stop
            const bool go = Static::checkGoStopAI(view, g.myPlayCount) == 1 &&
                            g.myPlayCount < rulebook::kPlaysPerRound;  // no Go on the last card
            pick = buttonTagged(bs, go ? buttonTag::Go : buttonTag::Stop);
            what = go ? "Go" : "Stop";
        } else if (titleIs(title, 270)) {  // chongtong: claim
            pick = buttonTagged(bs, buttonTag::ChongtongCollect);
            what = "claim chongtong";
        } else if (titleIs(title, 202)) {  // nine-month animal as double pee
            const bool yes = rulebook::nineMonthOffered(view.own->peePoints);
            pick = buttonTagged(bs, yes ? buttonTag::NineAsPee : buttonTag::NineAsAnimal);
            what = yes ? "nine as pee" : "nine as animal";
        } else if (titleIs(title, 200)) {  // shake: the opponent always shakes
            pick = bs.back();
            what = "shake";
        } else if (titleIs(title, 100)) {  // one of two floor cards
            std::vector<Button*> cards;
            for (Button* b : bs)
                if (b->tag() >= buttonTag::OneOfTwoBase && b->tag() < buttonTag::OneOfTwoEnd)
                    cards.push_back(b);
            if (cards.size() == 2) {
                objPae* a = Static::getPaeObj(cards[0]->tag() - buttonTag::OneOfTwoBase);
                objPae* b = Static::getPaeObj(cards[1]->tag() - buttonTag::OneOfTwoBase);
                const int second =
                    a && b ? Static::AI_selectOneOfTwo(view, a->paeNum, b->paeNum) : 0;
                pick = cards[second ? 1 : 0];
                what = "one of two";
            }
        }
        if (!pick) {
            // Any other dialog (confirmations, ppuk payments, bankruptcy, rating): the first
            // button that moves on; a "no" where there is a choice of two.
            pick = bs.front();
            what = "dialog button " + std::to_string(pick->tag());
        }
    }
    if (!pick || !tapIfTouchable(pick)) return {};
    return {true, what};
}

Button* Bot::randomAnswer(gameRun& g, std::vector<Button*>& options) {
    if (options.empty()) return nullptr;
    const int key = g.popup->dialogSerial;
    if (key != dialogKey_ || dialogTapped_) {
        dialogKey_ = key;
        dialogTapped_ = false;
        dialogPick_ =
            options[static_cast<std::size_t>(randomIndex(static_cast<int>(options.size())))]->tag();
    }
    return buttonTagged(options, dialogPick_);
}

BotChoice Bot::playCard(gameRun& g) {
    if (g.step != 3 || Static::getInstance()->whoseTurn != 0) return {};
    // Cheap look first: while either panel is up nothing in the hand can be touched.
    if (g.blockLayout->isVisible() || g.myCover->isVisible()) return {};
    std::vector<std::pair<Node*, int>>& choices = choices_;  // widget, deck index
    choices.clear();
    for (objPos* s : g.myHand) {
        if (!s->isUsed) continue;
        objPae* c = Static::getPaeObj(s->paeIdx1);
        if (!c) continue;
        Node* w = s->isBombToken ? static_cast<Node*>(paeView(c)->tokenButton.get())
                                 : static_cast<Node*>(paeView(c)->handButton.get());
        if (w && (kind_ == Kind::Random || w->isVisible())) choices.emplace_back(w, s->paeIdx1);
    }
    if (choices.empty()) return {};
    std::size_t at = 0;
    if (kind_ == Kind::Random) {
        // One draw per play among the cards in hand, kept until its touch lands.
        const int key[3] = {round_, g.myPlayCount, g.deckPos};
        if (key[0] != playKey_[0] || key[1] != playKey_[1] || key[2] != playKey_[2]) {
            std::copy(key, key + 3, playKey_);
            playPick_ =
                choices[static_cast<std::size_t>(randomIndex(static_cast<int>(choices.size())))]
                    .second;
        }
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].second == playPick_) at = i;
    } else {
        Static::AI_buildCandidates(AiView::user(level_, &cands_), &g.myHand, &g.badak, &cands_);
        const AiMove mv = Static::AI_chooseMove(&cands_);
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].second == mv.paeIdx) at = i;
    }
    // The real dispatcher decides: a card that cannot be touched now is tried again next frame.
    if (!tapIfTouchable(choices[at].first)) return {};
    objPae* c = Static::getPaeObj(choices[at].second);
    return {true, "card " + std::to_string(c ? c->paeNum : -1)};
}

// --- The features around the cards ---
//
// The random bot weighs them like everything else: at each of its turns one of the shop, the
// deck peek and the hand peek is tried one time in eight each, and every button of their dialogs
// and of the win dialog (carry-over, free item, play on) is as likely as any other.
//
// The ai bot's policy:
// - hand peek: once per round, at its first play, while it has the item;
// - deck peek: at every play from its fifth on, while it has the item;
// - shop: when either item has run out, it buys that one (the match's shop grants 20 at once);
// - the opponent-hand view is closed at the next look;
// - free-item offer: always opened and its video asked for once; closed when nothing came;
// - carry-over: a win is carried over while the multiplier is below 4 and the win is worth at
//   most a tenth of the opponent's money (so a bankruptcy is never put off); otherwise play on.

namespace {
enum ItemWish { WantShop = 1, WantDeckPeek = 2, WantHandPeek = 4 };

Button* shopButton(const gameRun& g) {
    return g.tableLayout
               ? dynamic_cast<Button*>(g.tableLayout->getChildByTag(gameRun::kShopButtonTag))
               : nullptr;
}
}  // namespace

BotChoice Bot::closeOpponentView(gameRun& g) {
    if (!g.aiLayer || g.aiLayer->viewClosed || !g.aiLayer->viewPanel) return {};
    Node* close = g.aiLayer->viewPanel->getChildByTag(testLayer::kViewCloseTag);
    if (!close || !tapIfTouchable(close)) return {};
    return {true, "close the opponent's hand"};
}

BotChoice Bot::useItems(gameRun& g) {
    if (g.step != 3 || Static::getInstance()->whoseTurn != 0) return {};
    if (g.blockLayout->isVisible() || g.myCover->isVisible()) return {};
    if (itemsTurn_ != g.myPlayCount) {
        itemsTurn_ = g.myPlayCount;
        itemsWanted_ = 0;
        if (kind_ == Kind::Random) {
            const int r = randomIndex(8);
            itemsWanted_ = r == 0 ? WantShop : r == 1 ? WantDeckPeek : r == 2 ? WantHandPeek : 0;
        } else {
            if (GBACKVIEW < 1 || GOTHVIEW < 1) itemsWanted_ |= WantShop;
            if (g.myPlayCount >= 4) itemsWanted_ |= WantDeckPeek;
            if (g.myPlayCount == 0) itemsWanted_ |= WantHandPeek;
        }
    }
    struct Use {
        int wish;
        Node* button;
        const char* what;
    };
    for (const Use& u : {Use{WantShop, shopButton(g), "shop"},
                         Use{WantDeckPeek, g.backViewBtn, "peek at the deck"},
                         Use{WantHandPeek, g.otherViewBtn, "peek at the opponent's hand"}}) {
        if (!(itemsWanted_ & u.wish)) continue;
        itemsWanted_ &= ~u.wish;  // one try a turn: a refused touch is not repeated
        if (tapIfTouchable(u.button)) return {true, u.what};
    }
    return {};
}

Button* Bot::pickWinButton(gameRun& g, const std::vector<Button*>& bs, std::string& what) {
    popupLayer* p = g.popup;
    const bool offerOpen = p->freePanel && p->freePanel->isVisible();
    if (!offerOpen) watchTried_ = false;
    if (offerOpen) {
        // The free offer: watch its video, or close it.
        Button* watch = buttonTagged(bs, buttonTag::FreeOfferWatch);
        Button* close = buttonTagged(bs, buttonTag::FreeOfferClose);
        Button* b = nullptr;
        if (kind_ == Kind::Random)
            b = bs[randomIndex(static_cast<int>(bs.size()))];
        else
            b = watchTried_ || !watch ? close : watch;
        if (b == watch) watchTried_ = true;
        what = b == watch ? "watch the free item's video" : "close the free item's offer";
        return b;
    }
    if (!moreRounds_) {
        what = "leave";
        return buttonTagged(bs, buttonTag::WinLeave);
    }
    Button* carry = buttonTagged(bs, buttonTag::WinCarry);
    Button* free = buttonTagged(bs, buttonTag::WinFreeItem);
    Button* playOn = buttonTagged(bs, buttonTag::WinPlayOn);
    Button* b = playOn;
    if (kind_ == Kind::Random) {
        std::vector<Button*> options;
        for (Button* o : {carry, free, playOn})
            if (o) options.push_back(o);
        if (!options.empty()) b = options[randomIndex(static_cast<int>(options.size()))];
    } else if (free && offerTried_ != p->dialogPanel) {
        offerTried_ = p->dialogPanel;
        b = free;
    } else if (carry && MILLGI < 4) {
        const int64_t win =
            Static::getRoundMoney(JUM_My, GO_My, Static::getBaesu(0), Static::getJum_Gumek());
        if (win * 10 <= GUM_AI) b = carry;
    }
    what = b == carry ? "carry over" : b == free ? "free item" : "continue";
    return b;
}

Button* Bot::pickItemButton(gameRun& g, const std::vector<Button*>& bs, std::string& what) {
    if (kind_ == Kind::Random) return nullptr;  // any button, like every other dialog
    const Label* title = titleOf(g.popup->dialogPanel);
    if (titleIs(title, 139)) {  // carry-over: confirmed, as the ai only asks when it means it
        what = "confirm carry over";
        return buttonTagged(bs, buttonTag::CarryConfirm);
    }
    if (title) return nullptr;
    Button* deck = buttonTagged(bs, buttonTag::ShopDeckPeek);
    Button* hand = buttonTagged(bs, buttonTag::ShopHandPeek);
    Button* close = buttonTagged(bs, buttonTag::ShopClose);
    if (deck && hand && close) {  // the in-match shop: the item that ran out
        what = "shop item";
        return GBACKVIEW < 1 ? deck : GOTHVIEW < 1 ? hand : close;
    }
    if (g.popup->shopChoice != 0 && buttonTagged(bs, buttonTag::ShopCancel) &&
        buttonTagged(bs, buttonTag::ShopBuy)) {
        what = "buy";  // the question after an item was chosen
        return buttonTagged(bs, buttonTag::ShopBuy);
    }
    return nullptr;
}
