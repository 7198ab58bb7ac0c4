#include "app/replay_recorder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_session.h"
#include "test_support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "replays-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Folder() { fs::remove_all(path); }
    // An older session's file of the given size.
    void old(int n, std::size_t bytes) const {
        char name[64];
        std::snprintf(name, sizeof name, "/20200101-%06d-1.jsonl", n);
        std::ofstream(path + name) << std::string(bytes, 'x');
    }
    int files() const { return static_cast<int>(replayFiles(path).size()); }
};

std::string read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
}

// Plays rounds with the recorder listening, as the window does; the recorder stays open.
void play(ReplayRecorder& r, int rounds) {
    GameFixture f;
    f.d().store().setDouble("MYGUM", 1e7);
    HeadlessSession s = seededSession(21, 2, rounds);
    s.checker = &r;
    ASSERT_EQ(runHeadlessSession(*nativeAppCreate(), s), 0);
}

}  // namespace

TEST(ReplayRecorder, EachRoundReachesTheDiskWhenItEnds) {
    Folder dir;
    ReplayRecorder r(dir.path + "/replays");
    play(r, 3);
    const std::string text = read(r.file());  // still open: what is on disk
    EXPECT_EQ(text.rfind("{\"event\":\"session\",\"format\":1,\"started\":", 0), 0u);
    EXPECT_EQ(count(text, "\"event\":\"stream\""), 3);
    EXPECT_EQ(count(text, "\"event\":\"end\""), 3);
    EXPECT_EQ(text.back(), '\n');
    // Each round's stream comes just before its round line.
    EXPECT_NE(text.find(",\"speed\":1}\n{\"event\":\"round\",\"round\":2,"), std::string::npos);
    EXPECT_GT(count(text, "\"event\":\"touch\""), 10);  // the player's touches, kept too
}

TEST(ReplayRecorder, TheOldestGoBeyondAHundredFilesOrTheBytes) {
    Folder dir;
    for (int i = 0; i < 105; ++i) dir.old(i, 10);
    {
        ReplayRecorder r(dir.path);
        play(r, 1);
        EXPECT_EQ(dir.files(), 100);
        EXPECT_TRUE(fs::exists(r.file()));
        EXPECT_FALSE(fs::exists(dir.path + "/20200101-000005-1.jsonl"));  // the oldest went
        EXPECT_TRUE(fs::exists(dir.path + "/20200101-000006-1.jsonl"));
    }
    {
        ReplayRecorder r(dir.path, 100, 1024);  // the bytes: this session's file alone remains
        play(r, 1);
        EXPECT_EQ(replayFiles(dir.path), std::vector<std::string>{r.file()});
    }
}
