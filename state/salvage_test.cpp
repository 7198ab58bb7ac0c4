// A damaged save gives the player back what it still holds, through the game's own list of keys.
#include <gtest/gtest.h>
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
