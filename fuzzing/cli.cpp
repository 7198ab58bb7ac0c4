// The command line: the input's NUL-separated pieces are the arguments.
#include "app/cli_options.h"
#include "fuzzing/fuzz.h"

GOSTOP_FUZZ_TARGET {
    std::vector<std::string> args;
    const std::string text = fuzzText(data, size);
    for (size_t at = 0; at <= text.size() && args.size() < 64;) {
        size_t end = text.find('\0', at);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    CliOptions o;
    std::string error;
    if (parseCommandLine(args, o, error)) {
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(o.opponent >= 1 && o.opponent <= 9);
        FUZZ_CHECK(o.playerLevel >= 1 && o.playerLevel <= 9);
        FUZZ_CHECK(o.rounds >= 0);
        FUZZ_CHECK(!o.haveMoney || o.money >= 1);
        FUZZ_CHECK(o.after >= 0 && o.after <= 86400);
        FUZZ_CHECK(!(o.headless && !o.screenshot.empty()));
        // Whatever came before, an empty folder (which would fall back to the real save) and
        // a screenshot of a headless run are refused with a message.
        for (const std::vector<std::string>& more :
             {std::vector<std::string>{"--data-dir", ""},
              std::vector<std::string>{"--headless", "--screenshot", "shot.png"}}) {
            std::vector<std::string> longer = args;
            longer.insert(longer.end(), more.begin(), more.end());
            CliOptions o2;
            std::string error2;
            FUZZ_CHECK(!parseCommandLine(longer, o2, error2) && !error2.empty());
        }
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
