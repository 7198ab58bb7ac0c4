#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::Store;

namespace {

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = dir + "/nested/folder/save.db";
    }
    void TearDown() override {
        store().close();
        store().setSalvageFilter(nullptr);
        fs::remove_all(dir);
    }
    Store& store() { return Store::shared(); }
    std::string dir, path;
};

TEST_F(StoreTest, ValuesSurviveReopenAndAbsentKeysReadDefaults) {
    ASSERT_TRUE(store().open(path));
    EXPECT_TRUE(store().setAsidePath().empty());
    store().setInt("gold", -42);
    store().setInt64("money", 9'000'000'000'000LL);
    store().setDouble("volume", 0.375);
    store().setInt("gone", 1);
    store().erase("gone");
    store().close();

    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(store().getInt("gold", 7), 7);  // closed: defaults

    ASSERT_TRUE(store().open(path));
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_EQ(store().getInt("gold"), -42);
    EXPECT_EQ(store().getInt64("money"), 9'000'000'000'000LL);
    EXPECT_DOUBLE_EQ(store().getDouble("volume"), 0.375);
    EXPECT_TRUE(store().has("gold"));
    EXPECT_FALSE(store().has("gone"));
    EXPECT_FALSE(store().has("never"));
    EXPECT_EQ(store().getInt("never", 11), 11);
    EXPECT_EQ(store().getInt64("never", -5), -5);
    EXPECT_DOUBLE_EQ(store().getDouble("never", 2.5), 2.5);
    EXPECT_EQ(store().getInt("gone", 3), 3);
}

TEST_F(StoreTest, WidthAndTypeConversions) {
    ASSERT_TRUE(store().open(path));
    // A key that held a 32-bit value grows to 64 bits and reads back whole.
    store().setInt("money", 1'500'000'000);
    EXPECT_EQ(store().getInt64("money"), 1'500'000'000);
    store().setInt64("money", (int64_t{1} << 40) + 7);
    store().setInt("old", -3);
    store().close();
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getInt64("money"), (int64_t{1} << 40) + 7);
    EXPECT_EQ(store().getInt64("old"), -3);

    struct Case {
        int64_t stored;
        int asInt;
    } ints[] = {{(int64_t{1} << 40) + 7, 7},
                {int64_t{0xFFFFFFFF}, -1},
                {int64_t{0x80000000}, INT32_MIN},
                {-(int64_t{1} << 33) - 2, -2}};
    for (const Case& c : ints) {
        store().setInt64("k", c.stored);
        EXPECT_EQ(store().getInt("k"), c.asInt) << c.stored;
        EXPECT_DOUBLE_EQ(store().getDouble("k"), static_cast<double>(c.stored));
    }

    struct Real {
        double stored;
        int asInt;
        int64_t asInt64;
    } reals[] = {{3.9, 3, 3},
                 {-3.9, -3, -3},
                 {1e12, INT32_MAX, 1'000'000'000'000LL},
                 {-1e30, INT32_MIN, INT64_MIN},
                 {1e30, INT32_MAX, INT64_MAX}};
    for (const Real& r : reals) {
        store().setDouble("r", r.stored);
        EXPECT_EQ(store().getInt("r"), r.asInt) << r.stored;
        EXPECT_EQ(store().getInt64("r"), r.asInt64) << r.stored;
    }
}

TEST_F(StoreTest, UnopenablePathReadsDefaultsAndDropsWrites) {
    spit(dir + "/plain", "x");
    EXPECT_FALSE(store().open(dir + "/plain/save.db"));
    EXPECT_FALSE(store().isOpen());
    store().setInt("a", 5);
    EXPECT_EQ(store().getInt("a", 9), 9);
    EXPECT_FALSE(store().has("a"));
    EXPECT_EQ(slurp(dir + "/plain"), "x");
}

// Builds a valid store holding many keys, as bytes.
std::string validStoreBytes(const std::string& scratch) {
    Store& s = Store::shared();
    EXPECT_TRUE(s.open(scratch));
    for (int i = 0; i < 400; ++i) s.setInt("key-" + std::to_string(i), i);
    s.close();
    return slurp(scratch);
}

std::string viewNamedKv(const std::string& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE VIEW kv AS SELECT 1 AS key, 2 AS value", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return slurp(scratch);
}

TEST_F(StoreTest, UnreadableFilesAreSetAsideIntactAndTheStoreStartsEmpty) {
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    std::string good = validStoreBytes(dir + "/scratch1.db");
    std::string garbled = good;
    for (size_t i = 4096; i < garbled.size(); ++i) garbled[i] = static_cast<char>(rng());
    std::string header = good.substr(0, 100) + std::string(4000, '\x5a');

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"random bytes", noise},
                 {"pages after the first overwritten", garbled},
                 {"header followed by junk", header},
                 {"a foreign database with kv as a view", viewNamedKv(dir + "/scratch2.db")}};

    fs::create_directories(fs::path(path).parent_path());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        spit(path, c.bytes);
        ASSERT_TRUE(store().open(path));
        std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(store().setAsidePath(), aside);
        EXPECT_EQ(slurp(aside), c.bytes);
        EXPECT_FALSE(store().has("key-1"));
        store().setInt("fresh", n);
        store().close();
        ASSERT_TRUE(store().open(path));
        EXPECT_TRUE(store().setAsidePath().empty());
        EXPECT_EQ(store().getInt("fresh"), n);
        store().close();
    }
    // Earlier set-aside files are never reused, not even when only a journal holds the name.
    spit(path + ".corrupt-5-wal", "wal");
    spit(path, noise);
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().setAsidePath(), path + ".corrupt-6");
    EXPECT_EQ(slurp(path + ".corrupt-1"), noise);
    EXPECT_EQ(slurp(path + ".corrupt-5-wal"), "wal");
}

