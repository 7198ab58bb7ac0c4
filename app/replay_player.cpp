/*
 * Plays a recorded round again in the real game and holds the new transcript against the recorded
 * one. start() lays the table and makes the driver the match's observer; the first shuffle
 * restores the random stream, and from then on match events go through log_ into a memory stream
 * whose lines check() compares. afterFrame() has to be called after each frame, as it feeds in the
 * recorded touches or, without them, lets the bot follow the script. state_ ties the two together,
 * and the first difference ends the replay. runReplayCheck does this for the rounds of a file and
 * prints the outcome.
 */
#include "app/replay_player.h"

#include <cstdlib>
#include <string>

#include "app/app_delegate.h"
#include "app/transcript.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "match/game_run.h"
#include "rules/static.h"
#include "state/globals.h"
#include "state/opponent.h"
#include "ui/change_scene.h"
#include "ui/scene_layer.h"
#include "util/user_math.h"

using namespace eng;

namespace {

std::string eventName(const std::string& compared) {
    const std::size_t at = compared.find("\"event\":\"");
    if (at == std::string::npos) return "?";
    const std::size_t from = at + 9, to = compared.find('"', from);
    return compared.substr(from, to - from);
}

gameRun* runningMatch() {
    return layerOf<gameRun>(Director::shared().runningScene());
}

}  // namespace

ReplayDriver::ReplayDriver(const ReplayRound& round, bool leaveResultUp)
    : round_(round), bot_(Bot::Kind::Ai, 5, 1) {
    for (const ReplayStep& c : round.cards) script_.cards.push_back({c.what, c.value, c.frame});
    for (const ReplayStep& c : round.choices) script_.choices.push_back({c.what, c.value, c.frame});
    script_.leaveResultUp = leaveResultUp;
    matchedLine_.assign(round.expected.size(), false);
    bot_.follow(&script_);
    // buf_ and size_ are brought up to date by a flush or close of out_, and buf_ may move as the
    // text grows; check() flushes before it reads them.
    out_ = open_memstream(&buf_, &size_);
    log_ = new Transcript(nullptr, out_);
}

ReplayDriver::~ReplayDriver() {
    // Another observer may have taken over since, and is then left in place. Below, log_ goes
    // before the stream it was given, and the buffer is freed after fclose, which may still write
    // to it.
    if (&matchLog() == this) setMatchObserver(nullptr);
    if (paused_) Director::shared().startAnimation();
    delete log_;
    if (out_) std::fclose(out_);
    std::free(buf_);
}

void ReplayDriver::start() {
    // The table as it stood when the round began; the save is not touched for it.
    setOpponentParams(round_.opponent);
    GUM_MY = round_.moneyUser;
    GUM_AI = round_.moneyOpponent;
    JUM_GUMEK = round_.stake;
    if (round_.speed >= 0) gSpeed = round_.speed;  // the table's timers as they ran
    // Set before the scene is replaced, so that the new match's first events reach the driver.
    setMatchObserver(this);
    Director::shared().replaceScene(ChangeScene<gameRun>::scene());
}

