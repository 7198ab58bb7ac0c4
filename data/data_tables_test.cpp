#include <gtest/gtest.h>

#include "data/global_string.h"
#include "data/level_data.h"
#include "data/user_data.h"
#include "engine/files.h"
#include "engine/ref.h"

namespace {
// A private table for one test; the process-wide instance is put back afterwards.
template <class T>
struct Private {
    // Member order matters: the old pointer is saved before T is constructed, and put back only
    // after the private object is deleted, so whatever either step does to mInstance is undone.
    T* saved = Singleton<T>::mInstance;
    T* obj = new T();
    ~Private() {
        delete obj;
        Singleton<T>::mInstance = saved;
    }
    T* operator->() { return obj; }
};
}  // namespace

TEST(UserData, Split) {
    std::vector<std::string> out{"stale"};
    auto* u = UserData::getInstance();
    u->split("", ",", out);
    EXPECT_TRUE(out.empty());
    // Two separators give three pieces. The first loses its CR because a separator ends it, and
    // the empty middle one is kept.
    u->split("a\r,,b\r", ",", out);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "", "b\r"}));  // the last piece keeps its CR
    u->split("a,b,", ",", out);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));  // empty last piece dropped
}

TEST(GlobalString, ParsesTheTextTable) {
    Private<GlobalString> g;
    // Each line is one case: a second semicolon, blanks and CR, a repeated ID, a "|n" left as it
    // is, and lines to be skipped.
    g->readFrom(
        "7;Hello;World\n"
        "  12;blanks before the ID\r\n"
        "5;first\n"
        "5;second\n"
        "8;A|nB\n"
        "no semicolon\n"
        "9;\n"
        "abc;no digits gives 0\n"
        "99;last line without LF");
    EXPECT_STREQ(g->getString(7), "Hello");
    EXPECT_STREQ(g->getString(12), "blanks before the ID");
    EXPECT_STREQ(g->getString(5), "second");
    EXPECT_STREQ(g->getString(8), "A|nB");
    EXPECT_STREQ(g->getString(9), "");  // empty text skipped
    EXPECT_STREQ(g->getString(0), "no digits gives 0");
    EXPECT_STREQ(g->getString(99), "last line without LF");
    EXPECT_STREQ(g->getString(12345), "");
    EXPECT_EQ(g->getString2(7), "Hello");
}

// A relaunch in the same process reads the table again; texts handed out before stay readable.
TEST(GlobalString, TextsStayValidWhenTheTableIsReadAgain) {
    Private<GlobalString> g;
    g->readFrom("1;same\n2;old\n");
    const char* same = g->getString(1);
    const char* old = g->getString(2);
    g->readFrom("1;same\n2;new\n");
    // Empties the engine's pool, so the old text can survive only through a reference the table
    // object holds.
    eng::drainPool();
    // Compares addresses, not characters: an unchanged text must keep its very entry.
    EXPECT_EQ(g->getString(1), same);
    EXPECT_STREQ(same, "same");
    EXPECT_STREQ(old, "old");
    EXPECT_STREQ(g->getString(2), "new");
}

TEST(LevelData, RowsColumnsAndShortLines) {
    Private<LevelData> l;
    l->readLevelFrom("1,20,1,2,3,4,5,6,7,8\r\n2,0,9\n\n");
    EXPECT_EQ(l->levelRows(), 3u);  // the empty middle line is row 3 of zeros
    EXPECT_EQ(l->getLevelType(1), 1);
    EXPECT_EQ(l->getLevelChange(1), 20);
    EXPECT_EQ(l->getLevelValue(1, 0), 1);
    EXPECT_EQ(l->getLevelValue(1, 7), 8);
    EXPECT_EQ(l->getLevelValue(1, 8), 0);
    EXPECT_EQ(l->getLevelValue(2, 0), 9);
    EXPECT_EQ(l->getLevelValue(2, 1), 0);  // short line: missing fields read 0
    EXPECT_EQ(l->getLevelType(0), 0);
    EXPECT_EQ(l->getLevelType(10), 0);

    std::string chars;
    for (int row = 1; row <= 9; ++row) {
        for (int k = 0; k < 20; ++k) chars += std::to_string(row * 100 + k) + (k < 19 ? "," : "");
        chars += "\n";
    }
    l->readCharFrom(chars);
    EXPECT_EQ(l->getCharValue(2, 19), 219);
    EXPECT_EQ(l->getCharValue(2, 20), 0);
    EXPECT_EQ(l->getCharValue(0, 5), 0);
    EXPECT_EQ(l->getCharValue(9, 0), 900);
    EXPECT_EQ(l->getCharValue(10, 0), 0);
    // A whole row at once reads what the single look-ups read; a missing row is all zeros.
    for (int row : {0, 2, 9, 10}) {
        int w[20];
        l->getCharRow(row, w);
        for (int k = 0; k < 20; ++k) EXPECT_EQ(w[k], l->getCharValue(row, k)) << row << "," << k;
    }
}

TEST(DataTables, MissingFilesGiveEmptyTables) {
    const std::vector<std::string> saved = eng::Files::shared().searchPaths();
    // With no search path left, none of the three files can be found. The paths are put back
    // before the checks, so later tests find their files.
    eng::Files::shared().clearSearchPaths();
    Private<GlobalString> g;
    Private<LevelData> l;
    g->readString();
    l->readLevel();
    l->readChar();
    for (const std::string& dir : saved) eng::Files::shared().addSearchPath(dir);
    EXPECT_EQ(g->size(), 0u);
    EXPECT_STREQ(g->getString(1300), "");
    EXPECT_EQ(l->levelRows(), 0u);
    EXPECT_EQ(l->charRows(), 0u);
    EXPECT_EQ(l->getCharValue(1, 0), 0);
}