std::string withSchema(const std::string& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return slurp(scratch);
}

// Files SQLite opens without complaint but that would drop writes: each is damage or someone
// else's, so it is set aside as found and a store that keeps what it is given starts.
TEST_F(StoreTest, FilesThatWouldLoseWritesAreSetAsideIntact) {
    std::string good = validStoreBytes(dir + "/scratch.db");
    std::string newerWriter = good;
    newerWriter[18] = 3;  // header: written by a newer format, so SQLite opens it read-only
    int n = 0;
    auto shape = [&](const char* sql) {
        return withSchema(dir + "/shape" + std::to_string(++n) + ".db", sql);
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"write version from a newer format", newerWriter},
        {"extra NOT NULL column",
         shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra NOT NULL)")},
        {"text-typed values", shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)")},
        {"trigger swallowing inserts",
         shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
               "CREATE TRIGGER t BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END;")},
        {"CHECK constraint", shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value CHECK(value<9))")},
        {"STRICT table", shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value INT) STRICT")},
        {"another table beside ours",
         shape("CREATE TABLE kv(key TEXT PRIMARY KEY, value); CREATE TABLE other(x)")},
        {"only someone else's table", shape("CREATE TABLE notes(x)")},
    };
    fs::create_directories(fs::path(path).parent_path());
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        spit(path, c.bytes);
        ASSERT_TRUE(store().open(path));
        std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(store().setAsidePath(), aside);
        EXPECT_EQ(slurp(aside), c.bytes);
        store().setInt("gold", 10 + n);
        store().setDouble("half", 0.5);
        {
            Store::Batch batch(store());
            store().setInt64("money", int64_t{1} << 40);
        }
        store().close();
        ASSERT_TRUE(store().open(path));
        EXPECT_TRUE(store().setAsidePath().empty());
        EXPECT_EQ(store().getInt("gold"), 10 + n);
        EXPECT_DOUBLE_EQ(store().getDouble("half"), 0.5);
        EXPECT_EQ(store().getInt64("money"), int64_t{1} << 40);
        store().close();
    }
    // Our own file, in any journal mode, is kept.
    spit(path, good);
    ASSERT_TRUE(store().open(path));
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_EQ(store().getInt("key-399"), 399);
    store().close();

    // A save the player made read-only is theirs to fix: it stays, and open says it failed.
    if (::geteuid() == 0) return;  // root may write anything
    spit(path, newerWriter);
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_FALSE(store().open(path));
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_EQ(slurp(path), newerWriter);
}

