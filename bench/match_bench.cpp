// The full headless match as a player meets it: title, menu, match, every dialog, the bot on
// the user's side tapping real widgets, every frame of the 1/60 s clock. Prints rounds and
// frames per second on one core, heap allocations per frame while a round is played (outside
// the shuffle and deal), the CPU time and the peak memory of the process.
//
//   match_bench [--rounds N] [--opponent K] [--seed S] [--player ai|random]
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_delegate.h"
#include "app/headless_session.h"
#include "bench/alloc_count.h"
#include "engine/director.h"
#include "engine/headless/headless.h"
#include "engine/testing/driver.h"
#include "match/game_run.h"
#include "state/globals.h"
#include "test_support/game_fixture.h"

int main(int argc, char** argv) {
    int rounds = 1000, opponent = 1;
    unsigned seed = 1;
    std::string player = "ai";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--rounds") rounds = std::atoi(argv[i + 1]);
        if (k == "--opponent") opponent = std::atoi(argv[i + 1]);
        if (k == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (k == "--player") player = argv[i + 1];
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    sched_setaffinity(0, sizeof one, &one);

    eng::testing::Driver driver;
    eng::headless::setAudioLogging(false);  // as the headless game runs
    // Rich enough to reach any opponent and never go bankrupt during the run.
    driver.store().setDouble("MYGUM", 1e13);
    const HeadlessSession session = seededSession(seed, opponent, rounds, player);
    SessionWalker walker(session);
    AppDelegate* app = nativeAppCreate();
    if (!app->applicationDidFinishLaunching()) return 1;

    auto& d = eng::Director::shared();
    const double dt = 1.0 / 60;
    unsigned long long frames = 0, playFrames = 0, playAllocs = 0, maxPlayAllocs = 0,
                       runningActions = 0, quietPlayFrames = 0;
    int rc = -1;
    const auto t0 = std::chrono::steady_clock::now();
    // The match layer is looked up once per scene (as the walker does), not twice a frame.
    eng::Scene* seenScene = nullptr;
    eng::Node* seenTop = nullptr;
    gameRun* seenMatch = nullptr;
    auto match = [&] {
        eng::Scene* s = d.runningScene();
        eng::Node* top = s && s->childCount() ? s->children()[0] : nullptr;
        if (s != seenScene || top != seenTop) {
            seenScene = s;
            seenTop = top;
            seenMatch = runningLayer<gameRun>();
        }
        return seenMatch;
    };
    while (rc < 0 && !d.hasEnded()) {
        gameRun* g = match();
        const bool playing = g && g->step == 3;
        const unsigned long long before = allocations.load();
        d.frame(dt);
        rc = walker.afterFrame(dt);
        ++frames;
        if (playing && match() == g && g->step == 3) {
            const unsigned long long n = allocations.load() - before;
            ++playFrames;
            runningActions += d.actions().size();
            playAllocs += n;
            if (n > maxPlayAllocs) maxPlayAllocs = n;
            quietPlayFrames += n == 0;
        }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const int played = walker.roundsEnded();
    const double cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                       1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
    std::printf("rounds %d\nframes %llu\nseconds %.3f\n", played, frames, secs);
    // On a busy machine the wall figure swings with the disk and the other processes; the CPU
    // figure (this process's user and system time, start-up included) is steadier.
    std::printf("cpu_seconds %.3f\nrounds_per_cpu_second %.1f\n", cpu,
                cpu > 0 ? played / cpu : 0.0);
    std::printf("rounds_per_second %.1f\nframes_per_second %.0f\nframes_per_round %.0f\n",
                played / secs, frames / secs, played ? double(frames) / played : 0.0);
#if GOSTOP_COUNT_ALLOCS
    std::printf("allocations_per_play_frame %.3f\nmax_allocations_in_a_play_frame %llu\n",
                playFrames ? double(playAllocs) / double(playFrames) : 0.0, maxPlayAllocs);
    std::printf("play_frames_without_allocations %.1f%%\n",
                playFrames ? 100.0 * double(quietPlayFrames) / double(playFrames) : 0.0);
#endif
    std::printf("running_actions_per_play_frame %.1f\n",
                playFrames ? double(runningActions) / double(playFrames) : 0.0);
    std::printf("peak_memory_kb %ld\nexit %d\n", ru.ru_maxrss, rc);
    nativeAppDestroy();
    return rc == 0 ? 0 : 1;
}
