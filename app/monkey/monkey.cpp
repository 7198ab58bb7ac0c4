/*
 * Plays the whole game with seeded random input and stops at the first broken rule. Each event
 * draws a weighted action, sends it through the Director and usually runs some frames, and after
 * every frame the card and money rules are checked against what the frame before left. A match
 * observer reports announced money changes, so that only unannounced ones count as faults. From
 * time to time the app is torn down and launched again on its save, with the money compared across
 * the restart. The first finding is kept as text, and the loops test it to end the run.
 */
#include "app/monkey/monkey.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "app/app_delegate.h"
#include "app/bot.h"
#include "app/title_scene.h"
#include "dialogs/button_tags.h"
#include "dialogs/exit_layer.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "engine/headless/headless.h"
#include "engine/store.h"
#include "engine/testing/driver.h"
#include "engine/widgets.h"
#include "match/card_audit.h"
#include "match/game_run.h"
#include "match/match_log.h"
#include "rules/static.h"
#include "scenes/conf_layer.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "scenes/shop_lay.h"
#include "state/globals.h"
#include "ui/scene_layer.h"
#include "util/user_math.h"

using namespace eng;

namespace {

// An invisible node hides its whole subtree, so a button counts only when it and its ancestors up
// to n are visible.
bool hasShownButton(Node* n) {
    if (!n->isVisible()) return false;
    if (dynamic_cast<Button*>(n)) return true;
    for (Node* c : n->children())
        if (hasShownButton(c)) return true;
    return false;
}

// The name serves both as the key of the per-scene counts and as the place given in findings and
// traces.
std::string placeOf(Scene* s) {
    // A scene change shows an empty layer for a frame before the next scene is built.
    if (!s || s->children().empty() || s->children()[0]->children().empty()) return "transition";
    if (layerOf<kelvraGo>(s)) return "title";
    if (layerOf<prologScene>(s)) return "prologue";
    // The options node can exist while showing nothing, so a visible button inside it decides
    // between the two names.
    if (mainScene* m = layerOf<mainScene>(s))
        return m->options && hasShownButton(m->options) ? "options" : "menu";
    if (layerOf<shopLay>(s)) return "shop";
    if (gameRun* g = layerOf<gameRun>(s))
        return g->popup && g->popup->isDialogOpen() ? "match dialog" : "match";
    if (layerOf<pasanScene>(s)) return "player bankruptcy";
    if (layerOf<epilogScene>(s)) return "epilogue";
    return "other";
}

// Where a finger can touch: the design height, and the width of the widest phone the show-all
// policy letterboxes (21:9), so the edges beyond the table are touched too.
constexpr Rect kScreen{-178, 0, 1492, 640};

// At rest: nothing in flight, the user may touch a hand card.
bool atRest(const gameRun& g) {
    // One failed condition only skips the resting card check for this frame; check() asks again
    // after the next one.
    return g.step == 3 && Static::getInstance()->whoseTurn == 0 && !g.aniQueueActive &&
           !g.aniBusy && g.aniQueue.empty() && !g.blockLayout->isVisible() &&
           !g.myCover->isVisible() && !(g.popup && g.popup->isDialogOpen());
}

// The dialog's title with its digits blanked, so that amounts and counts make one kind.
std::string dialogTitle(const gameRun& g) {
    // No panel gives an empty title, while a panel without a label tagged 1 or 2 gives
    // "(untitled)".
    if (!g.popup || !g.popup->dialogPanel) return "";
    // All children are searched for tag 1 before any for tag 2, so the order of the children does
    // not matter.
    for (int tag : {1, 2})
        for (Node* c : g.popup->dialogPanel->children())
            if (auto* l = dynamic_cast<Label*>(c); l && c->tag() == tag) {
                std::string t = l->string();
                for (char& ch : t)
                    if (ch >= '0' && ch <= '9') ch = '#';
                // Keeps the first line only; without a newline, find() returns npos and substr
                // takes the whole text.
                return t.substr(0, t.find('\n'));
            }
    return "(untitled)";
}

// What the match names as a change of money: settlements, refills, rewards, payments.
struct MoneyNames : MatchObserver {
    // Set by the callbacks while a frame runs and cleared at the end of check(), so one
    // announcement excuses only the changes seen by the next check.
    bool told = false;
    int rounds = 0;
    // Holds the first bad play until check() turns it into a finding, since the observer cannot
    // reach find().
    std::string playFault;
    void onMoney(const char*) override { told = true; }
    void onRoundEnd(gameRun&, const RoundEndRecord&) override {
        ++rounds;
        told = true;
    }
    // Looks at the cards right after each play, which the check at rest would see only later.
    void onPlay(gameRun& g, const PlayRecord&) override {
        if (playFault.empty()) {
            const std::string bad = misplacedCards(g);
            if (!bad.empty()) playFault = "after a play:" + bad;
        }
    }
};

// Saves that bring the rare scenes within a random player's reach.
enum class Save { Keep, Fresh, Poor, Endgame };

class Monkey {
  public:
    // The event generator and the bot both start from the one seed in the options, which run()
    // also gives to the game's own random numbers.
    explicit Monkey(const MonkeyOptions& o)
        : o_(o),
          rng_(o.seed),
          driver_(o.dataDir, o.resourceRoot),
          player_(Bot::Kind::Random, 5, o.seed) {}