// A save that another process holds locked is busy, not broken: it must stay where it is.
// A save set aside gives back what can still be trusted: the keys the application knows, with
// values of their type and range, unless its rows fail their integrity check.
TEST_F(StoreTest, ASetAsideSaveGivesBackTheKeysTheApplicationKnows) {
    const std::string scratch = dir + "/scratch.db";
    Store& s = store();
    ASSERT_TRUE(s.open(scratch));
    s.setDouble("money", 777777);
    s.setInt("flag", 1);
    s.setInt("stranger", 5);
    for (int i = 0; i < 400; ++i) s.setInt("key-" + std::to_string(i), i);
    s.close();
    const std::string good = slurp(scratch);

    std::string newerWriter = good;
    newerWriter[18] = 0x7f;  // the write version of the header damaged
    const std::string foreign = withSchema(
        dir + "/foreign.db",
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra);"
        "INSERT INTO kv VALUES('money', 777777.0, 0), ('flag', 5, 0), ('stranger', 1, 0)");
    // One copy of a key renamed: its row and the key index no longer agree.
    std::string torn;
    for (size_t at = good.find("money"); at != std::string::npos && torn.empty();
         at = good.find("money", at + 1)) {
        std::string t = good;
        t[at + 4] = 'z';
        spit(scratch, t);
        sqlite3* db = nullptr;
        sqlite3_open(scratch.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check(kv)", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) != "ok")
            torn = t;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_FALSE(torn.empty());
    s.setSalvageFilter([](const std::string& k, bool integer, double v) {
        if (k == "money") return v >= 0 && v <= 1e15;
        if (k == "flag") return integer && (v == 0 || v == 1);
        return false;
    });
    struct Case {
        const char* what;
        std::string bytes;
        double money;
        int flag;
        const char* report;
    } cases[] = {
        {"damaged header", newerWriter, 777777, 1, "salvaged 2 of 403 keys"},
        {"foreign schema", foreign, 777777, -1, "salvaged 1 of 3 keys"},
        {"rows failing their check", torn, 0, -1, "nothing salvaged"},
    };
    fs::create_directories(fs::path(path).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(path, c.bytes);
        ASSERT_TRUE(s.open(path));
        ASSERT_FALSE(s.setAsidePath().empty());
        EXPECT_EQ(slurp(s.setAsidePath()), c.bytes);  // the old file stays as it was
        EXPECT_EQ(s.getDouble("money", 0), c.money);
        EXPECT_EQ(s.getInt("flag", -1), c.flag);
        EXPECT_FALSE(s.has("stranger"));
        EXPECT_EQ(s.salvageReport().rfind(c.report, 0), 0u) << s.salvageReport();
        s.close();
        // What was salvaged is an ordinary save now.
        ASSERT_TRUE(s.open(path));
        EXPECT_TRUE(s.setAsidePath().empty());
        EXPECT_TRUE(s.salvageReport().empty());
        EXPECT_EQ(s.getDouble("money", 0), c.money);
        s.close();
        fs::remove(path);
    }
}

TEST_F(StoreTest, LockedFileIsLeftInPlace) {
    fs::create_directories(fs::path(path).parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_exec(other,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO kv VALUES('gold', 3); BEGIN EXCLUSIVE;"
                 "UPDATE kv SET value=4 WHERE key='gold';",
                 nullptr, nullptr, nullptr);
    EXPECT_FALSE(store().open(path));
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getInt("gold"), 4);
}

TEST_F(StoreTest, DefaultPathFollowsXdgThenHome) {
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Store::defaultPath("gostop/save.db"), "/data/x/gostop/save.db");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Store::defaultPath("gostop/save.db"), "/home/p/.local/share/gostop/save.db");
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Store::defaultPath("gostop/save.db"), "/home/p/.local/share/gostop/save.db");
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// Writer: rounds r = last+1, last+2, ... each writing every key the value of the round (in a fixed
// order), then reporting the finished round on the pipe. Killed at random moments, the store must
// always open cleanly with every key at a round between the last one reported and the next.
constexpr int kIntKeys = 10;

[[noreturn]] void writer(const std::string& path, int out) {
    Store& s = Store::shared();
    if (!s.open(path)) ::_exit(3);
    int round = s.getInt("k0");
    for (int i = 0; i < 1'000'000; ++i) {
        ++round;
        for (int k = 0; k < kIntKeys; ++k) s.setInt("k" + std::to_string(k), round);
        s.setInt64("big", (int64_t{1} << 40) + round);
        s.setDouble("half", round + 0.5);
        if (::write(out, &round, sizeof round) != sizeof round) ::_exit(4);
    }
    ::_exit(0);
}

