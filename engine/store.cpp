#include "engine/store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Ok, Corrupt, Failed };

// Errors that say the file's content is not a store of ours; anything else (busy, permissions,
// I/O) is a problem of the moment and must never cost the player their save.
Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a "kv" that is a view or lacks our columns
            return Outcome::Corrupt;
        default:
            return Outcome::Failed;
    }
}

void logError(const char* what, sqlite3* db, const std::string& path) {
    std::fprintf(stderr, "[store] %s (%s): %s\n", what, path.c_str(),
                 db ? sqlite3_errmsg(db) : "out of memory");
}

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// Renames without ever replacing an existing file.
bool moveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

const char* const kCompanions[] = {"-wal", "-journal", "-shm"};

// Moves path and its journal files to path.corrupt-N (first N free for all of them).
bool setAside(const std::string& path, std::string& where) {
    for (int n = 1; n < 100000; ++n) {
        std::string base = path + ".corrupt-" + std::to_string(n);
        bool taken = pathExists(base);
        for (const char* c : kCompanions) taken = taken || pathExists(base + c);
        if (taken) continue;
        if (!moveNoReplace(path, base)) {
            if (errno == EEXIST) continue;  // lost a race for that name
            return false;
        }
        where = base;
        // A journal left beside a fresh file would be replayed into it, so these must go too.
        for (const char* c : kCompanions)
            if (pathExists(path + c) && !moveNoReplace(path + c, base + c)) return false;
        return true;
    }
    return false;
}

int execSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The one table a save holds, as SQLite keeps its definition, and the index of its key.
constexpr const char* kTableSql = "CREATE TABLE kv(key TEXT PRIMARY KEY, value)";

enum class Schema { Empty, Ours, Foreign, Unreadable };

Schema schemaOf(sqlite3* db, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &s,
                            nullptr);
    if (rc != SQLITE_OK) return Schema::Unreadable;
    auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(s, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("<null>");
    };
    int rows = 0;
    bool table = false, index = false, other = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++rows;
        const std::string type = text(0), name = text(1), of = text(2), sql = text(3);
        if (type == "table" && name == "kv" && of == "kv" && sql == kTableSql && !table)
            table = true;
        else if (type == "index" && name == "sqlite_autoindex_kv_1" && of == "kv" &&
                 sqlite3_column_type(s, 3) == SQLITE_NULL && !index)
            index = true;
        else
            other = true;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Schema::Unreadable;
    rc = SQLITE_OK;
    if (rows == 0) return Schema::Empty;
    return table && index && !other ? Schema::Ours : Schema::Foreign;
}

// Whether this process may write the file and create its journals beside it.
bool writable(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

struct Handles {
    sqlite3* db = nullptr;
    sqlite3_stmt *get = nullptr, *put = nullptr, *del = nullptr;
    void close() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        sqlite3_close(db);
        *this = {};
    }
};