void ReplayDriver::afterFrame() {
    if (paused_ || finished()) return;
    gameRun* g = runningMatch();
    if (!g) return;
    if (round_.touches.empty()) {
        bot_.actInMatch(*g);  // a file without the touches: the recorded plays and choices
    } else if (setupFrame_ >= 0 && state_ == State::Playing) {
        // The player's own touches, each at its frame.
        const int64_t now = static_cast<int64_t>(Director::shared().frameCount()) - setupFrame_;
        for (; nextTouch_ < round_.touches.size() && round_.touches[nextTouch_].frame <= now;
             ++nextTouch_) {
            const ReplayTouch& t = round_.touches[nextTouch_];
            // Later recorded touches could close the result dialog, so a driver that leaves it up
            // stops feeding them here.
            if (script_.leaveResultUp && g->step == 4 && g->popup && g->popup->dialogLayer) break;
            // Set back just before the touch, so that random numbers drawn from this stream while
            // it is handled are the recorded ones.
            if (t.hasStream) UserMath::stream().restore(t.stream);
            Director::shared().dispatchTouch(
                static_cast<TouchPhase>(t.phase),
                {static_cast<float>(t.x) / 100.0f, static_cast<float>(t.y) / 100.0f});
        }
    }
    if (!script_.leaveResultUp || state_ != State::Playing) return;
    // What is left of the recording is settled by the result dialog: the replay shows it.
    bool onlySettlement = true;
    // Result needs each unmatched line to be an end line or a carry_over decision; one open play
    // or score line keeps the state at Playing.
    for (std::size_t k = 0; k < round_.expected.size(); ++k) {
        if (matchedLine_[k]) continue;
        const std::string& e = round_.expected[k];
        onlySettlement = onlySettlement && (eventName(e) == "end" ||
                                            e.find("\"what\":\"carry_over\"") != std::string::npos);
    }
    if (onlySettlement && g->step == 4 && g->popup && g->popup->dialogLayer) state_ = State::Result;
}

void ReplayDriver::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Director::shared().stopAnimation();
    else
        Director::shared().startAnimation();
}

void ReplayDriver::stepToNextPlay() {
    // Set before running on; onPlay clears it and pauses again after the next play, whichever side
    // makes it.
    stepping_ = true;
    setPaused(false);
}

void ReplayDriver::differs(const std::string& why) {
    if (finished()) return;
    state_ = State::Differs;
    problem_ = "round " + std::to_string(round_.number) + " no longer plays back the same: " + why;
}

// Holds each complete line the replay has written against the recording's next one.
void ReplayDriver::check() {
    std::fflush(out_);
    while (!finished()) {
        const std::string_view all(buf_ ? buf_ : "", size_);
        const std::size_t nl = all.find('\n', read_);
        // A line still without its newline waits: read_ stays at its start and a later call takes
        // it up.
        if (nl == std::string_view::npos) return;
        const std::string_view line = all.substr(read_, nl - read_);
        read_ = nl + 1;
        Json j;
        std::string compared;
        if (!parseJson(line, j) || !comparableLine(j, compared)) continue;
        const std::size_t k = nextOf(eventName(compared));
        if (k >= round_.expected.size()) {
            differs("a " + eventName(compared) + " line beyond the recorded ones");
            return;
        }
        if (compared != round_.expected[k]) {
            differs("its " + eventName(round_.expected[k]) + " line " + std::to_string(k + 1) +
                    " is not the one recorded");
            return;
        }
        matchedLine_[k] = true;
        ++matched_;
    }
}

// Gives the earliest unmatched recorded line of this kind, or expected.size() for none. Order is
// thus checked within a kind only: a score line may come before a decision recorded ahead of it,
// but two differing plays may not swap.
std::size_t ReplayDriver::nextOf(const std::string& kind) const {
    for (std::size_t k = 0; k < round_.expected.size(); ++k)
        if (!matchedLine_[k] && eventName(round_.expected[k]) == kind) return k;
    return round_.expected.size();
}

void ReplayDriver::onShuffle(gameRun& g) {
    if (++shuffles_ > 1 || finished()) return;  // the match going on past the round
    if (!UserMath::stream().restore(round_.stream)) {
        differs("its random stream cannot be restored");
        return;
    }
    g.firstPlayer = round_.leader;
    Static::getInstance()->whoseTurn = round_.leader;
    MILLGI = round_.millgi;
    state_ = State::Playing;
}

// The return leaves the method that uses the macro. Checking after each event lets a difference
// show at the event that made it.
#define REPLAY_FORWARD(call)                  \
    do {                                      \
        if (state_ != State::Playing) return; \
        log_->call;                           \
        check();                              \
    } while (0)