// Reads reported rounds until `until` rounds are seen or the deadline passes; returns the last.
int drain(int fd, int last, int until, std::chrono::steady_clock::time_point deadline) {
    while (last < until) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        int r;
        ssize_t got = ::read(fd, &r, sizeof r);
        if (got != sizeof r) break;
        last = r;
    }
    return last;
}

TEST_F(StoreTest, KilledWriterNeverLeavesATornStore) {
    using clock = std::chrono::steady_clock;
    std::mt19937 rng(20261223);
    fs::create_directories(fs::path(path).parent_path());
    int floor = 0, top = 0;  // lowest and highest round found by the last check
    bool seenAll = false;
    auto started = clock::now();
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writer(path, fds[1]);
        }
        ::close(fds[1]);
        // Some kills land while the child opens the file, most in the middle of a round.
        int target = top + static_cast<int>(rng() % 6);
        int last = drain(fds[0], 0, target, clock::now() + std::chrono::milliseconds(400));
        auto spin = clock::now() + std::chrono::microseconds(rng() % 3000);
        while (clock::now() < spin) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        last = drain(fds[0], last, INT32_MAX, clock::now() + std::chrono::milliseconds(20));
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early";

        ASSERT_TRUE(store().open(path));
        EXPECT_TRUE(store().setAsidePath().empty());
        // In writing order; each value is the round it was written in, -1 when absent.
        std::vector<int64_t> seen;
        for (int k = 0; k < kIntKeys; ++k) {
            std::string key = "k" + std::to_string(k);
            seen.push_back(store().has(key) ? store().getInt(key) : -1);
        }
        seen.push_back(store().has("big") ? store().getInt64("big") - (int64_t{1} << 40) : -1);
        if (store().has("half")) {
            double half = store().getDouble("half");
            seen.push_back(static_cast<int64_t>(half));
            EXPECT_DOUBLE_EQ(half - static_cast<double>(seen.back()), 0.5);
        } else {
            seen.push_back(-1);
        }
        store().close();

        int lowest = std::max(floor, last), highest = std::max(top, last) + 1;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] == -1 && !seenAll && last == 0) continue;  // first round not done yet
            EXPECT_GE(seen[i], lowest) << "key " << i;
            EXPECT_LE(seen[i], highest) << "key " << i;
            if (i > 0) {
                EXPECT_LE(seen[i], seen[i - 1]) << "written out of order, key " << i;
            }
        }
        if (seen.back() >= 1) {
            seenAll = true;
            EXPECT_GE(seen.back(), seen.front() - 1) << "a key skipped a round";
        }
        floor = static_cast<int>(std::max<int64_t>(0, seen.back()));
        top = static_cast<int>(std::max<int64_t>(0, seen.front()));
    }
    std::printf("20 kills in %.2f s, last round %d\n",
                std::chrono::duration<double>(clock::now() - started).count(), top);
    EXPECT_TRUE(seenAll);
}

// The same, key by key and with batches, as many times as GOSTOP_STORE_KILLS says (20 when
// unset; the long form runs 1,000 or more). Round r writes every key the value r: odd rounds one
// key at a time, even rounds in one batch. After each write the writer confirms it on the pipe.
// After each kill the file must pass the integrity check, open without being set aside, and hold
// in every key its last confirmed value or the one of the write in flight; a batch in flight
// lands whole or not at all.
constexpr int kKeys = 10;  // k0..k7 as int, "big" as int64, "half" as double
const char* const kNames[kKeys] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "big", "half"};

struct Confirm {
    int32_t round, key;  // key -1: the whole batch of that round
};

void put(Store& s, int k, int round) {
    if (k < 8)
        s.setInt(kNames[k], round);
    else if (k == 8)
        s.setInt64(kNames[k], (int64_t{1} << 40) + round);
    else
        s.setDouble(kNames[k], round + 0.5);
}

