// A process killed at any moment of the settlement dialogs leaves records and money agreeing:
// both reach the save in the settlement's one transaction.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/store.h"
#include "rules/static.h"
#include "state/globals.h"
#include "state/records.h"
#include "test_support/popup_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStartMine = 1'000'000'000, kStartTheirs = 1'000'000'000;

// Settles round after round through the real dialogs' buttons, alternately won and lost, and
// confirms each one on the pipe. Continues from what the save holds.
[[noreturn]] void settler(const std::string& dir, int out) {
    PopupFixture f(0, dir);  // opponent 3
    eng::Store& s = f.d().store();
    GUM_MY = static_cast<int64_t>(s.getDouble("MYGUM", kStartMine));
    GUM_AI = s.getInt64("CHGUM3", kStartTheirs);
    for (int i = records::load(0).rounds;; ++i) {
        Static::tally(0).resetJumsu();
        Static::tally(1).resetJumsu();
        MILLGI = 1;
        JUM_GUMEK = 100;
        const bool win = i % 2 == 0;
        JUM_My = win ? 3 + i % 7 : 0;
        JUM_Ai = win ? 0 : 3 + i % 5;
        GO_My = GO_Ai = 0;
        records::arm({.opponent = 3, .winner = win ? 0 : 1, .points = win ? JUM_My : JUM_Ai},
                     GUM_MY);
        if (win)
            f.popup->dispWIN();
        else
            f.popup->dispFAIL();
        if (!f.tap(win ? 102 : 101)) ::_exit(3);
        if (::write(out, &i, sizeof i) != sizeof i) ::_exit(4);
    }
}

}  // namespace

TEST(RecordsKill, AKillAnywhereLeavesRecordsAndMoneyAgreeing) {
    std::string tmpl = (fs::temp_directory_path() / "records-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl, path = dir + "/save.db";
    std::mt19937 rng(20270103);
    int64_t confirmed = 0;
    for (int kill = 0; kill < 15; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            settler(dir, fds[1]);
        }
        ::close(fds[1]);
        // Wait for a first settlement, then kill somewhere among the next ones.
        int last = -1;
        ASSERT_EQ(::read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 20000);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int i; ::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);) last = i;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the settler ended on its own";

        eng::Store& s = eng::Store::shared();
        ASSERT_TRUE(s.open(path));
        const int64_t mine = static_cast<int64_t>(s.getDouble("MYGUM", kStartMine));
        const int64_t theirs = s.getInt64("CHGUM3", kStartTheirs);
        std::string refused;
        const records::Tally all = records::load(0, &refused), three = records::load(3);
        s.close();
        EXPECT_EQ(refused, "");
        // Every confirmed settlement is kept, and at most the one in flight beyond it.
        EXPECT_GE(all.rounds, last + 1);
        EXPECT_LE(all.rounds, last + 2);
        EXPECT_EQ(mine - kStartMine, all.moneyWon - all.moneyLost);
        EXPECT_EQ(kStartTheirs - theirs, all.moneyWon - all.moneyLost);
        EXPECT_EQ(three.rounds, all.rounds);
        EXPECT_EQ(three.moneyWon, all.moneyWon);
        confirmed = all.rounds;
    }
    EXPECT_GT(confirmed, 15);
    fs::remove_all(dir);
}