void ReplayDriver::onRound(gameRun& g) {
    REPLAY_FORWARD(onRound(g));
}
void ReplayDriver::onSetup(gameRun& g) {
    // Noted ahead of the macro, which may return. Touch frames count from here, and afterFrame
    // gives no recorded touch while setupFrame_ is negative.
    script_.shuffleFrame = setupFrame_ = static_cast<int64_t>(Director::shared().frameCount());
    REPLAY_FORWARD(onSetup(g));
}
void ReplayDriver::onDeckChanged(gameRun& g, const char* why) {
    REPLAY_FORWARD(onDeckChanged(g, why));
}
void ReplayDriver::onScore(gameRun& g, int side) {
    REPLAY_FORWARD(onScore(g, side));
}
void ReplayDriver::onDecision(gameRun& g, int side, const char* what, int value) {
    REPLAY_FORWARD(onDecision(g, side, what, value));
}
void ReplayDriver::onMission(gameRun& g, const char* what) {
    REPLAY_FORWARD(onMission(g, what));
}

void ReplayDriver::onPlay(gameRun& g, const PlayRecord& p) {
    if (state_ != State::Playing) return;
    log_->onPlay(g, p);
    check();
    ++plays_;
    if (stepping_) {
        stepping_ = false;
        setPaused(true);
    }
}

void ReplayDriver::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    if (state_ != State::Playing && state_ != State::Result) return;
    // Result goes back to Playing so that the end is judged the same way with or without a dialog
    // left up. A difference found by check() returns below, before Ended could overwrite it.
    state_ = State::Playing;
    log_->onRoundEnd(g, r);
    check();
    if (finished()) return;
    // Each recorded line must be matched, not just the end: 39 of 40 counts as a difference.
    if (static_cast<std::size_t>(matched_) == round_.expected.size())
        state_ = State::Ended;
    else
        differs("it ended before its recorded end");
}

// Returns 0 only if the rounds asked for play back and the file had no problem lines; a problem
// counts as a failure even when the chosen round replays well.
int runReplayCheck(AppDelegate& app, const std::string& file, int round, std::FILE* out) {
    const ReplayFile f = readReplayFile(file);
    int failures = 0;
    for (const std::string& p : f.problems) {
        std::fprintf(out, "%s: %s\n", file.c_str(), p.c_str());
        ++failures;
    }
    bool any = false;
    auto& director = Director::shared();
    if (!app.applicationDidFinishLaunching()) return 1;
    const double dt = 1.0 / 60;
    for (int k = 0; k < 2; ++k) director.frame(dt);
    for (const ReplayRound& r : f.rounds) {
        if (round > 0 && r.number != round) continue;
        any = true;
        // The last round's table goes before the next one is laid.
        director.replaceScene(Scene::create());
        for (int k = 0; k < 2; ++k) director.frame(dt);
        ReplayDriver d(r, false);
        d.start();
        // Counted in frame time, not by the clock: 600 s at 1/60 is about 36000 frames.
        for (double t = 0; t < 600 && !d.finished(); t += dt) {
            director.frame(dt);
            d.afterFrame();
        }
        const char* opponent = "opponent";
        if (d.state() == ReplayDriver::State::Ended) {
            std::fprintf(out, "%s: round %d (%s %d): plays back to its recorded end: %s %lld\n",
                         file.c_str(), r.number, opponent, r.opponent,
                         r.winner == 0 ? "the user won" : "the user lost",
                         static_cast<long long>(r.moved));
        } else {
            ++failures;
            std::fprintf(out, "%s: %s\n", file.c_str(),
                         d.finished() ? d.problem().c_str()
                                      : ("round " + std::to_string(r.number) +
                                         " did not reach its end within 600 s of frame time")
                                            .c_str());
        }
    }
    if (!any && (round > 0 || f.problems.empty())) {
        std::fprintf(out, "%s: %s\n", file.c_str(),
                     round > 0 ? ("no round " + std::to_string(round) + " in it").c_str()
                               : "no round in it");
        return 1;
    }
    return failures ? 1 : 0;
}