// The round a key holds; -1 when absent, -2 when its value is not one the writer writes.
int64_t held(Store& s, int k) {
    if (!s.has(kNames[k])) return -1;
    if (k < 8) return s.getInt(kNames[k]);
    if (k == 8) return s.getInt64(kNames[k]) - (int64_t{1} << 40);
    double d = s.getDouble(kNames[k]);
    double r = d - 0.5;
    return r == static_cast<double>(static_cast<int64_t>(r)) ? static_cast<int64_t>(r) : -2;
}

[[noreturn]] void keyAndBatchWriter(const std::string& path, int firstRound, int out) {
    Store& s = Store::shared();
    if (!s.open(path)) ::_exit(3);
    for (int round = firstRound; round < firstRound + 1'000'000; ++round) {
        if (round % 2 == 0) {
            {
                Store::Batch batch(s);
                for (int k = 0; k < kKeys; ++k) put(s, k, round);
            }
            Confirm c{round, -1};
            if (::write(out, &c, sizeof c) != sizeof c) ::_exit(4);
        } else {
            for (int k = 0; k < kKeys; ++k) {
                put(s, k, round);
                Confirm c{round, k};
                if (::write(out, &c, sizeof c) != sizeof c) ::_exit(4);
            }
        }
    }
    ::_exit(0);
}

bool integrityOk(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

TEST_F(StoreTest, KilledKeyAndBatchWriterKeepsEveryConfirmedValue) {
    using clock = std::chrono::steady_clock;
    const char* env = std::getenv("GOSTOP_STORE_KILLS");
    const int kills = env && std::atoi(env) > 0 ? std::atoi(env) : 20;
    std::mt19937 rng(20261225);
    fs::create_directories(fs::path(path).parent_path());
    std::vector<int64_t> expect(kKeys, -1);  // what each key holds, as last checked
    int nextRound = 1, violations = 0, inFlightLanded = 0, batchKills = 0;
    int64_t confirmed = 0;
    auto started = clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int first = nextRound;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            keyAndBatchWriter(path, first, fds[1]);
        }
        ::close(fds[1]);
        // Some kills land while the child opens the file, the rest anywhere among its writes.
        const int want = static_cast<int>(rng() % 40);
        std::vector<Confirm> got;
        auto read = [&](std::chrono::milliseconds wait, size_t until) {
            auto deadline = clock::now() + wait;
            while (got.size() < until) {
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
                pollfd p{fds[0], POLLIN, 0};
                if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
                Confirm c;
                if (::read(fds[0], &c, sizeof c) != sizeof c) break;
                got.push_back(c);
            }
        };
        read(std::chrono::milliseconds(500), static_cast<size_t>(want));
        auto spin = clock::now() + std::chrono::microseconds(rng() % 2000);
        while (clock::now() < spin) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        read(std::chrono::milliseconds(50), SIZE_MAX);  // confirmed before the kill
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early";
        confirmed += static_cast<int64_t>(got.size());

        // The write in flight: the one after the last confirmed.
        std::vector<int64_t> last = expect;
        for (const Confirm& c : got)
            for (int k = 0; k < kKeys; ++k)
                if (c.key == -1 || c.key == k) last[k] = c.round;
        int flightRound = first, flightKey = first % 2 == 0 ? -1 : 0;
        if (!got.empty()) {
            const Confirm& c = got.back();
            if (c.key == -1 || c.key == kKeys - 1) {
                flightRound = c.round + 1;
                flightKey = flightRound % 2 == 0 ? -1 : 0;
            } else {
                flightRound = c.round;
                flightKey = c.key + 1;
            }
        }
        if (flightKey == -1) ++batchKills;

        bool ok = integrityOk(path) || !fs::exists(path);
        ok = ok && store().open(path) && store().setAsidePath().empty();
        std::vector<int64_t> now(kKeys);
        for (int k = 0; k < kKeys; ++k) now[k] = held(store(), k);
        store().close();
        int landed = 0;
        for (int k = 0; k < kKeys; ++k) {
            const bool touched = flightKey == -1 || flightKey == k;
            if (now[k] == last[k]) continue;
            if (touched && now[k] == flightRound) {
                ++landed;
                continue;
            }
            ok = false;
        }
        if (flightKey == -1 && landed != 0 && landed != kKeys) ok = false;  // a torn batch
        if (landed) ++inFlightLanded;
        if (!ok) {
            ++violations;
            ADD_FAILURE() << "kill " << kill << ": in flight round " << flightRound << " key "
                          << flightKey << ", key 0 holds " << now[0] << " (confirmed " << last[0]
                          << ")";
        }
        expect = now;
        nextRound = static_cast<int>(
                        std::max<int64_t>(nextRound, *std::max_element(now.begin(), now.end()))) +
                    1;
        if (got.size() > 0) nextRound = std::max(nextRound, got.back().round + 1);
    }
    std::printf(
        "%d kills (%d inside a batch) in %.1f s: %lld confirmed writes, the write in "
        "flight landed %d times, %d violations\n",
        kills, batchKills, std::chrono::duration<double>(clock::now() - started).count(),
        static_cast<long long>(confirmed), inFlightLanded, violations);
    EXPECT_EQ(violations, 0);
    EXPECT_GT(confirmed, 0);
}

}  // namespace

