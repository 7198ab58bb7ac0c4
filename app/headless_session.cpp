/*
 * Plays the game by looking at the running scene after each frame and answering with touches: past
 * the title and the story scenes, through the menu and into a match, where the bot takes over.
 * SessionWalker hands each frame to its State, where look() names the scene and a handler acts on
 * it; -1 means go on, and 0 or more is the exit code. The transcript counts the ended rounds, and
 * that count decides when the menu ends the run. runHeadlessSession drives the frames itself, but
 * a caller with its own loop can use the walker directly.
 */
#include "app/headless_session.h"

#include <string>

#include "app/app_delegate.h"
#include "app/bot.h"
#include "app/title_scene.h"
#include "app/transcript.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "scenes/epilog_scene.h"
#include "scenes/main_scene.h"
#include "scenes/pasan_scene.h"
#include "scenes/prolog_scene.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/scene_layer.h"
#include "ui/util_image.h"
#include "util/user_math.h"

using namespace eng;

namespace {

// A hidden node rules out its whole subtree, so a picture under an invisible parent does not count
// as shown.
bool showsPicture(const Node* n, const std::string& name) {
    if (!n->isVisible()) return false;
    if (auto* img = dynamic_cast<const ImageView*>(n); img && img->picture().name == name)
        return true;
    for (const Node* c : n->children())
        if (showsPicture(c, name)) return true;
    return false;
}

enum class Where { Transition, Title, Prologue, Menu, Match, PlayerBankrupt, Epilogue, Other };

// A null or childless scene is a Transition: frame() does nothing in it, but its time still counts
// towards the menu limit.
Where where(Scene* s) {
    if (!s || s->children().empty()) return Where::Transition;
    if (layerOf<kelvraGo>(s)) return Where::Title;
    if (layerOf<prologScene>(s)) return Where::Prologue;
    if (layerOf<mainScene>(s)) return Where::Menu;
    if (layerOf<gameRun>(s)) return Where::Match;
    if (layerOf<pasanScene>(s)) return Where::PlayerBankrupt;
    if (layerOf<epilogScene>(s)) return Where::Epilogue;
    return Where::Other;
}

const char* whereName(Where w) {
    switch (w) {
        case Where::Transition:
            return "transition";
        case Where::Title:
            return "title";
        case Where::Prologue:
            return "prologue";
        case Where::Menu:
            return "main menu";
        case Where::Match:
            return "match";
        case Where::PlayerBankrupt:
            return "player bankruptcy";
        case Where::Epilogue:
            return "epilogue";
        default:
            return "other";
    }
}

// Press and release fall in the same frame at the same point, and go through the director instead
// of straight to a widget.
void tapAt(Vec2 p) {
    Director::shared().dispatchTouch(TouchPhase::Began, p);
    Director::shared().dispatchTouch(TouchPhase::Ended, p);
}

// First widget with this tag that a touch would reach, depth first.
Node* touchableTagged(Node* n, int tag) {
    if (!n->isVisible()) return nullptr;
    // The cast passes over nodes that carry the same tag number without being widgets.
    if (n->tag() == tag && dynamic_cast<Widget*>(n) && Bot::touchable(n)) return n;
    for (Node* c : n->children())
        if (Node* f = touchableTagged(c, tag)) return f;
    return nullptr;
}

// Unlike touchableTagged, this also finds a widget that is hidden or out of reach. onMenu needs
// the difference to tell a box that cannot be touched from one that is not there.
Node* anyTagged(Node* n, int tag) {
    if (n->tag() == tag && dynamic_cast<Widget*>(n)) return n;
    for (Node* c : n->children())
        if (Node* f = anyTagged(c, tag)) return f;
    return nullptr;
}

// A toast lying over n (the menu says there that the save cannot be written) goes with a
// touch, as a player's would; n is touched next time.
bool tapAwayToast(Node* n) {
    const Vec2 c = n->worldBoundingBox().center();
    // Climbs through the parents because the widget found at the point may be a child of the toast
    // and not the toast itself.
    for (Node* w = Director::shared().widgetAt(c); w; w = w->parent())
        if (dynamic_cast<LayerMessage*>(w)) {
            Director::shared().dispatchTouch(TouchPhase::Began, c);
            Director::shared().dispatchTouch(TouchPhase::Ended, c);
            return true;
        }
    return false;
}

}  // namespace