Outcome tryOpen(const std::string& path, Handles& h) {
    int rc =
        sqlite3_open_v2(path.c_str(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* what, int code) {
        logError(what, h.db, path);
        h.close();
        return classify(code);
    };
    if (rc != SQLITE_OK) return fail("open", rc);
    sqlite3_extended_result_codes(h.db, 1);
    sqlite3_busy_timeout(h.db, 2000);

    // Judge the file before changing a byte of it: a file that is not ours is moved aside as
    // it was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(h.db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail("check", rc);
    rc = sqlite3_step(check);
    bool healthy =
        rc == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("check", rc);
    if (!healthy) {
        std::fprintf(stderr, "[store] integrity check failed (%s)\n", path.c_str());
        h.close();
        return Outcome::Corrupt;
    }
    // SQLite opens a file read-only, without an error, when its header asks a newer writer; every
    // write would then fail for ever. Where we may write both the file and its folder, that is
    // damage. Where we may not, the player has to fix the permissions; the file stays.
    if (sqlite3_db_readonly(h.db, "main") == 1) {
        if (writable(path)) {
            std::fprintf(stderr, "[store] opens read-only though it may be written (%s)\n",
                         path.c_str());
            h.close();
            return Outcome::Corrupt;
        }
        std::fprintf(stderr, "[store] save is read-only, nothing will be kept (%s)\n",
                     path.c_str());
        h.close();
        return Outcome::Failed;
    }
    // Our file holds exactly one table of one shape. Anything else (another column, a trigger,
    // a view, a CHECK, a STRICT table, other tables) belongs to someone else or would quietly
    // lose writes, so it is not trusted.
    bool fresh = false;
    switch (schemaOf(h.db, rc)) {
        case Schema::Empty:
            fresh = true;
            break;
        case Schema::Ours:
            break;
        case Schema::Foreign:
            std::fprintf(stderr, "[store] not a save of ours: unexpected schema (%s)\n",
                         path.c_str());
            h.close();
            return Outcome::Corrupt;
        case Schema::Unreadable:
            return fail("schema", rc);
    }
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    auto prepare = [&] {
        int r = sqlite3_prepare_v3(h.db, "SELECT value FROM kv WHERE key=?1", -1, keep, &h.get,
                                   nullptr);
        if (r == SQLITE_OK)
            r = sqlite3_prepare_v3(h.db,
                                   "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                                   -1, keep, &h.put, nullptr);
        if (r == SQLITE_OK)
            r = sqlite3_prepare_v3(h.db, "DELETE FROM kv WHERE key=?1", -1, keep, &h.del, nullptr);
        return r;
    };
    // An existing kv must fit our statements as it is.
    if (!fresh && (rc = prepare()) != SQLITE_OK) return fail("prepare", rc);

    // WAL, synced at checkpoints: each write is its own atomic transaction and survives the
    // process being killed; only a power cut can take back the last commits before a checkpoint.
    if ((rc = execSql(h.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail("journal", rc);
    if ((rc = execSql(h.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("sync", rc);
    if (fresh) {
        rc = execSql(h.db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
        if (rc == SQLITE_OK) rc = prepare();
        if (rc != SQLITE_OK) return fail("create", rc);
    }
    return Outcome::Ok;
}

// One bound use of a prepared statement; resets it when done.
class Use {
  public:
    Use(sqlite3_stmt* s, const std::string& key) : s_(s) {
        if (s_) sqlite3_bind_text(s_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    ~Use() {
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    // Type of the stored value (SQLITE_NULL when absent).
    int row() {
        if (!s_ || sqlite3_step(s_) != SQLITE_ROW) return SQLITE_NULL;
        return sqlite3_column_type(s_, 0);
    }
    sqlite3_stmt* stmt() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

template <class T>
T truncateClamped(double d, T def) {
    if (std::isnan(d)) return def;
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = -lo;  // 2^31 or 2^63: the first value past the top
    if (d >= hi) return std::numeric_limits<T>::max();
    if (d <= lo) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}

}  // namespace

Store& Store::shared() {
    static Store store;
    return store;
}

Store::~Store() {
    close();
}

std::string Store::defaultPath(const std::string& appFile) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appFile;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0]) return std::string(home) + "/.local/share/" + appFile;
    return appFile;
}

bool Store::open(const std::string& path) {
    close();
    path_ = path;
    setAside_.clear();
    salvageReport_.clear();
    salvaged_ = 0;
    if (path.empty()) return false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    bool existed = pathExists(path);
    Handles h;
    Outcome r = tryOpen(path, h);
    if (r == Outcome::Corrupt && existed) {
        if (!setAside(path, setAside_)) {
            std::fprintf(stderr, "[store] cannot move aside %s: %s\n", path.c_str(),
                         std::strerror(errno));
            return false;
        }
        std::fprintf(stderr, "[store] unreadable save moved to %s\n", setAside_.c_str());
        r = tryOpen(path, h);
    }
    if (r != Outcome::Ok) return false;
    db_ = h.db;
    get_ = h.get;
    put_ = h.put;
    del_ = h.del;
    if (!setAside_.empty()) {
        salvageFrom(setAside_);
        std::fprintf(stderr, "[store] %s\n", salvageReport_.c_str());
    }
    return true;
}

namespace {

// A path as an SQLite URI path: the characters a URI gives a meaning to are escaped, so a file
// name can never become an option.
std::string uriPath(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Opens the file only to read it: first as a database whose log may still be read, then as one
// that nothing changes (a file whose header asks a newer writer, a folder we may not write).
sqlite3* openToRead(const std::string& path, const char* how) {
    sqlite3* db = nullptr;
    const std::string uri = uriPath(path) + how;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

enum class Rows { Sound, Fail, Unreadable };

// Whether the saved table's rows and its index pass SQLite's own check.
Rows checkRows(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(kv)", -1, &s, nullptr) != SQLITE_OK)
        return Rows::Unreadable;
    Rows r = Rows::Unreadable;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        r = t && std::strcmp(reinterpret_cast<const char*>(t), "ok") == 0 ? Rows::Sound
                                                                          : Rows::Fail;
    }
    sqlite3_finalize(s);
    return r;
}

struct OldRow {
    std::string key;
    bool usable;  // a text key with a number: only such a row can be one of ours
    bool integer;
    int64_t i;
    double d;
};

// Every row of the table, or false when one of them cannot be read.
bool readRows(sqlite3* db, std::vector<OldRow>& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const int type = sqlite3_column_type(s, 1);
        const unsigned char* k = sqlite3_column_text(s, 0);
        out.push_back({k ? reinterpret_cast<const char*>(k) : "",
                       sqlite3_column_type(s, 0) == SQLITE_TEXT &&
                           (type == SQLITE_INTEGER || type == SQLITE_FLOAT),
                       type == SQLITE_INTEGER, sqlite3_column_int64(s, 1),
                       sqlite3_column_double(s, 1)});
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

}  // namespace

void Store::salvageFrom(const std::string& from) {
    const std::string name = fs::path(from).filename().string();
    if (!filter_) {
        salvageReport_ = "nothing salvaged from " + name + ": no keys are known";
        return;
    }
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3* old = openToRead(from, how);
        if (!old) continue;
        const Rows verdict = checkRows(old);
        std::vector<OldRow> rows;
        const bool read = verdict == Rows::Sound && readRows(old, rows);
        sqlite3_close(old);
        if (verdict == Rows::Fail) {
            // Rows that fail the check cannot be trusted, however well they read.
            salvageReport_ = "nothing salvaged from " + name + ": it fails its integrity check";
            return;
        }
        if (!read) continue;
        std::string left;
        {
            Batch batch(*this);
            for (const OldRow& r : rows) {
                const bool ok = r.usable;
                if (ok && filter_(r.key, r.integer, r.integer ? static_cast<double>(r.i) : r.d)) {
                    if (r.integer)
                        setInt64(r.key, r.i);
                    else
                        setDouble(r.key, r.d);
                    ++salvaged_;
                } else if (left.size() < 60) {
                    left += (left.empty() ? "" : ", ") + (ok ? r.key.substr(0, 20) : "?");
                }
            }
        }
        salvageReport_ = "salvaged " + std::to_string(salvaged_) + " of " +
                         std::to_string(rows.size()) + " keys from " + name;
        if (!left.empty()) salvageReport_ += " (left: " + left + ")";
        return;
    }
    salvageReport_ = "nothing salvaged from " + name + ": it cannot be read";
}

void Store::close() {
    if (inTransaction_) execSql(db_, "COMMIT");
    batchDepth_ = 0;
    inTransaction_ = false;
    Handles h{db_, get_, put_, del_};
    h.close();
    db_ = nullptr;
    get_ = put_ = del_ = nullptr;
}

bool Store::has(const std::string& key) const {
    Use u(get_, key);
    return u.row() != SQLITE_NULL;
}

int Store::getInt(const std::string& key, int def) const {
    Use u(get_, key);
    switch (u.row()) {
        case SQLITE_INTEGER:
            // Low 32 bits, as a 32-bit reader of a widened value would see them.
            return static_cast<int32_t>(static_cast<uint32_t>(sqlite3_column_int64(u.stmt(), 0)));
        case SQLITE_FLOAT:
            return truncateClamped<int32_t>(sqlite3_column_double(u.stmt(), 0), def);
        default:
            return def;
    }
}

int64_t Store::getInt64(const std::string& key, int64_t def) const {
    Use u(get_, key);
    switch (u.row()) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(u.stmt(), 0);
        case SQLITE_FLOAT:
            return truncateClamped<int64_t>(sqlite3_column_double(u.stmt(), 0), def);
        default:
            return def;
    }
}

double Store::getDouble(const std::string& key, double def) const {
    Use u(get_, key);
    switch (u.row()) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(u.stmt(), 0));
        case SQLITE_FLOAT:
            return sqlite3_column_double(u.stmt(), 0);
        default:
            return def;
    }
}

namespace {
void finishWrite(sqlite3* db, sqlite3_stmt* s, const std::string& path) {
    if (sqlite3_step(s) != SQLITE_DONE) logError("write", db, path);
}
}  // namespace

void Store::setInt(const std::string& key, int v) {
    setInt64(key, v);
}

void Store::setInt64(const std::string& key, int64_t v) {
    if (!put_) return;
    Use u(put_, key);
    sqlite3_bind_int64(put_, 2, v);
    finishWrite(db_, put_, path_);
}

void Store::setDouble(const std::string& key, double v) {
    if (!put_) return;
    Use u(put_, key);
    sqlite3_bind_double(put_, 2, v);
    finishWrite(db_, put_, path_);
}

void Store::beginBatch() {
    if (batchDepth_++ != 0 || !db_) return;
    inTransaction_ = execSql(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    // The writes still go out, each on its own, but not as one: say so.
    if (!inTransaction_) logError("batch", db_, path_);
}

void Store::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !inTransaction_) return;
    inTransaction_ = false;
    if (execSql(db_, "COMMIT") != SQLITE_OK) {
        logError("commit", db_, path_);
        execSql(db_, "ROLLBACK");
    }
}

void Store::erase(const std::string& key) {
    if (!del_) return;
    Use u(del_, key);
    finishWrite(db_, del_, path_);
}

}  // namespace eng
