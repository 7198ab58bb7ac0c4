/*
 * Turns the argument words into a CliOptions, or into one line of error text. parseCommandLine
 * walks the words once, left to right, sends numbers through small parsers that refuse trailing
 * text, and writes accepted values straight into the caller's struct. Combinations are checked
 * only after the walk, so the order of options does not matter to them. The first problem returns
 * false, with fields set before it already changed, so the struct is meaningful only after true.
 * The help text repeats the option names and ranges by hand, so a change to either belongs in
 * both.
 */
#include "app/cli_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Whole decimal number in [lo, hi]; nothing else on the line.
bool parseInt(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    // Without the empty check, strtoll would stop at the start, which is also the end, and ""
    // would pass as 0. Twenty characters is the length of the longest 64-bit value, sign included.
    if (s.empty() || s.size() > 20) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // "12x" is refused because the conversion stops one character short of the end. A minus sign
    // gets through here and is left to the range check, so "-5" fails where lo is 0.
    if (errno != 0 || end != s.c_str() + s.size() || s[0] == ' ' || s[0] == '+') return false;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan". NaN compares false with both limits, so only isfinite
    // catches it. Exponents are accepted: "1e3" is 1000 seconds, while "1e5" is over the limit.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > 86400)
        return false;
    out = v;
    return true;
}

// "X,Y@S": a design point (0..1136, 0..640) and a time in seconds.
bool parseTap(const std::string& s, CliOptions::Tap& out) {
    const auto comma = s.find(','), at = s.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    int64_t x = 0, y = 0;
    if (!parseInt(s.substr(0, comma), 0, 1136, x)) return false;
    if (!parseInt(s.substr(comma + 1, at - comma - 1), 0, 640, y)) return false;
    // The time is parsed last and stored only on success, so a refused tap leaves out unchanged.
    if (!parseSeconds(s.substr(at + 1), out.at)) return false;
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    return true;
}

