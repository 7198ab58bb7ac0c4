// A damaged save gives the player back what it still holds, through the game's own list of keys.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store.h"
#include "state/globals.h"
#include "state/saved_state.h"

namespace fs = std::filesystem;

// A value is kept only if key, type and range all fit. MYGUM passes as integer or floating point,
// CHGUM3 only as integer, and CHGUM10 fails because the opponents' keys end at 9.
TEST(SaveSalvage, TheGameKnowsItsKeysTypesAndRanges) {
    struct Case {
        const char* key;
        bool integer;
        double value;
        bool kept;
    } cases[] = {
        {"MYGUM", false, 777777, true}, {"MYGUM", true, 777777, true},
        {"MYGUM", false, -5, false},    {"JUMGUM", true, 0, false},
        {"JUMGUM", true, 400, true},    {"CHGUM3", true, 123456, true},
        {"CHGUM3", false, 1.5, false},  {"CHPSN9", true, 2, true},
        {"PAN", true, 2, true},         {"PAN", true, 3, false},
        {"PROLOG", true, 1, true},      {"SOUND", true, 7, false},
        {"CTIME", true, 1.7e9, true},   {"desktop.window.width", true, 800, true},
        {"CHGUM10", true, 1, false},    {"somebody's", true, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedState::salvageable(c.key, c.integer, c.value), c.kept)
            << c.key << " " << c.value;
}

// One damaged header byte sets the save aside; the money and the story seen come back.
TEST(SaveSalvage, ADamagedHeaderKeepsThePlayersMoney) {
    std::string tmpl = (fs::temp_directory_path() / "salvage-XXXXXX").string();
    // mkdtemp replaces the X characters inside tmpl itself, so the path can be built only after
    // this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string path = tmpl + "/save.db";
    eng::Store& s = eng::Store::shared();
    ASSERT_TRUE(s.open(path));
    GUM_MY = 777777;
    SavedState::saveMYGUM();
    s.setInt("PROLOG", 1);
    // Closed before the file is read and altered behind the store's back.
    s.close();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    bytes[18] = 0x7f;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    // Has to be set before open, since the salvage takes place inside that call.
    s.setSalvageFilter(&SavedState::salvageable);
    ASSERT_TRUE(s.open(path));
    EXPECT_FALSE(s.setAsidePath().empty());
    // Cleared so that 777777 can only come from the store; had the key been lost, loadMYGUM would
    // give the start money of 50000.
    GUM_MY = 0;
    SavedState::loadMYGUM();
    EXPECT_EQ(GUM_MY, 777777);
    EXPECT_EQ(s.getInt("PROLOG", 0), 1);
    // rfind with position 0 tests for a prefix. The two keys are MYGUM and PROLOG, the only ones
    // written above.
    EXPECT_EQ(s.salvageReport().rfind("salvaged 2 of 2 keys", 0), 0u) << s.salvageReport();
    s.close();
    // The store is shared by the whole process, so the filter must not stay behind for other
    // tests.
    s.setSalvageFilter(nullptr);
    fs::remove_all(tmpl);
}

namespace {

struct Folder {
    std::string dir;
    Folder() {
        std::string t = (fs::temp_directory_path() / "salvage-XXXXXX").string();
        dir = ::mkdtemp(t.data()) ? t : "";
    }
    ~Folder() {
        eng::Store::shared().close();
        eng::Store::shared().setSalvageFilter(nullptr);
        fs::remove_all(dir);
    }
};

void damageHeader(const std::string& path) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(18);
    f.put(0x7f);
}

}  // namespace

// However the data folder is written, a damaged save is set aside and the money comes back.
TEST(SaveSalvage, EveryShapeOfFolderNameKeepsTheMoney) {
    Folder tmp;
    const std::string names[] = {
        "/" + tmp.dir + "/leading-slashes",  // "//tmp/...": no URI authority
        tmp.dir + "/what?",
        tmp.dir + "/#1",
        tmp.dir + "/50%",
        tmp.dir + "/x&mode=rw",
        tmp.dir + "/my saves",
        tmp.dir + "/저장 폴더",
        tmp.dir + "/trailing/",
    };
    eng::Store& s = eng::Store::shared();
    s.setSalvageFilter(&SavedState::salvageable);
    int64_t money = 60000000;
    for (const std::string& dataDir : names) {
        SCOPED_TRACE(dataDir);
        const std::string path = dataDir + "/save.db";  // as the command line builds it
        ASSERT_TRUE(s.open(path));
        GUM_MY = ++money;
        SavedState::saveMYGUM();
        s.close();
        damageHeader(path);
        ASSERT_TRUE(s.open(path));
        EXPECT_FALSE(s.setAsidePath().empty());
        GUM_MY = 0;
        SavedState::loadMYGUM();
        EXPECT_EQ(GUM_MY, money) << s.salvageReport();
        s.close();
    }
}

// A key is text before it is anything else: a BLOB spelling MYGUM is not the player's money.
TEST(SaveSalvage, AKeyOfAnotherTypeIsNeverSalvaged) {
    Folder tmp;
    const std::string path = tmp.dir + "/save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value); CREATE TABLE other(x);"
                           "INSERT INTO kv VALUES(CAST('MYGUM' AS BLOB), 123),"
                           "('CHGUM2', 'a lot'), ('JUMGUM', 500), ('SOUND', 0.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    eng::Store& s = eng::Store::shared();
    s.setSalvageFilter(&SavedState::salvageable);
    ASSERT_TRUE(s.open(path));
    EXPECT_FALSE(s.setAsidePath().empty());
    EXPECT_FALSE(s.has("MYGUM"));
    EXPECT_FALSE(s.has("CHGUM2"));
    EXPECT_FALSE(s.has("SOUND"));
    EXPECT_EQ(s.getInt("JUMGUM"), 500);
    EXPECT_EQ(s.salvageReport().rfind("salvaged 1 of 4 keys", 0), 0u) << s.salvageReport();
}

// A sound save is read within the same ranges: an impossible fortune is held at the most the
// game can hold, an impossible setting reads as its default.
TEST(SaveSalvage, ASoundSaveIsReadWithinTheGamesRanges) {
    Folder tmp;
    eng::Store& s = eng::Store::shared();
    ASSERT_TRUE(s.open(tmp.dir + "/save.db"));
    s.setDouble("MYGUM", 1e300);
    s.setInt("SOUND", 7);
    s.setInt("PAN", 2);
    s.setInt("JUMGUM", 0);
    s.setInt64("CHGUM4", int64_t{1} << 40);
    s.setInt64("CHGUM5", -3);
    SavedState::loadMYGUM();
    SavedState::loadConf();
    SavedState::loadJUM_GUM();
    SavedState::loadCHARGUM();
    EXPECT_EQ(GUM_MY, 9200000000000000000LL);
    EXPECT_EQ(s.getDouble("MYGUM"), 1e300);  // kept as stored until the money changes
    EXPECT_EQ(gSound, 1);
    EXPECT_EQ(gPan, 2);
    EXPECT_EQ(JUM_GUMEK, 100);
    EXPECT_EQ(CH4_GUM, int64_t{1} << 40);
    EXPECT_EQ(CH5_GUM, 0);
}