    // Seeding and registering the observer come before launch(), so that the start of the app is
    // already covered by both. At the end the observer is removed before the app is destroyed.
    MonkeyReport run() {
        UserMath::fixSeed(o_.seed);
        headless::setAudioLogging(false);
        setMatchObserver(&names_);
        launch();
        for (int64_t i = 0; i < o_.events && report_.finding.empty(); ++i) {
            event_ = i;
            // Counted before act(), so an event belongs to the scene it started in, even when it
            // leads to another.
            ++report_.scenes[placeOf(Director::shared().runningScene())];
            if (gameRun* g = layerOf<gameRun>(Director::shared().runningScene());
                g && g->popup && g->popup->isDialogOpen())
                report_.dialogs.insert(dialogTitle(*g));
            act();
            report_.events = i + 1;
            if (o_.out && (i + 1) % 100000 == 0)
                std::fprintf(o_.out, "monkey: %lld events\n", static_cast<long long>(i + 1));
        }
        if (report_.finding.empty()) reopen(Save::Keep);  // the last save must open too
        setMatchObserver(nullptr);
        nativeAppDestroy();
        UserMath::unfixSeed();
        report_.rounds = names_.rounds;
        return report_;
    }

  private:
    // Gives 0 to n-1. For n of 1 or less it returns 0 without drawing, which also keeps a zero
    // total weight from dividing by zero.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    // Only the first finding is kept, as later ones may merely follow from it. The event number
    // and the scene are those of the moment it is found.
    void find(const std::string& what) {
        if (!report_.finding.empty()) return;
        report_.finding = "seed " + std::to_string(o_.seed) + " event " + std::to_string(event_) +
                          " (" + placeOf(Director::shared().runningScene()) + "): " + what;
    }

    // Whole units only: x runs from -178 to 1313 and y from 0 to 639.
    Vec2 anywhere() {
        return {kScreen.x + static_cast<float>(below(static_cast<int>(kScreen.width))),
                static_cast<float>(below(static_cast<int>(kScreen.height)))};
    }

