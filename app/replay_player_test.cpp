/*
 * These tests record rounds played by a bot into a replay file in a temporary folder, then play
 * that file back, either through the headless check or through the replay window. The headless
 * tests read the check's printed lines and its return code, on intact files and on altered copies.
 * The window tests drive frames and taps by hand, and install must come before play. Two of them
 * set the saved money and note the round count before the replay starts, so that they can show
 * that leaving it changed neither.
 */
#include "app/replay_player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/headless_session.h"
#include "app/replay_recorder.h"
#include "app/replay_window.h"
#include "dialogs/popup_layer.h"
#include "engine/director.h"
#include "match/game_run.h"
#include "match/info_layer.h"
#include "match/slot_layout.h"
#include "state/globals.h"
#include "state/records.h"
#include "test_support/game_fixture.h"
#include "ui/scene_layer.h"

namespace fs = std::filesystem;

namespace {

// A temporary directory that lives as long as the object. It is passed by reference, since the end
// of a copy would remove the directory under the original.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer it can change. If it
        // fails, path stays empty.
        std::string tmpl = (fs::temp_directory_path() / "replay-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Folder() { fs::remove_all(path); }
};

// Rounds played by a bot with the window's recorder listening; the replay file's path.
std::string record(const Folder& dir, unsigned seed, int opponent, int rounds,
                   const std::string& player) {
    GameFixture f;
    f.d().store().setDouble("MYGUM", 1e9);
    // Declared after the fixture and so destroyed before it: the recorder's destructor takes its
    // touch observer off the director and closes the file. The returned path is copied before that
    // happens.
    ReplayRecorder r(dir.path);
    HeadlessSession s = seededSession(seed, opponent, rounds, player);
    s.checker = &r;
    EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), s), 0);
    return r.file();
}

// The headless check's lines for a file, on a game of its own.
std::string check(const std::string& file, int round, int* rc) {
    GameFixture f;
    std::FILE* out = std::tmpfile();
    *rc = runReplayCheck(*nativeAppCreate(), file, round, out);
    // Read before the close, because a tmpfile is deleted once it is closed.
    std::string text = readBack(out);
    std::fclose(out);
    return text;
}

// Counts overlapping matches too, as the search moves on by one character: "aa" occurs twice in
// "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
}

}  // namespace

// Two kinds of player against nine opponents give 18 recordings of three rounds each. The seeds
// run from 41 to 49 and are the same for both players.
TEST(Replay, RecordedRoundsPlayBackToTheirRecordedEnd) {
    for (const char* player : {"ai", "random"})
        for (int opponent = 1; opponent <= 9; ++opponent) {
            SCOPED_TRACE(std::string(player) + " against " + std::to_string(opponent));
            Folder dir;
            const std::string file = record(dir, 40 + opponent, opponent, 3, player);
            int rc = -1;
            // Round 0 asks for every round in the file, hence the three matching lines expected
            // below.
            const std::string lines = check(file, 0, &rc);
            EXPECT_EQ(rc, 0) << lines;
            EXPECT_EQ(count(lines, "plays back to its recorded end"), 3) << lines;
        }
}

