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
        // An empty folder would fall back to the real save; a headless run draws no screenshot.
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--data-dir") FUZZ_CHECK(!o.dataDir.empty());
        FUZZ_CHECK(!(o.headless && !o.screenshot.empty()));
        FUZZ_CHECK(o.opponent >= 1 && o.opponent <= 9);
        FUZZ_CHECK(o.playerLevel >= 1 && o.playerLevel <= 9);
        FUZZ_CHECK(o.rounds >= 0);
        FUZZ_CHECK(!o.haveMoney || o.money >= 1);
        FUZZ_CHECK(o.after >= 0 && o.after <= 86400);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
