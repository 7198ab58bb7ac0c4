#pragma once
// The command line: every option, checked, with one clear message for the first bad one.
#include <cstdint>
#include <string>
#include <vector>

struct CliOptions {
    bool help = false;
    bool headless = false;
    bool simulate = false;  // headless through the round model: no scenes, no frames
    bool autoplay = false;  // the bot plays the user's side in the window
    bool haveSeed = false;
    uint32_t seed = 0;  // srand seed
    int opponent = 1;   // 1..9
    int rounds = 1;     // rounds to play headless (0: walk to the menu only)
    bool roundsGiven = false;
    std::string dataDir;        // empty: the default save location
    std::string transcript;     // JSON Lines file of the headless match
    std::string summary;        // JSON summary of the headless run
    std::string player = "ai";  // "ai" or "random"
    int playerLevel = 5;        // 1..9: the opponent rules the "ai" bot plays with
    bool haveMoney = false;
    int64_t money = 0;       // a fresh save starts with this much
    std::string screenshot;  // off-screen render to this PNG
    double after = 5;        // seconds of frame time before the screenshot
    struct Tap {
        double at;           // seconds of frame time
        float x, y;          // design point
        bool hover = false;  // the pointer moves there without a press
    };
    std::vector<Tap> taps;      // touches in the window, so a screenshot can show any screen
    int64_t monkey = 0;         // headless: this many random events instead of the bot's rounds
    int64_t monkeyTrace = -1;   // the monkey tells each event from this one on
    double frameBudget = 0.25;  // the monkey's limit on one frame's wall time, in seconds
    std::string replay;         // a replay file to play back (headless: to check)
    int replayRound = 0;        // its round to play (0: every round)
    int replaySpeed = 1;        // 1, 2 or 4
};

// Parses argv[1..]; on a bad or unknown option returns false and sets error to one line naming
// it (without the usage).
bool parseCommandLine(const std::vector<std::string>& args, CliOptions& out, std::string& error);

// One line per option.
const char* usageText();