TEST_F(StoreTest, ABatchLandsWholeOrNotAtAll) {
    ASSERT_TRUE(store().open(path));
    for (int k = 0; k < 9; ++k) store().setInt("k" + std::to_string(k), 1);
    store().close();

    // A process that dies inside a batch leaves every key of it at its old value.
    for (bool finish : {false, true}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Store& s = Store::shared();
            if (!s.open(path)) ::_exit(3);
            s.beginBatch();
            s.beginBatch();  // nested: joins the outer batch
            for (int k = 0; k < 9; ++k) s.setInt("k" + std::to_string(k), 2);
            s.endBatch();
            if (finish) s.endBatch();
            ::_exit(0);  // no destructors, no close: as a kill
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(store().open(path));
        EXPECT_TRUE(store().setAsidePath().empty());
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(store().getInt("k" + std::to_string(k), 0), finish ? 2 : 1) << k;
        store().close();
    }

    // Reads inside a batch see its writes.
    ASSERT_TRUE(store().open(path));
    {
        Store::Batch batch(store());
        store().setInt("inside", 5);
        EXPECT_EQ(store().getInt("inside", 0), 5);
    }
    store().close();
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getInt("inside", 0), 5);
}

namespace {

// What the file itself holds under key, read by a connection of its own: "type value".
std::string inFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "unreadable";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) || ' ' || quote(value) FROM kv WHERE key=?1",
                           -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        out = sqlite3_step(q) == SQLITE_ROW
                  ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0))
                  : "absent";
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

// The store answers reads from what it last read or wrote and leaves out a write of the value
// the file already holds; every other write, of another value or another type, still goes in.
TEST_F(StoreTest, OnlyAWriteOfTheValueTheFileHoldsIsLeftOut) {
    ASSERT_TRUE(store().open(path));
    struct Step {
        void (*write)(Store&);
        const char* file;
    } steps[] = {
        {[](Store& s) { s.setInt64("k", 5); }, "integer 5"},
        {[](Store& s) { s.setInt64("k", 5); }, "integer 5"},
        {[](Store& s) { s.setDouble("k", 5.0); }, "real 5.0"},
        {[](Store& s) { s.setDouble("k", 0.0); }, "real 0.0"},
        {[](Store& s) { s.setInt64("k", 0); }, "integer 0"},
        {[](Store& s) { s.erase("k"); }, "absent"},
        {[](Store& s) { s.erase("k"); }, "absent"},
        {[](Store& s) { s.setInt64("k", 0); }, "integer 0"},
    };
    for (const Step& st : steps) {
        st.write(store());
        EXPECT_EQ(inFile(path, "k"), st.file);
    }

    // Held writes are dropped; once let go, a write of what the file holds changes nothing and
    // a write of what was only held goes in.
    store().holdWrites(true);
    store().setInt64("k", 7);
    EXPECT_EQ(store().getInt64("k"), 0);
    store().holdWrites(false);
    store().setInt64("k", 0);
    store().setInt64("j", 7);
    EXPECT_EQ(inFile(path, "j"), "integer 7");

    // A file opened afresh is read afresh.
    store().close();
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getInt64("j"), 7);
    EXPECT_FALSE(store().has("gone"));
    store().close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "INSERT INTO kv(key, value) VALUES('gone', 3)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getInt("gone"), 3);
}

