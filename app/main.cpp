// Entry point: the game in a window, or headless in the terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/cli_options.h"
#include "app/headless_session.h"
#include "app/install_paths.h"
#include "app/monkey/monkey.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_window.h"
#include "app/run_summary.h"
#include "app/simulate.h"
#include "app/temporary_save.h"
#include "app/window.h"
#include "bridge/java_half.h"
#include "data/global_string.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/headless/headless.h"
#include "engine/startup_log.h"
#include "engine/store.h"
#include "match/capture_preview.h"
#include "match/guide.h"
#include "match/match_log.h"
#include "state/globals.h"
#include "ui/util_image.h"
#include "util/user_math.h"

namespace {

// $GOSTOP_RES as given, else found from the executable (the build tree or an installed game).
std::string resourceRoot() {
    if (const char* env = std::getenv("GOSTOP_RES")) return env;
    return findResourceRoot(resourceCandidates(executableDir()));
}

HeadlessSession sessionFrom(const CliOptions& o) {
    HeadlessSession s;
    s.opponent = o.opponent;
    s.rounds = o.rounds;
    s.player = o.player;
    s.playerLevel = o.playerLevel;
    s.botSeed = o.haveSeed ? o.seed : 1;
    return s;
}

// Exit status of a second game started on a save another one has open.
constexpr int kSaveInUse = 5;

// Two games on one save would overwrite each other's money, or set it aside under each other:
// the second one says so and ends before it touches anything.
int refuseSecondGame(const std::string& path, bool headless) {
    std::fprintf(stderr,
                 "gostop: another gostop is running on the save %s; not starting a second one "
                 "(--data-dir DIR gives one a save of its own)\n",
                 path.c_str());
    if (!headless) {
        eng::Files::shared().addSearchPath(resourceRoot());
        GlobalString* strings = GlobalString::getInstance();
        strings->readString();
        showWindowMessage(strings->getString2(1752), strings->getString2(1750),
                          strings->getString2(1753));
    }
    return kSaveInUse;
}

}  // namespace