    // A point on a widget a touch would reach now, buttons four times as likely as others.
    bool pickWidget(Vec2& at) {
        Scene* s = Director::shared().runningScene();
        if (!s) return false;
        widgets_.clear();
        // Collected anew for each pick, because the cards in the hand and their buttons change
        // during a match.
        hand_.clear();
        if (gameRun* g = layerOf<gameRun>(s))
            for (objPos* slot : g->myHand)
                if (objPae* c = slot->isUsed ? Static::getPaeObj(slot->paeIdx1) : nullptr) {
                    hand_.push_back(paeView(c)->handButton.get());
                    hand_.push_back(paeView(c)->tokenButton.get());
                }
        collect(s);
        int total = 0;
        for (const Target& t : widgets_) total += t.weight;
        // Takes the weights off r until it drops below zero. With weights 24, 4 and 1 the total is
        // 29: r = 25 leaves 1 after the first and -3 after the second, so the second is picked.
        // With no widgets the loop does not run and the caller's point stays unset.
        int r = below(total);
        for (const Target& t : widgets_)
            if ((r -= t.weight) < 0) {
                at = t.at;
                return true;
            }
        return false;
    }
    void collect(Node* n) {
        // Returning here drops the children too, so nothing under a hidden or stopped node becomes
        // a target.
        if (!n->isVisible() || !n->isRunning()) return;
        if (dynamic_cast<Widget*>(n)) {
            const Rect seen = n->worldBoundingBox().intersect(kScreen);
            // Tests the centre of the part on screen, which is also where the tap goes. A widget
            // covered at that point is left out even if its edges show.
            if (seen.width > 0 && seen.height > 0 &&
                Director::shared().widgetAt(seen.center()) == n)
                widgets_.push_back({seen.center(), weightOf(n)});
        }
        for (Node* c : n->children()) collect(c);
    }

    // A player mostly plays: hand cards are the likeliest touch of a match, then buttons.
    int weightOf(Node* n) const {
        // Hand cards are tested first, so they keep their weight whatever they are nested in.
        for (const Node* h : hand_)
            if (h == n) return 24;
        // The quit dialog's leave button would end most matches before their rounds.
        for (const Node* p = n->parent(); p; p = p->parent())
            if (dynamic_cast<const ExitLayer*>(p))
                return n->tag() == buttonTag::QuitConfirm ? 1 : 8;
        // Everything else on screen: a button weighs 4, any other widget 1.
        return dynamic_cast<Button*>(n) ? 4 : 1;
    }

    // One draw from 0 to 999 picks the action by bands. Outside a match the bot's band falls
    // through to the widget tap, which then covers 0 to 449 instead of 250 to 449.
    void act() {
        auto& d = Director::shared();
        const int r = below(1000);
        // While the finger is down, act() only moves it, lifts it or leaves it; taps, Back and
        // restarts wait until it is up.
        if (held_) {
            // A held finger moves or is lifted, wherever the game has gone meanwhile.
            if (r < 300) {
                d.dispatchTouch(TouchPhase::Moved, heldAt_ = anywhere());
                trace("move", heldAt_);
            } else if (r < 700) {
                // Draws 300 to 499 lift the finger where it last was, and 500 to 699 lift it
                // somewhere else, as a drag off a widget would.
                const Vec2 at = r < 500 ? heldAt_ : anywhere();
                // Traced before the dispatch, because the touch may change the scene that trace()
                // names.
                trace("lift", at);
                d.dispatchTouch(TouchPhase::Ended, at);
                held_ = false;
            }
            // else: stays down while the frames below run
        } else if (r < 250 && layerOf<gameRun>(d.runningScene())) {
            // Half the touches of a match are a player's own, so rounds get played out.
            for (int i = 0; i < 12 && report_.finding.empty(); ++i) {
                // Looked up again on each pass, since the frame just run may have left the match
                // or restarted the app.
                gameRun* g = layerOf<gameRun>(d.runningScene());
                if (!g) break;
                const BotChoice c = player_.actInMatch(*g);
                if (c.acted) {
                    trace(("play: " + c.what).c_str());
                    break;
                }
                frames(1);
            }
        } else if (r < 450) {
            Vec2 at;
            if (!pickWidget(at)) at = anywhere();
            tap(at);
        } else if (r < 580) {
            tap(anywhere());
        } else if (r < 650) {
            Vec2 at;
            // 580 to 619 hold at a random point; 620 to 649 hold on a widget, or at a random point
            // when there is none.
            if (r < 620 || !pickWidget(at)) at = anywhere();
            trace("hold", at);
            d.dispatchTouch(TouchPhase::Began, heldAt_ = at);
            held_ = true;
        } else if (r < 690) {
            // In a match only 650 to 659 press Back. The other thirty draws end the event at once,
            // without running a frame.
            if (r >= 660 && layerOf<gameRun>(d.runningScene())) return;  // Back is rarer in play
            trace("Back");
            d.dispatchKey(6);
        } else if (r < 700) {
            trace("background and back");
            if (AppDelegate* app = currentAppDelegate()) {
                app->applicationDidEnterBackground();
                frames(1 + below(30));
                app->applicationWillEnterForeground();
            }
        } else if (r < 702) {
            const int k = below(10);
            trace(k < 5 ? "restart" : "restart on a prepared save");
            // Of ten equal draws, 0 to 4 keep the save, 5 clears it, 6 and 7 make the player poor,
            // and 8 and 9 prepare the endgame.
            reopen(k < 5 ? Save::Keep : k < 6 ? Save::Fresh : k < 8 ? Save::Poor : Save::Endgame);
            return;
        } else {
            // The player waits: animations, the opponent and timed dialogs move on.
            trace("wait");
            // 702 to 899 wait 1 to 60 frames; 900 to 999 wait 60 to 299, about one to five seconds
            // of game time.
            frames(r < 900 ? 1 + below(60) : 60 + below(240));
            return;
        }
        frames(1 + below(12));
    }

