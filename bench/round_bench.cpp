// Rounds per second of gostop --simulate's loop on one core: the round model with both bots
// deciding through functions, all nine opponents, no transcript and no save. Prints the figure
// per bot and opponent, heap allocations per round once warm, the peak memory of the process,
// and then match_bench's figure (the same rounds through the scenes) for comparison.
//
//   round_bench [--rounds N] [--seed S] [--match-rounds M] [--player ai|random]
//               [--opponent K]   (N per opponent and bot; one bot or opponent only for profiling)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/simulate.h"
#include "bench/alloc_count.h"
#include "engine/headless/headless.h"
#include "state/globals.h"
#include "util/user_math.h"

namespace {

struct Count {
    int warmup = 0;
    unsigned long long atWarm = 0, atEnd = 0;
    int rounds = 0;
};

void onRound(int played, void* context) {
    auto* c = static_cast<Count*>(context);
    c->rounds = played;
    if (played == c->warmup) c->atWarm = allocations.load();
    c->atEnd = allocations.load();
}

std::string matchBenchNextToMe() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = 0;
    std::string dir(self);
    return dir.substr(0, dir.find_last_of('/') + 1) + "match_bench";
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20000, matchRounds = 200;
    unsigned seed = 1;
    std::string onlyPlayer;
    int onlyOpponent = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--rounds") rounds = std::atoi(argv[i + 1]);
        if (k == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (k == "--match-rounds") matchRounds = std::atoi(argv[i + 1]);
        if (k == "--player") onlyPlayer = argv[i + 1];
        if (k == "--opponent") onlyOpponent = std::atoi(argv[i + 1]);
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    sched_setaffinity(0, sizeof one, &one);
    eng::headless::install(GOSTOP_RES_DIR);  // the data files: levels and weights

    std::printf("%-8s %-9s %12s %12s %10s\n", "bot", "opponent", "rounds", "rounds/s",
                "allocs/rnd");
    for (const char* player : {"ai", "random"}) {
        if (!onlyPlayer.empty() && onlyPlayer != player) continue;
        double allSecs = 0;
        long long allRounds = 0;
        for (int k = 1; k <= 9; ++k) {
            if (onlyOpponent != 0 && k != onlyOpponent) continue;
            resetGlobalsToStart();
            GUM_MY = 1000000000000LL;  // rich enough for every opponent, never bankrupt
            UserMath::fixSeed(seed + static_cast<unsigned>(k));
            SimulateSession s;
            s.opponent = k;
            s.rounds = rounds;
            s.player = player;
            s.botSeed = seed;
            s.out = nullptr;
            s.save = false;
            Count c;
            c.warmup = rounds / 10 > 0 ? rounds / 10 : 1;
            s.roundDone = &onRound;
            s.context = &c;
            const auto t0 = std::chrono::steady_clock::now();
            runSimulation(s);
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            allSecs += secs;
            allRounds += c.rounds;
            const int warm = c.rounds - c.warmup;
            std::printf("%-8s %-9d %12d %12.0f %10.3f\n", player, k, c.rounds, c.rounds / secs,
                        warm > 0 ? double(c.atEnd - c.atWarm) / warm : 0.0);
        }
        std::printf("%-8s %-9s %12lld %12.0f\n", player, "all", allRounds,
                    allSecs > 0 ? allRounds / allSecs : 0.0);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak_memory_kb %ld\n", ru.ru_maxrss);
#if !GOSTOP_COUNT_ALLOCS
    std::printf("(allocations are not counted under the sanitizers)\n");
#endif
    std::fflush(stdout);

    // The same game through the scenes, for the figure beside it.
    const std::string mb = matchBenchNextToMe();
    if (matchRounds > 0 && !mb.empty() && access(mb.c_str(), X_OK) == 0) {
        const std::string cmd = mb + " --rounds " + std::to_string(matchRounds) +
                                " | grep -E '^(rounds_per_second|rounds_per_cpu_second) '";
        std::printf("match_bench (%d rounds, opponent 1, ai bot):\n", matchRounds);
        std::fflush(stdout);
        if (std::system(cmd.c_str()) != 0) std::printf("  (match_bench did not run)\n");
    }
    return 0;
}