// What the walker keeps from one frame to the next. The session is copied, but its out, jsonl and
// checker are plain pointers, so what they point to has to outlive the walker's use of them.
struct SessionWalker::State {
    explicit State(const HeadlessSession& s)
        : session(s),
          log(s.out, s.jsonl),
          bot(s.player == "random" ? Bot::Kind::Random : Bot::Kind::Ai, s.playerLevel, s.botSeed) {}
    HeadlessSession session;
    Transcript log;
    Bot bot;
    // Three clocks in frame time, not wall time: t stamps the transcript, sinceProgress restarts
    // with a new place or an ended round and feeds the limits, sinceTap spaces the touches.
    double t = 0, sinceProgress = 0, sinceTap = 0;
    // The scene of the last look and what it is (asked once per scene, not once per frame).
    Scene* seenScene = nullptr;
    Node* seenTop = nullptr;
    Where seenWhere = Where::Transition;
    gameRun* seenMatch = nullptr;
    // The last place announced. Transition and Other never replace it, so going from the menu
    // through a transition back to the menu is not told as a new scene.
    Where last = Where::Transition;
    // asked means the opponent's box was tapped on this visit to the menu; look() clears it when a
    // new place is announced.
    bool ratingTold = false, logoTold = false, asked = false;
    int endsSeen = 0;

    // Puts the time in a fixed-width column, so 12.5 seconds gives "[   12.50 s] ".
    void say(const std::string& line) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "[%8.2f s] ", t);
        log.note(buf + line);
    }
    int frame(double dt);
    Where look(eng::Scene* s);
    void onTitle(eng::Scene* s);
    void onStory();
    int onMenu(eng::Scene* s);
    int onMatch();
};

SessionWalker::SessionWalker(const HeadlessSession& session) : st_(new State(session)) {
    // The log is the one installed as observer, so a checker hears of the match through it.
    st_->log.setNext(session.checker);
    setMatchObserver(&st_->log);
}

SessionWalker::~SessionWalker() {
    // Unhooked before the delete, or the observer would point into freed memory. It is set to null
    // and not to an earlier observer, so two walkers must not overlap.
    setMatchObserver(nullptr);
    delete st_;
}

int SessionWalker::roundsEnded() const {
    return st_->log.roundsEnded();
}

int SessionWalker::afterFrame(double dt) {
    return st_->frame(dt);
}

// The clocks advance before look(), so a new place starts at zero. The handler's result is
// returned before the menu limit is tested, so a run that finishes in its last permitted frame
// still counts as done.
int SessionWalker::State::frame(double dt) {
    t += dt;
    sinceProgress += dt;
    sinceTap += dt;
    Scene* s = Director::shared().runningScene();
    const Where w = look(s);
    int done = -1;
    switch (w) {
        case Where::Title:
            onTitle(s);
            break;
        case Where::Prologue:
        case Where::Epilogue:
            onStory();
            break;
        case Where::Menu:
            done = onMenu(s);
            break;
        case Where::Match:
            done = onMatch();
            break;
        case Where::PlayerBankrupt:
            say("the user's money ran out after " + std::to_string(log.roundsEnded()) + " of " +
                std::to_string(session.rounds) + " rounds; stopping (more money: --money)");
            return 0;
        default:
            break;
    }
    if (done >= 0) return done;
    // A match is left out here because onMatch applies its own, per-round limit.
    if (w != Where::Match && sinceProgress > session.maxMenuSeconds) {
        std::fprintf(stderr, "gostop: stuck in the %s for %.0f s of frame time (frame %llu)\n",
                     whereName(w), session.maxMenuSeconds,
                     static_cast<unsigned long long>(Director::shared().frameCount()));
        return 1;
    }
    return -1;
}

// What the running scene is, asked once per scene; a new place is said and restarts the clock.
Where SessionWalker::State::look(Scene* s) {
    Node* top = s && !s->children().empty() ? s->children()[0] : nullptr;
    // Both pointers are compared because a scene may first be seen empty and get its layer later:
    // the scene is then the same, but its first child is not.
    if (s != seenScene || top != seenTop) {
        seenScene = s;
        seenTop = top;
        seenWhere = where(s);
        seenMatch = seenWhere == Where::Match ? layerOf<gameRun>(s) : nullptr;
    }
    const Where w = seenWhere;
    if (w != last && w != Where::Transition && w != Where::Other) {
        say(std::string("scene: ") + whereName(w));
        last = w;
        sinceProgress = 0;
        asked = false;
    }
    return w;
}

void SessionWalker::State::onTitle(Scene* s) {
    if (!ratingTold && showsPicture(s, "img/rating_1.png")) {
        say("title: rating notice");
        ratingTold = true;
    }
    // Any title frame without the rating notice counts as the logo stage, even if the notice was
    // never seen.
    if (!logoTold && !showsPicture(s, "img/rating_1.png")) {
        say("title: logo animation");
        logoTold = true;
    }
    // The picture can stay up after the tap, so the half second keeps the touch from being
    // repeated in each frame.
    if (sinceTap > 0.5 && showsPicture(s, "touchthescreen.png")) {
        say("title: touch the screen -> tap");
        tapAt({568, 320});
        sinceTap = 0;
    }
}