    // A negative traceFrom turns tracing off; otherwise it starts at that event. The point (-1,
    // -1) stands for an action without a position.
    void trace(const char* what, Vec2 at = {-1, -1}) {
        if (o_.out && o_.traceFrom >= 0 && event_ >= o_.traceFrom)
            std::fprintf(o_.out, "monkey: event %lld frame %llu %s: %s (%.0f, %.0f)\n",
                         static_cast<long long>(event_),
                         static_cast<unsigned long long>(report_.frames),
                         placeOf(Director::shared().runningScene()).c_str(), what, at.x, at.y);
    }

    // Both phases are sent with no frame between them, so the touch is over before the game next
    // advances.
    void tap(Vec2 at) {
        trace("tap", at);
        Director::shared().dispatchTouch(TouchPhase::Began, at);
        Director::shared().dispatchTouch(TouchPhase::Ended, at);
    }

    void frames(int n) {
        for (int i = 0; i < n && report_.finding.empty(); ++i) {
            // Tested before stepping, so an app that has quit is not run further. The restart uses
            // up one of the n turns.
            if (Director::shared().hasEnded()) {  // the player quit: the app is started again
                reopen(Save::Keep);
                continue;
            }
            // Only the driver's frame is timed, not the checks after it. The steady clock does not
            // jump when the system time is set.
            const auto t0 = std::chrono::steady_clock::now();
            driver_.frames(1);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++report_.frames;
            if (took > report_.longestFrame) report_.longestFrame = took;
            if (took > o_.frameBudget)
                find("a frame took " + std::to_string(static_cast<int>(took * 1000)) +
                     " ms (budget " + std::to_string(static_cast<int>(o_.frameBudget * 1000)) +
                     " ms)");
            check();
        }
    }