// Each damaged or changed copy spoils one line in one of three rounds, so the other two must still
// play back while the return code turns to 1.
TEST(Replay, DamagedForeignAndChangedFilesSayWhatAndTheListGoesOn) {
    Folder dir;
    const std::string file = record(dir, 7, 2, 3, "ai");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    auto write = [&](const std::string& name, const std::vector<std::string>& ls) {
        const std::string path = dir.path + "/" + name;
        std::ofstream out(path);
        for (const std::string& l : ls) out << l << "\n";
        return path;
    };
    // Index of the nth line of an event, counted from 0, or lines.size() if there are too few. The
    // countdown moves only on matching lines, so nth 3 gives the fourth play.
    auto firstOf = [&](const std::string& event, int nth) {
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].find("\"event\":\"" + event + "\"") != std::string::npos && nth-- == 0)
                return k;
        return lines.size();
    };
    int rc = 0;

    std::vector<std::string> damaged = lines;
    damaged[firstOf("play", 3)].resize(40);  // a torn line in round 1
    std::string out = check(write("damaged.jsonl", damaged), 0, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(count(out, ": damaged ("), 1) << out;
    EXPECT_EQ(count(out, "plays back to its recorded end"), 2) << out;

    std::vector<std::string> changed = lines;
    std::string& play = changed[firstOf("play", 2)];
    const std::size_t at = play.find("\"captured\":[");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 12 characters long, so the new number lands just inside the
    // bracket. The line can still be read, and the fault shows only when the round is played.
    play.insert(at + 12, "77,");  // a capture the rules never made
    out = check(write("changed.jsonl", changed), 0, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(count(out, "no longer plays back the same"), 1) << out;
    EXPECT_EQ(count(out, "plays back to its recorded end"), 2) << out;

    std::vector<std::string> foreign = lines;
    foreign[0] = "{\"event\":\"session\",\"format\":2,\"started\":0}";
    out = check(write("foreign.jsonl", foreign), 0, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.find("another version"), std::string::npos) << out;
    // The same lines without the session line that opens a recording.
    out = check(write("headless.jsonl", {lines.begin() + 1, lines.end()}), 0, &rc);
    EXPECT_NE(out.find("not a replay file"), std::string::npos) << out;

    // Keeps everything before the 31st play line. Asking for round 2 must then report both the
    // missing end and the missing round.
    std::vector<std::string> cut(lines.begin(), lines.begin() + firstOf("play", 30));
    out = check(write("cut.jsonl", cut), 2, &rc);  // killed during a round
    EXPECT_NE(out.find("the last round has no end"), std::string::npos) << out;
    EXPECT_NE(out.find("no round 2 in it"), std::string::npos) << out;
    // A stream line with no round after it gives no round and exactly one problem.
    const ReplayFile f = readReplay(std::string("{\"event\":\"session\",\"format\":1}\n") +
                                    "{\"event\":\"stream\",\"words\":[1,2]}\n");
    EXPECT_TRUE(f.rounds.empty());
    EXPECT_EQ(f.problems.size(), 1u);
}

// --- In the window: pause, the next play, the speeds, and leaving -----------------------------

namespace {

// The window's frame: one frame of the table, then the replay's own steps.
void frame(GameFixture& f, int n = 1) {
    // At speed 1 each pass is one table frame. At higher speeds afterFrame runs the extra ones
    // itself.
    for (int i = 0; i < n; ++i) {
        f.d().frames(1);
        replayWindow::afterFrame();
    }
}

// Looked up afresh each time, because the overlay belongs to the running scene and is built only
// once the table is there. Until then the result is null.
eng::Node* control(int tag) {
    eng::Scene* s = eng::Director::shared().runningScene();
    eng::Node* o = s ? s->getChildByTag(replayWindow::tag::Overlay) : nullptr;
    return o ? o->getChildByTag(tag) : nullptr;
}

// The condition is tested before each frame, so no frame runs if it already holds, and once more
// at the end. It must therefore have no side effects.
bool until(GameFixture& f, const std::function<bool()>& pred, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !pred(); ++i) frame(f);
    return pred();
}

}  // namespace

TEST(ReplayWindow, PauseStepSpeedAndEscapeLeaveNothingBehind) {
    Folder dir;
    const std::string file = record(dir, 12, 3, 1, "ai");
    GameFixture f;
    f.launch();
    f.d().frames(5);
    f.d().store().setDouble("MYGUM", 777777);
    const int64_t recordedRounds = records::load(0).rounds;
    replayWindow::install(dir.path, nullptr);
    ASSERT_TRUE(replayWindow::play(file, 1));
    ASSERT_TRUE(until(f, [] { return replayWindow::plays() >= 2; }));

    ASSERT_TRUE(f.d().tap(control(replayWindow::tag::Pause)));
    EXPECT_TRUE(replayWindow::paused());
    const int held = replayWindow::plays();
    frame(f, 600);  // ten seconds: nothing moves on the table
    EXPECT_EQ(replayWindow::plays(), held);

    ASSERT_TRUE(f.d().tap(control(replayWindow::tag::Step)));
    ASSERT_TRUE(until(
        f, [&] { return replayWindow::plays() > held; }, 3000));
    // Long enough for a second play to show if the step had failed to pause again.
    frame(f, 600);
    EXPECT_EQ(replayWindow::plays(), held + 1);  // one play, then paused again
    EXPECT_TRUE(replayWindow::paused());

    ASSERT_TRUE(f.d().tap(control(replayWindow::tag::Speed4)));
    // This tap lifts the pause. While paused, afterFrame skips its extra frames, and the count
    // below would be 30 instead of 30 times 4.
    ASSERT_TRUE(f.d().tap(control(replayWindow::tag::Pause)));
    EXPECT_EQ(replayWindow::speed(), 4);
    const uint64_t before = eng::Director::shared().frameCount();
    frame(f, 30);
    EXPECT_EQ(eng::Director::shared().frameCount() - before, 120u);  // four table frames each

    ASSERT_TRUE(until(f, [] { return replayWindow::finished(); }));
    // finished() is also true when the replay differed from its recording, so the outcome needs
    // its own check.
    EXPECT_TRUE(replayWindow::cameOutSame());
    // The settlement stays up; touches of the player's do not reach it.
    f.d().tapAt({748, 150});  // where the dialog's play-on button is
    frame(f, 300);
    EXPECT_TRUE(replayWindow::finished());

    // The overlay's key handler takes this code as leaving the replay.
    f.d().key(6);
    frame(f, 120);
    EXPECT_FALSE(replayWindow::active());
    // Leaving reloads the player from the store, so the value in memory and the saved one must
    // both be the amount set before the replay.
    EXPECT_EQ(GUM_MY, 777777);
    EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", 0), 777777);
    EXPECT_EQ(records::load(0).rounds, recordedRounds);
    EXPECT_FALSE(f.d().store().writesHeld());
}