// Taps about twice a second whatever the story shows, until look() reports another place.
void SessionWalker::State::onStory() {
    if (sinceTap > 0.5) {
        tapAt({568, 320});
        sinceTap = 0;
    }
}

// Opponent k's box, then Yes; back at the menu with every round played, the session is done.
int SessionWalker::State::onMenu(Scene* s) {
    // With rounds at 0 this holds on the first look at the menu, as 0 >= 0, so no match is
    // started.
    if (log.roundsEnded() >= session.rounds) {
        say(session.rounds ? "main menu reached; " + std::to_string(log.roundsEnded()) +
                                 " rounds settled, money user " + std::to_string(GUM_MY)
                           : std::string("main menu reached"));
        return 0;
    }
    if (sinceTap < 0.3) return -1;
    // Box tags run upwards from opponent 1: opponent 3 has kOpponentBoxTag + 2.
    const int tag = mainScene::kOpponentBoxTag + session.opponent - 1;
    if (!asked) {
        if (Node* box = touchableTagged(s, tag)) {
            say("menu: opponent " + std::to_string(session.opponent) + " -> tap");
            Bot::tapIfTouchable(box);
            asked = true;
            sinceTap = 0;
        } else if (Node* covered = anyTagged(s, tag); covered && tapAwayToast(covered)) {
            say("menu: toast -> tap");
            sinceTap = 0;
        } else if (anyTagged(s, tag) && sinceProgress > 2) {
            // Reached when the box exists but cannot be touched, no toast lies over it and over 2
            // seconds have passed since the last progress; that is taken as locked.
            std::fprintf(stderr,
                         "gostop: opponent %d is locked: it needs %lld money, the user "
                         "has %lld (try --money)\n",
                         session.opponent,
                         static_cast<long long>(UtilImage::getCharINIGUM(session.opponent)),
                         static_cast<long long>(GUM_MY));
            return 4;
        }
    } else if (Node* yes = touchableTagged(s, mainScene::kAskYesTag)) {
        say("menu: play this opponent -> yes");
        Bot::tapIfTouchable(yes);
        sinceTap = 0;
    }
    return -1;
}

// Each ended round restarts the clock, so maxRoundSeconds limits a single round and not the whole
// match. For a session of 3 rounds, the bot wants more while 1 has ended (2 < 3) but not once 2
// have (3 < 3 fails), since the dialog then open settles the third.
int SessionWalker::State::onMatch() {
    gameRun* g = seenMatch;
    if (log.roundsEnded() != endsSeen) {
        endsSeen = log.roundsEnded();
        sinceProgress = 0;
    }
    // A result dialog settles the round it shows: play on only while rounds remain
    // after that one.
    bot.setWantsMoreRounds(log.roundsEnded() + 1 < session.rounds);
    bot.setRound(log.rounds());
    if (g) bot.actInMatch(*g);
    if (sinceProgress > session.maxRoundSeconds) {
        std::fprintf(stderr,
                     "gostop: round %d did not finish within %.0f s of frame time (frame "
                     "%llu, step %d, turn %d, deck position %d, plays %d/%d, dialog "
                     "open %s)\n",
                     log.rounds(), session.maxRoundSeconds,
                     static_cast<unsigned long long>(Director::shared().frameCount()),
                     g ? g->step : -1, Static::getInstance()->whoseTurn, g ? g->deckPos : -1,
                     g ? g->myPlayCount : -1, g ? g->aiPlayCount : -1,
                     g && g->popup && g->popup->dialogLayer ? "yes" : "no");
        return 1;
    }
    return -1;
}

HeadlessSession seededSession(uint32_t seed, int opponent, int rounds, const std::string& player) {
    // Acts on the game's randomness at once; the returned session carries only the bot's seed.
    UserMath::fixSeed(seed);
    HeadlessSession s;
    s.opponent = opponent;
    s.rounds = rounds;
    s.player = player;
    s.botSeed = seed;
    s.out = nullptr;
    return s;
}

int runHeadlessSession(AppDelegate& app, const HeadlessSession& session) {
    auto& director = Director::shared();
    // Built before the launch, so the observer is in place before any match starts; its destructor
    // removes it on each return below.
    SessionWalker walker(session);
    if (!app.applicationDidFinishLaunching()) return 1;
    const double dt = 1.0 / 60;
    // Nothing here waits for real time: each pass counts as 1/60 s, so a limit of 600 s is about
    // 36000 frames however fast they run. A game that ends by itself gives 0, whatever rounds
    // remain.
    for (;;) {
        if (director.hasEnded()) return 0;
        director.frame(dt);
        const int rc = walker.afterFrame(dt);
        if (rc >= 0) return rc;
    }
}