    // Runs after every frame, compares the moneys with the values stored at the end of the
    // previous call, then stores the new ones. Skipping a frame would blur which change an
    // announcement belongs to.
    void check() {
        Scene* s = Director::shared().runningScene();
        gameRun* g = layerOf<gameRun>(s);
        if (!names_.playFault.empty()) find(names_.playFault);
        if (g && atRest(*g)) {
            const std::string bad = misplacedCards(*g);
            if (!bad.empty()) find("at rest:" + bad);
        }
        if (GUM_MY < 0) find("the player's money is " + std::to_string(GUM_MY));
        if (g && GUM_AI < 0) find("the opponent's money is " + std::to_string(GUM_AI));
        for (int n = 1; n <= 9; ++n)
            if (*charGumSlot(n) < 0)
                find("opponent " + std::to_string(n) + "'s money is " +
                     std::to_string(*charGumSlot(n)));
        const bool bankrupt = layerOf<pasanScene>(s) != nullptr;
        // Same match as one frame ago. If 3000 and 2000 become 2500 and 2500, the sum is still
        // 5000 and the transfer passes; a sum of 5100 needs an announcement.
        if (g && g == lastMatch_) {
            // Within a match the two moneys only move between the sides, unless named.
            if (GUM_MY + GUM_AI != lastSum_ && !names_.told)
                find("the moneys' sum moved from " + std::to_string(lastSum_) + " to " +
                     std::to_string(GUM_MY + GUM_AI) + " unnamed");
        } else if (GUM_MY != lastMy_ && !names_.told && !bankrupt && !lastBankrupt_) {
            // Leaving a match early may cost 30% of the money; nothing else changes it here.
            const bool penalty =
                lastMatch_ && GUM_MY == lastMy_ - static_cast<int64_t>(lastMy_ * 0.3);
            // The 30% is cut to a whole number: from 1001 the loss is 300, so exactly 701 passes.
            // It is accepted only when the previous frame had a match, since lastMatch_ is
            // replaced below on every call.
            if (!penalty)
                find("the player's money moved from " + std::to_string(lastMy_) + " to " +
                     std::to_string(GUM_MY) + " outside a settlement");
        }
        // Cleared only after both comparisons have used it.
        names_.told = false;
        lastMatch_ = g;
        // Outside a match the sum is a placeholder: it is compared only when the same match was
        // there in the previous frame too.
        lastSum_ = g ? GUM_MY + GUM_AI : 0;
        lastMy_ = GUM_MY;
        lastBankrupt_ = bankrupt;
    }

    void launch() {
        driver_.launch(*nativeAppCreate());
        // Starts the comparison afresh, so that money loaded from a save is not taken for a change
        // in play. The old sum can stay, because without a last match it is not read.
        lastMatch_ = nullptr;
        lastMy_ = GUM_MY;
        lastBankrupt_ = false;
    }

    // Kills the app and starts it again on its save, perhaps prepared for a rare scene first.
    void reopen(Save how) {
        // Counted first, because the number also goes into the new seed below.
        ++report_.restarts;
        Store& store = Store::shared();
        // Both are read before the teardown, as resetting the globals loses the money in memory.
        const bool saved = store.has("MYGUM");
        const int64_t inMemory = GUM_MY;
        // The save must already agree with the game before it is closed. Money is stored as a
        // double, hence the cast to whole units.
        if (saved && static_cast<int64_t>(store.getDouble("MYGUM")) != inMemory)
            find("the save holds money " +
                 std::to_string(static_cast<int64_t>(store.getDouble("MYGUM"))) +
                 " but the game shows " + std::to_string(inMemory));
        driver_.restart();
        nativeAppDestroy();
        resetGlobalsToStart();
        // With seed 7, the first restart uses 8 and the second 9, so a run stays tied to its seed.
        UserMath::fixSeed(o_.seed + static_cast<uint32_t>(report_.restarts));  // a new deal order
        // The finger went down in the old app; the new one must not get a move or lift without a
        // start.
        held_ = false;
        // A save that was set aside counts as a failure even if a new one opened in its place.
        // Returning without a launch works because the finding stops the loops.
        if (!store.isOpen() || !store.setAsidePath().empty()) {
            find("the save did not reopen (set aside: " + store.setAsidePath() + ")");
            return;
        }
        // Must come after the store has reopened and before launch(), so that the app starts on
        // the prepared values.
        if (how != Save::Keep) prepare(how);
        // An untouched save that held no money before the restart should give the starting sum;
        // otherwise the stored amount is expected.
        int64_t expect = saved || how != Save::Keep ? static_cast<int64_t>(store.getDouble("MYGUM"))
                                                    : kUserStartGum;
        if (expect <= 0) expect = kUserStartGum;  // an empty purse starts afresh
        // A fresh save has had its money erased, so the stored value says nothing here.
        if (how == Save::Fresh) expect = kUserStartGum;
        launch();
        if (GUM_MY != expect)
            find("after a restart the money is " + std::to_string(GUM_MY) + ", the save held " +
                 std::to_string(expect));
    }

