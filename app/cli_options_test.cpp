/*
 * Checks the command-line parser in two ways: a table of argument lists, each with the expected
 * verdict and a piece of text the error must contain, and one accepted line whose values are read
 * back field by field. Each table row is parsed into a fresh CliOptions, so no row sees what
 * another one set.
 */
#include "app/cli_options.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorHas;  // a word the one-line error must name
};

TEST(CommandLine, AcceptsGoodAndNamesTheFirstBadOption) {
    // Rows sit on both sides of a limit: opponent 9 passes while 0 and 12 fail, and seed
    // 99999999999 is more than 32 bits hold. "5x" must fail although it begins with a number. The
    // two rows with a newline expect it to come back as '?', as in 1?2.
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--seed", "7", "--opponent", "9", "--rounds", "200"}, true, ""},
        {{"--player", "random", "--player-level", "1", "--money", "1000000"}, true, ""},
        {{"--autoplay", "--screenshot", "m.png", "--after", "40"}, true, ""},
        {{"--opponent", "12"}, false, "--opponent"},
        {{"--opponent", "0"}, false, "--opponent"},
        {{"--rounds", "ten"}, false, "--rounds"},
        {{"--rounds", "5x"}, false, "--rounds"},
        {{"--rounds", "-1"}, false, "--rounds"},
        {{"--seed", "99999999999"}, false, "--seed"},
        {{"--seed"}, false, "--seed"},
        {{"--data-dir", ""}, false, "--data-dir"},
        {{"--money", "0"}, false, "--money"},
        {{"--after", "nan"}, false, "--after"},
        {{"--after", "-3"}, false, "--after"},
        {{"--player", "human"}, false, "--player"},
        {{"--frobnicate"}, false, "--frobnicate"},
        {{"--rounds", "1\n2"}, false, "1?2"},
        {{"--bad\noption"}, false, "--bad?option"},
        {{"--headless", "--screenshot", "x.png"}, false, "--screenshot"},
        {{"--tap", "75,67@10.5", "--tap", "0,640@0"}, true, ""},
        {{"--tap", "75,67"}, false, "--tap"},
        {{"--tap", "1137,0@1"}, false, "--tap"},
        {{"--tap", "5,5@-1"}, false, "--tap"},
        {{"--headless", "--tap", "5,5@1"}, false, "--tap"},
        {{"--hover", "75,67@2"}, true, ""},
        {{"--headless", "--hover", "5,5@1"}, false, "--hover"},
        {{"--headless", "--monkey", "100", "--monkey-trace", "0", "--frame-budget", "2"}, true, ""},
        {{"--monkey", "100"}, false, "--headless"},
        {{"--headless", "--monkey", "0"}, false, "--monkey"},
        {{"--headless", "--monkey", "5", "--frame-budget", "0"}, false, "--frame-budget"},
    };
    for (const Case& c : cases) {
        CliOptions o;
        std::string error;
        const bool ok = parseCommandLine(c.args, o, error);
        std::string line;
        // Joined only for the failure output, so a failing row can be told from the others.
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(ok, c.ok) << line << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << line << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        }
    }
}

TEST(CommandLine, ValuesLand) {
    CliOptions o;
    std::string error;
    // Stops the test when the line is rejected, as the fields checked below would then mean
    // nothing.
    ASSERT_TRUE(parseCommandLine({"--seed", "4294967295", "--opponent", "3", "--money", "123",
                                  "--data-dir", "/tmp/x", "--transcript", "t.jsonl"},
                                 o, error));
    EXPECT_TRUE(o.haveSeed);
    // The largest uint32_t: a parser going through a signed 32-bit type would not bring it back
    // intact.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.opponent, 3);
    EXPECT_EQ(o.money, 123);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.transcript, "t.jsonl");
}

}  // namespace