namespace {

// The bytes of every file in a folder, by name.
std::vector<std::pair<std::string, std::string>> folderBytes(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.emplace_back(e.path().filename().string(),
                         fs::is_regular_file(e.path()) ? slurp(e.path().string()) : "<not a file>");
    std::sort(out.begin(), out.end());
    return out;
}

// Someone else's database (a table beside ours) whose last writes are still only in its log:
// written by a process that ended without closing it, so nothing folded the log into the file.
void foreignSaveInItsLog(const std::string& path, double money) {
    fs::create_directories(fs::path(path).parent_path());
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        const std::string sql =
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value); CREATE TABLE other(x);"
            "PRAGMA journal_mode=WAL; INSERT INTO kv VALUES('money', " +
            std::to_string(money) + "), ('flag', 1);";
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(fs::canonical(path).string() + "-wal"), 0u);
}

bool moneyAndFlag(const std::string& k, bool integer, double v) {
    return (k == "money" && v >= 0) || (k == "flag" && integer);
}

}  // namespace

// The copy kept aside is the file as found, log and all; the money still in the log comes back.
TEST_F(StoreTest, ASaveIsSetAsideWithItsLogAsFound) {
    foreignSaveInItsLog(path, 4242);
    const auto found = folderBytes(fs::path(path).parent_path().string());

    store().setSalvageFilter(&moneyAndFlag);
    ASSERT_TRUE(store().open(path));
    ASSERT_EQ(store().setAsidePath(), path + ".corrupt-1");
    EXPECT_EQ(store().getDouble("money"), 4242);
    EXPECT_EQ(store().getInt("flag"), 1);
    store().close();
    // Every file found is there under its new name, byte for byte, and nothing else beside it.
    std::vector<std::pair<std::string, std::string>> aside;
    for (const auto& [name, content] : folderBytes(fs::path(path).parent_path().string()))
        if (name.rfind("save.db.corrupt-1", 0) == 0)
            aside.emplace_back("save.db" + name.substr(17), content);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& f : found)
        if (f.first != "save.db.lock") expected.push_back(f);
    EXPECT_TRUE(aside == expected)
        << aside.size() << " files aside, " << expected.size() << " found";
}

// A damaged save reached through a link is set aside beside its target, and the fresh save is
// written at the target: the link keeps working.
TEST_F(StoreTest, ALinkedSaveStaysLinked) {
    const std::string target = dir + "/synced/real.db";
    fs::create_directories(dir + "/synced");
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink("../../synced/real.db", path);
    foreignSaveInItsLog(path, 777);
    const std::string bytes = slurp(target);

    store().setSalvageFilter(&moneyAndFlag);
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().setAsidePath(), target + ".corrupt-1");
    EXPECT_TRUE(slurp(target + ".corrupt-1") == bytes);
    EXPECT_EQ(store().getDouble("money"), 777);
    store().setInt("later", 5);
    store().close();
    ASSERT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "../../synced/real.db");
    ASSERT_TRUE(store().open(target));  // the writes went to the file the link names
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_EQ(store().getInt("later"), 5);
    EXPECT_EQ(store().getDouble("money"), 777);
}

// One process per save: a second open of the same path fails and says why; another path is
// unaffected; the lock ends with the process that held it, however it ends.
TEST_F(StoreTest, OneProcessPerSave) {
    ASSERT_TRUE(store().open(path));
    store().setInt("gold", 3);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    auto inChild = [&](const std::string& p, bool hold) {
        pid_t pid = ::fork();
        if (pid == 0) {
            Store& s = Store::shared();
            const bool opened = s.open(p);
            if (hold && opened) {
                if (::write(ready[1], "x", 1) != 1) ::_exit(4);
                ::pause();  // killed while holding it
            }
            ::_exit(opened ? 0 : s.lockedByOther() ? 5 : 1);
        }
        return pid;
    };
    auto status = [](pid_t pid) {
        int st = 0;
        ::waitpid(pid, &st, 0);
        return WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
    };
    store().close();  // no child may inherit an open connection

    pid_t holder = inChild(path, true);
    ::close(ready[1]);  // a holder that fails ends the wait below
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the holder never took the lock";
    EXPECT_EQ(status(inChild(path, false)), 5);
    EXPECT_EQ(status(inChild(dir + "/other/save.db", false)), 0);
    ::kill(holder, SIGKILL);
    EXPECT_EQ(status(holder), -SIGKILL);
    ::close(ready[0]);
    ASSERT_TRUE(store().open(path));
    EXPECT_FALSE(store().lockedByOther());
    EXPECT_EQ(store().getInt("gold"), 3);
}