    // Writes the chosen state in one batch. Fresh erases the listed keys and those of opponents 1
    // to 9, while the other two change a few keys and leave the rest as played.
    void prepare(Save how) {
        Store& store = Store::shared();
        store.beginBatch();
        if (how == Save::Fresh) {
            for (const char* k : {"MYGUM", "JUMGUM", "BVIEW", "OVIEW", "CTIME", "DTIME", "PROLOG",
                                  "SOUND", "SPEED", "WHO", "PAN", "PAN2", "PAN3", "PYENGA"})
                store.erase(k);
            for (int n = 1; n <= 9; ++n) {
                store.erase("CHGUM" + std::to_string(n));
                store.erase("CHPSN" + std::to_string(n));
            }
        } else {
            store.setInt("PROLOG", 1);
            if (how == Save::Poor) {
                // Between 100 and 2099.
                store.setDouble("MYGUM", 100 + below(2000));
            } else {
                // Rich enough for every opponent, and every opponent one loss from bankruptcy.
                store.setDouble("MYGUM", 1e11);
                for (int n = 1; n <= 9; ++n) store.setInt("CHGUM" + std::to_string(n), 10);
                // Drawn from 0 to 3, so that different endgame saves start from different values.
                store.setInt("CHPSN9", below(4));
            }
        }
        store.endBatch();
    }

    MonkeyOptions o_;
    std::mt19937 rng_;
    testing::Driver driver_;
    MonkeyReport report_;
    MoneyNames names_;
    Bot player_;
    // Counts from 0 and names the event in progress, while report_.events is the number finished.
    int64_t event_ = 0;
    bool held_ = false;
    // The last point sent for the held finger, so that a lift in place ends exactly there.
    Vec2 heldAt_{};
    struct Target {
        Vec2 at;
        int weight;
    };
    // Scratch lists that pickWidget() clears and refills. The node pointers in hand_ are not owned
    // and are good only for that one pick.
    std::vector<Target> widgets_;
    std::vector<const Node*> hand_;
    // Compared with the current match but never dereferenced, as the match it points to may be
    // gone by then.
    gameRun* lastMatch_ = nullptr;
    int64_t lastSum_ = 0, lastMy_ = 0;
    bool lastBankrupt_ = false;
};

}  // namespace

// Resets the globals before the Monkey is built, so that values left in this process do not leak
// into the run.
MonkeyReport runMonkey(const MonkeyOptions& options) {
    resetGlobalsToStart();
    Monkey m(options);
    return m.run();
}

// Frames are turned into seconds at 60 per second, so this is game time and not how long the run
// took.
void printMonkeyReport(std::FILE* out, const MonkeyOptions& o, const MonkeyReport& r) {
    std::fprintf(out,
                 "monkey: seed %u, %lld events, %llu frames (%.0f s of game time), %d restarts, %d "
                 "rounds settled\n",
                 o.seed, static_cast<long long>(r.events),
                 static_cast<unsigned long long>(r.frames), static_cast<double>(r.frames) / 60,
                 r.restarts, r.rounds);
    // Each event adds one to exactly one scene, so the counts add up to r.events. A run without
    // events prints no division by zero.
    for (const auto& [scene, n] : r.scenes)
        std::fprintf(out, "monkey:   %-18s %10lld events %6.2f%%\n", scene.c_str(),
                     static_cast<long long>(n), r.events ? 100.0 * n / r.events : 0.0);
    // Titles are kept with their digits blanked, so dialogs that differ only in a digit count
    // once.
    std::fprintf(out, "monkey: %zu kinds of match dialog seen\n", r.dialogs.size());
    std::fprintf(out, "monkey: longest frame %.1f ms (budget %.0f ms)\n", r.longestFrame * 1000,
                 o.frameBudget * 1000);
    std::fprintf(out, "monkey: %s\n",
                 r.finding.empty() ? "no finding" : ("FINDING " + r.finding).c_str());
}