// A value as it can stand in a one-line message: control characters shown as '?'.
std::string printable(const std::string& v) {
    std::string out = v.substr(0, 80);
    // The cast matters where char is signed: bytes from 0x80 up would be negative, count as below
    // 0x20, and turn UTF-8 letters into '?'.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

const char* usageText() {
    // One string literal with static lifetime, so the caller has nothing to free. The defaults it
    // quotes are not assigned by parseCommandLine, which leaves the field of an absent option as
    // it came in.
    return "usage: gostop [options]\n"
           "  --help                 print this and exit\n"
           "  --headless             play in the terminal, the bot playing the user's side\n"
           "  --simulate             like --headless, but the rounds are played by the round\n"
           "                         model alone: no scenes, no frames (same options, same\n"
           "                         transcript)\n"
           "  --autoplay             in the window, the bot plays the user's side\n"
           "  --seed N               seed of the shuffle (0..4294967295)\n"
           "  --opponent K           opponent 1..9 (default 1)\n"
           "  --rounds R             rounds to play headless (default 1; 0 stops at the menu)\n"
           "  --player ai|random     the bot: the opponent's own rules, or random legal touches\n"
           "  --player-level L       level 1..9 of the ai bot's rules (default 5)\n"
           "  --money M              a fresh save starts with M money (1..10^15)\n"
           "  --data-dir DIR         keep the save in DIR/save.db (headless without it:\n"
           "                         a temporary save, removed afterwards)\n"
           "  --transcript FILE      also write the headless match as JSON Lines to FILE\n"
           "  --summary FILE         write the headless run's figures as one JSON object to FILE\n"
           "  --screenshot FILE      render off-screen and write one PNG to FILE\n"
           "  --after S              seconds of game time before the screenshot (default 5)\n"
           "  --tap X,Y@S            in the window, touch the design point X,Y after S seconds\n"
           "                         (of 1136 x 640, X from the left, Y from the bottom)\n"
           "  --hover X,Y@S          in the window, move the pointer to X,Y after S seconds\n"
           "  --monkey N             headless: N seeded random events over every scene, checked\n"
           "  --monkey-trace I       tell each monkey event from event I on\n"
           "  --frame-budget S       the monkey's limit on one frame's wall time (default 0.25)\n"
           "  --replay FILE          play back the rounds of a replay file (in the data\n"
           "                         folder's replays/); headless: check each plays back to\n"
           "                         its recorded end\n"
           "  --round N              with --replay: only its round N\n"
           "  --speed X              with --replay: 1, 2 or 4 times the table's speed\n"
           "keys in the window:\n"
           "  mouse                  touch\n"
           "  Escape, Backspace      Back: asks before quitting (in a match: before leaving\n"
           "                         it); pressed again, the question closes\n"
           "  F11, Alt+Enter         fullscreen on and off (the window's size and state are\n"
           "                         kept in the save for the next time)\n";
}

// args must not include the program's name, since the first word is already read as an option.
// When an option is repeated the last value wins, except that taps and hovers add up.
bool parseCommandLine(const std::vector<std::string>& args, CliOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        // Takes the following word, whatever it looks like, and moves i past it so the loop does
        // not read it as an option. In "--seed --headless" the second word becomes the seed's
        // value and fails as a number. k still refers to the option's own word, so messages name
        // the right one.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + k + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Returns false every time, so a branch can set the message and leave in one statement.
        auto bad = [&](const std::string& v, const char* what) {
            error = "option " + k + ": '" + printable(v) + "' is not " + what;
            return false;
        };
        std::string v;
        int64_t n = 0;
        if (k == "--help" || k == "-h") {
            // Parsing goes on after this, so a mistake later on the line still returns false.
            o.help = true;
        } else if (k == "--headless") {
            o.headless = true;
        } else if (k == "--simulate") {
            // Setting headless as well makes the headless checks after the loop apply to a
            // simulation too.
            o.simulate = o.headless = true;
        } else if (k == "--autoplay") {
            o.autoplay = true;
        } else if (k == "--seed") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, std::numeric_limits<uint32_t>::max(), n))
                return bad(v, "a number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
            // 0 is a valid seed, so a separate flag has to tell a given seed from none.
            o.haveSeed = true;
        } else if (k == "--opponent") {
            if (!value(v)) return false;
            if (!parseInt(v, 1, 9, n)) return bad(v, "an opponent from 1 to 9");
            o.opponent = static_cast<int>(n);
        } else if (k == "--rounds") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 100000000, n)) return bad(v, "a count from 0 to 100000000");
            o.rounds = static_cast<int>(n);
            o.roundsGiven = true;
        } else if (k == "--player") {
            if (!value(v)) return false;
            if (v != "ai" && v != "random") return bad(v, "ai or random");
            o.player = v;
        } else if (k == "--player-level") {
            if (!value(v)) return false;
            if (!parseInt(v, 1, 9, n)) return bad(v, "a level from 1 to 9");
            o.playerLevel = static_cast<int>(n);
        } else if (k == "--money") {
            if (!value(v)) return false;
            if (!parseInt(v, 1, 1000000000000000LL, n)) return bad(v, "an amount from 1 to 10^15");
            o.money = n;
            o.haveMoney = true;
        } else if (k == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a folder");
            o.dataDir = v;
        } else if (k == "--summary") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file name");
            o.summary = v;
        } else if (k == "--transcript") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file name");
            o.transcript = v;
        } else if (k == "--screenshot") {
            if (!value(v)) return false;
            // An empty name must not get in: the checks after the loop read an empty string as the
            // option not being given. The same holds for the replay file.
            if (v.empty()) return bad(v, "a file name");
            o.screenshot = v;
        } else if (k == "--after") {
            if (!value(v)) return false;
            if (!parseSeconds(v, o.after)) return bad(v, "a number of seconds from 0 to 86400");
        } else if (k == "--tap" || k == "--hover") {
            if (!value(v)) return false;
            CliOptions::Tap t{};
            if (!parseTap(v, t)) return bad(v, "X,Y@S (a point of 1136 x 640 and seconds)");
            t.hover = k == "--hover";
            o.taps.push_back(t);
        } else if (k == "--monkey") {
            if (!value(v)) return false;
            // The count starts at 1 because 0 means no monkey run in the checks below.
            if (!parseInt(v, 1, 1000000000000LL, n)) return bad(v, "a count from 1 to 10^12");
            o.monkey = n;
        } else if (k == "--monkey-trace") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 1000000000000LL, n)) return bad(v, "an event index");
            o.monkeyTrace = n;
        } else if (k == "--frame-budget") {
            if (!value(v)) return false;
            // parseSeconds allows 0, hence the second test; it runs only once the new value has
            // been stored.
            if (!parseSeconds(v, o.frameBudget) || o.frameBudget <= 0)
                return bad(v, "a number of seconds above 0");
        } else if (k == "--replay") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file name");
            o.replay = v;
        } else if (k == "--round") {
            if (!value(v)) return false;
            if (!parseInt(v, 1, 100000000, n)) return bad(v, "a round from 1 on");
            o.replayRound = static_cast<int>(n);
        } else if (k == "--speed") {
            if (!value(v)) return false;
            // Comparing the text itself refuses forms such as "02" and means std::stoi gets only a
            // single digit, so it cannot throw.
            if (v != "1" && v != "2" && v != "4") return bad(v, "1, 2 or 4");
            o.replaySpeed = std::stoi(v);
        } else {
            // Values are not split at '=', so "--seed=5" ends up here as one unknown word.
            error = "unknown option " + printable(k);
            return false;
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        error = "--headless draws nothing, so --screenshot cannot be used with it";
        return false;
    }
    if (o.headless && !o.taps.empty()) {
        error = "--tap and --hover are for the window; --headless walks the scenes by itself";
        return false;
    }
    // This needs its own test, ahead of the next one: --simulate has set headless, so the pair
    // would pass the check that --monkey runs headless.
    if (o.monkey && o.simulate) {
        error = "--monkey touches the scenes, which --simulate does not have";
        return false;
    }
    if (o.monkey && !o.headless) {
        error = "--monkey runs headless: add --headless";
        return false;
    }
    if (o.headless && o.autoplay) {
        error = "--autoplay is for the window; --headless always lets the bot play";
        return false;
    }
    // Round 0 and speed 1 stand for not given, so "--speed 1" without a replay passes.
    if ((o.replayRound || o.replaySpeed != 1) && o.replay.empty()) {
        error = "--round and --speed go with --replay";
        return false;
    }
    // --headless is left out on purpose of this list, as a replay can run with or without a
    // window.
    if (!o.replay.empty() && (o.autoplay || o.monkey || !o.transcript.empty())) {
        error =
            "--replay plays a recorded round: it cannot be used with --autoplay, --monkey "
            "or --transcript";
        return false;
    }
    return true;
}