TEST(ReplayWindow, ControlsLeaveTheOpponentsPanelAndPilesInSight) {
    Folder dir;
    const std::string file = record(dir, 12, 3, 1, "ai");
    GameFixture f;
    f.launch();
    f.d().frames(5);
    replayWindow::install(dir.path, nullptr);
    ASSERT_TRUE(replayWindow::play(file, 1));
    ASSERT_TRUE(until(f, [] { return replayWindow::plays() >= 2; }));
    gameRun* g = runningLayer<gameRun>();
    ASSERT_TRUE(g && g->othInfo && g->othInfo->panel);

    // What a viewer follows at the top: the opponent's panel and every place of its four piles
    // (cards are drawn about their centre, at most 40 wide each side and 40 high each side).
    std::vector<std::pair<std::string, eng::Rect>> kept = {
        {"opponent panel", g->othInfo->panel->worldBoundingBox()}};
    // Turns a row of card centres, measured from the top, into a rectangle measured from the
    // bottom. With a screen height of 640, a row at y 100 spans 500 to 580; five places 20 apart
    // are 4 * 20 + 80 = 160 wide.
    for (auto pile : {CardLayout::Gwang, CardLayout::Ten, CardLayout::Five, CardLayout::Pee}) {
        const slotLayout::Row r = slotLayout::pileRow(pile, 1);
        kept.push_back({"opponent pile " + std::to_string(pile),
                        {r.x0 - 40, slotLayout::kScreenH - r.y - 40,
                         r.dx * static_cast<float>(r.places - 1) + 80, 80}});
    }
    eng::Node* overlay =
        eng::Director::shared().runningScene()->getChildByTag(replayWindow::tag::Overlay);
    ASSERT_NE(overlay, nullptr);
    int controls = 0;
    for (eng::Node* c : overlay->children()) {
        // The blocker covers the whole screen by design and would overlap everything. The dark
        // strip behind the pills is still checked, though not counted as a control.
        if (c->tag() == replayWindow::tag::Blocker || c->tag() == replayWindow::tag::Notice)
            continue;
        const eng::Rect bar = c->worldBoundingBox();
        // Adds one for each tag from Pause to Leave: pause, step, three speeds and leave make six.
        controls += c->tag() >= replayWindow::tag::Pause && c->tag() <= replayWindow::tag::Leave;
        for (const auto& [what, rect] : kept) {
            const eng::Rect both = bar.intersect(rect);
            // Bars that merely touch an edge do not count as covering.
            EXPECT_TRUE(both.width <= 0 || both.height <= 0)
                << "control " << c->tag() << " covers the " << what;
        }
    }
    EXPECT_EQ(controls, 6);
    EXPECT_TRUE(f.d().tap(control(replayWindow::tag::Pause)));  // still within reach
    EXPECT_TRUE(replayWindow::paused());
    // The replay is held in a global that outlives the test, as do the held writes and the
    // switched-off guide; leaving puts them back.
    replayWindow::leave();
}

TEST(ReplayWindow, TheResultDialogsButtonsAreDisabledAndMoveNothing) {
    Folder dir;
    const std::string file = record(dir, 12, 3, 1, "ai");
    GameFixture f;
    f.launch();
    f.d().frames(5);
    f.d().store().setDouble("MYGUM", 555555);
    const int64_t recordedRounds = records::load(0).rounds;
    replayWindow::install(dir.path, nullptr);
    ASSERT_TRUE(replayWindow::play(file, 1, 4));
    ASSERT_TRUE(until(f, [] { return replayWindow::finished(); }));
    frame(f, 120);  // the dialog is up
    gameRun* g = runningLayer<gameRun>();
    ASSERT_TRUE(g && g->popup);

    std::vector<eng::Button*> buttons;
    for (eng::Node* n : f.d().all())
        if (auto* b = dynamic_cast<eng::Button*>(n); b && f.d().isShown(b)) {
            // Walks up the parents to keep only buttons inside the result dialog. The replay's own
            // pills hang from the overlay and must stay live.
            for (eng::Node* up = b; up; up = up->parent())
                if (up == g->popup) {
                    buttons.push_back(b);
                    break;
                }
        }
    ASSERT_GE(buttons.size(), 2u);  // leave and play on at least
    for (eng::Button* b : buttons) {
        EXPECT_FALSE(b->isEnabled()) << "dialog button " << b->tag();
        // White is the untinted colour; the window tints disabled dialog buttons grey.
        EXPECT_NE(b->color(), (eng::Color3{255, 255, 255})) << "drawn as live: " << b->tag();
        EXPECT_FALSE(f.d().tap(b)) << "dialog button " << b->tag() << " took a touch";
        frame(f, 60);
        EXPECT_TRUE(replayWindow::active());
        EXPECT_TRUE(replayWindow::finished());
    }
    EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", 0), 555555);

    // With every dialog button dead, the overlay's own Leave must still work.
    ASSERT_TRUE(f.d().tap(control(replayWindow::tag::Leave)));
    frame(f, 120);
    EXPECT_FALSE(replayWindow::active());
    EXPECT_EQ(GUM_MY, 555555);
    EXPECT_DOUBLE_EQ(f.d().store().getDouble("MYGUM", 0), 555555);
    EXPECT_EQ(records::load(0).rounds, recordedRounds);
    EXPECT_FALSE(f.d().store().writesHeld());
}