// Folder names are names: none of them may become part of an SQLite URI.
TEST_F(StoreTest, FolderNamesOfAnyShapeKeepTheSalvage) {
    const char* names[] = {"q?mode=ro",   "hash#frag", "100%25", "x&mode=rw",
                           "with spaces", "한글 폴더", "file:x", "immutable=1?"};
    store().setSalvageFilter(&moneyAndFlag);
    int n = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string folder = dir + "/" + name + std::to_string(++n);
        const std::string p = folder + "/save.db";
        ASSERT_TRUE(store().open(p));
        store().setDouble("money", 1000 + n);
        store().close();
        std::string bytes = slurp(p);
        ASSERT_GT(bytes.size(), 100u);
        bytes[18] = 0x7f;
        spit(p, bytes);
        ASSERT_TRUE(store().open(p));
        EXPECT_EQ(store().setAsidePath(), p + ".corrupt-1");
        EXPECT_TRUE(slurp(p + ".corrupt-1") == bytes);
        EXPECT_EQ(store().getDouble("money"), 1000 + n) << store().salvageReport();
        store().close();
        std::vector<std::string> inFolder;
        for (const auto& e : fs::directory_iterator(folder))
            inFolder.push_back(e.path().filename().string());
        std::sort(inFolder.begin(), inFolder.end());
        EXPECT_EQ(inFolder,
                  (std::vector<std::string>{"save.db", "save.db.corrupt-1", "save.db.lock"}));
    }
}

// A save that can be read but not written is played with what it holds, in memory; not a byte
// of the folder changes. Root may write anything, so then the check runs as nobody.
TEST_F(StoreTest, AReadOnlySaveIsReadNotForgotten) {
    const std::string folder = fs::path(path).parent_path().string();
    ASSERT_TRUE(store().open(path));
    store().setDouble("money", 31337);
    store().close();
    const std::string damaged = dir + "/damaged/save.db";
    foreignSaveInItsLog(damaged, 555);
    for (const std::string& p : {path, damaged}) {
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(fs::path(p).parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                       fs::perms::others_read |
                                                       fs::perms::others_exec);
    }
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const auto before = folderBytes(folder), damagedBefore = folderBytes(dir + "/damaged");

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
        Store& s = Store::shared();
        s.setSalvageFilter(&moneyAndFlag);
        int bad = 0;
        bad |= !s.open(path) << 0;
        bad |= !s.readOnly() << 1;
        bad |= (s.getDouble("money") != 31337) << 2;
        s.setDouble("money", 1);  // the session goes on in memory
        bad |= (s.getDouble("money") != 1) << 3;
        s.close();
        bad |= !s.open(damaged) << 4;
        bad |= !(s.readOnly() && s.setAsidePath().empty()) << 5;
        bad |= (s.getDouble("money") != 555) << 6;
        s.close();
        ::_exit(bad);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits)";
    EXPECT_TRUE(folderBytes(folder) == before);
    EXPECT_TRUE(folderBytes(dir + "/damaged") == damagedBefore);
    for (const std::string& p : {folder, dir + "/damaged"})
        fs::permissions(p, fs::perms::owner_all);
}

// A process killed while it checked its save leaves its private copy behind; the next open
// clears it away, and only that: a copy whose process lives stays.
TEST_F(StoreTest, CopiesLeftByKilledProcessesAreCleared) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const fs::path tmp = fs::temp_directory_path();
    const fs::path left = tmp / ("store-check-" + std::to_string(gone) + "-test");
    const fs::path live = tmp / ("store-check-" + std::to_string(::getpid()) + "-test");
    fs::create_directories(left);
    fs::create_directories(live);
    spit((left / "save.db").string(), "old copy");
    ASSERT_TRUE(store().open(path));
    store().close();
    ASSERT_TRUE(store().open(path));  // an existing save is checked on a copy
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live));
    fs::remove_all(live);
}