int main(int argc, char** argv) {
    eng::startup::mark("main");
    // The debug log stays off the player's terminal unless a developer asks for it.
    if (const char* debug = std::getenv("GOSTOP_DEBUG");
        debug && *debug && std::string(debug) != "0")
        eng::setDebugSink(eng::stderrDebugSink());
    CliOptions args;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
        std::fprintf(stderr, "gostop: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (args.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (resourceRoot().empty()) {
        std::fprintf(stderr,
                     "gostop: cannot find the game's files (res/ beside the executable, or "
                     "../share/gostop/ for an installed game); GOSTOP_RES=DIR names them\n");
        return 1;
    }
    if (args.monkey) {
        // The monkey owns the save and the app's lifetime: it restarts the game at will.
        MonkeyOptions m;
        m.events = args.monkey;
        m.seed = args.haveSeed ? args.seed : 1;
        m.dataDir = args.dataDir;
        m.frameBudget = args.frameBudget;
        m.traceFrom = args.monkeyTrace;
        m.out = stdout;
        m.resourceRoot = resourceRoot();
        const MonkeyReport r = runMonkey(m);
        printMonkeyReport(stdout, m, r);
        return r.finding.empty() ? 0 : 1;
    }
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const bool headless =
        args.headless || (args.screenshot.empty() && (!display || !haveWindowBackend()));
    if (headless && !args.headless && !args.autoplay)
        std::fprintf(stderr, "gostop: no display; running headless\n");

    std::FILE* jsonl = nullptr;
    if (!args.transcript.empty()) {
        jsonl = std::fopen(args.transcript.c_str(), "w");
        if (!jsonl) {
            std::fprintf(stderr, "gostop: cannot write the transcript %s\n",
                         args.transcript.c_str());
            return 2;
        }
    }

    std::FILE* summaryFile = nullptr;
    if (!args.summary.empty() && !(summaryFile = std::fopen(args.summary.c_str(), "w"))) {
        std::fprintf(stderr, "gostop: cannot write the summary %s\n", args.summary.c_str());
        return 2;
    }

    // A headless run is a demo: without --data-dir it plays on a save of its own, never the
    // player's (only the window or an explicit --data-dir uses a real save).
    std::unique_ptr<TemporarySave> scratch;
    std::string path;
    if (headless && !args.replay.empty()) {
        // A replay moves no money and writes no save: it plays on a scratch one.
        scratch = std::make_unique<TemporarySave>();
        path = scratch->dir().empty() ? "" : scratch->dir() + "/save.db";
    } else if (!args.dataDir.empty()) {
        path = args.dataDir + "/save.db";
    } else if (headless) {
        scratch = std::make_unique<TemporarySave>();
        if (!scratch->dir().empty()) {
            path = scratch->dir() + "/save.db";
            std::fprintf(stderr,
                         "gostop: playing on a temporary save in %s, removed afterwards "
                         "(--data-dir DIR keeps one)\n",
                         scratch->dir().c_str());
        }
    } else {
        path = eng::Store::defaultPath("gostop/save.db");
    }
    eng::Store& store = eng::Store::shared();
    store.setSalvageFilter(&SavedState::salvageable);
    if (!store.open(path)) {
        if (store.lockedByOther()) {
            if (jsonl) std::fclose(jsonl);
            if (summaryFile) std::fclose(summaryFile);
            return refuseSecondGame(path, headless);
        }
        // The player named this folder: playing on without it would lose what they meant to keep.
        if (!args.dataDir.empty()) {
            std::fprintf(stderr,
                         "gostop: cannot use --data-dir %s: the save file %s cannot be opened\n",
                         args.dataDir.c_str(), path.c_str());
            return 2;
        }
        std::fprintf(stderr, "gostop: cannot open the save file %s; nothing will be kept\n",
                     path.c_str());
    } else if (store.readOnly()) {
        std::fprintf(stderr,
                     "gostop: the save file %s cannot be written: playing with what it holds, "
                     "but this session's progress will not be kept\n",
                     path.c_str());
    } else if (!store.setAsidePath().empty())
        std::fprintf(stderr, "gostop: the save file was unreadable and was moved to %s\n",
                     store.setAsidePath().c_str());
    if (args.haveMoney) {
        if (store.has("MYGUM")) {
            std::fprintf(stderr, "gostop: --money ignored: the save %s already holds money\n",
                         path.c_str());
        } else {
            GUM_MY = args.money;
            UtilImage::saveMYGUM();
        }
    }
    if (args.haveSeed) UserMath::fixSeed(args.seed);  // the title's seeding keeps it

    // The Java half (rewarded videos, the game service) when a JVM is installed; its files go
    // beside the save. It comes up on a worker thread while the window opens. The game runs the
    // same without it. Not headless nor for a screenshot: those replay the same from their
    // seed and frame time, and outcomes from another thread would not. Nor on a save that
    // cannot be written: its files would be the one thing this session kept.
    if (!headless && args.screenshot.empty() && !store.readOnly())
        bridgeStartup(path.substr(0, path.find_last_of('/') + 1), findJavaJar(executableDir()));

    AppDelegate* app = nativeAppCreate();
    int rc = 0;
    HeadlessSession session = sessionFrom(args);
    session.jsonl = jsonl;
    RunSummary summary(
        {session.botSeed, session.opponent, session.player, session.playerLevel, session.rounds});
    if (summaryFile) session.checker = &summary;
    if (args.simulate) {
        eng::headless::install(resourceRoot());  // the data files: texts, levels, weights
        SimulateSession sim;
        sim.opponent = session.opponent;
        sim.rounds = session.rounds;
        sim.player = session.player;
        sim.playerLevel = session.playerLevel;
        sim.botSeed = session.botSeed;
        sim.jsonl = jsonl;
        if (summaryFile) sim.summary = &summary;
        UserMath::srnd();
        rc = runSimulation(sim);
    } else if (headless && !args.replay.empty()) {
        eng::headless::install(resourceRoot());
        eng::headless::setAudioLogging(false);
        rc = runReplayCheck(*app, args.replay, args.replayRound, stdout);
    } else if (headless) {
        eng::headless::install(resourceRoot());
        eng::headless::setAudioLogging(false);  // nobody reads it; a long run would only grow it
        rc = runHeadlessSession(*app, session);
    } else {
        // A player at the window gets the capture preview and the first match's guide; the
        // bot playing there does not need the guide.
        capturePreview::setEnabled(true);
        guide::setEnabled(!args.autoplay);
        WindowOptions o;
        o.resourceRoot = resourceRoot();
        o.screenshotFile = args.screenshot;
        o.screenshotAfter = args.after;
        // The window's rounds are kept as replays beside the save.
        std::unique_ptr<ReplayRecorder> replays;
        if (store.isOpen())
            replays = std::make_unique<ReplayRecorder>(path.substr(0, path.find_last_of('/') + 1) +
                                                       "replays");
        setMatchObserver(replays.get());
        std::unique_ptr<SessionWalker> walker;
        if (args.autoplay) {
            if (!args.roundsGiven) session.rounds = 1000000;
            session.out = nullptr;
            session.checker = replays.get();
            walker = std::make_unique<SessionWalker>(session);
        }
        replayWindow::install(path.substr(0, path.find_last_of('/') + 1) + "replays",
                              replays.get());
        std::vector<CliOptions::Tap> taps = args.taps;
        bool replayAsked = !args.replay.empty();
        o.afterFrame = [&walker, &taps, &replays, &replayAsked, &args] {
            if (replayAsked) {  // once the game has launched
                replayAsked = false;
                replayWindow::play(args.replay, args.replayRound, args.replaySpeed);
            }
            replayWindow::afterFrame();
            if (walker && walker->afterFrame(1.0 / 60) >= 0) {
                walker.reset();  // done: the game stays open for the player
                setMatchObserver(replays.get());
            }
            auto& director = eng::Director::shared();
            for (auto it = taps.begin(); it != taps.end();)
                if (director.time() + 1e-9 >= it->at) {
                    if (it->hover) {
                        director.dispatchHover({it->x, it->y});
                    } else {
                        director.dispatchTouch(eng::TouchPhase::Began, {it->x, it->y});
                        director.dispatchTouch(eng::TouchPhase::Ended, {it->x, it->y});
                    }
                    it = taps.erase(it);
                } else {
                    ++it;
                }
        };
        rc = runWindowed(*app, o);
        walker.reset();
        setMatchObserver(nullptr);  // the recorder goes with this block
    }
    if (summaryFile && !summary.writeAndClose(summaryFile, rc)) {
        std::fprintf(stderr, "gostop: cannot write the summary %s\n", args.summary.c_str());
        if (rc == 0) rc = 2;
    }
    nativeAppDestroy();
    store.close();
    scratch.reset();
    if (jsonl) std::fclose(jsonl);
    eng::startup::mark("exit");
    // The save is closed and the window gone; the JVM's own shutdown (its threads, its exit
    // hooks) would only keep a closed game's process alive for seconds.
    if (!headless) {
        std::fflush(nullptr);
        _exit(rc);
    }
    return rc;
}
