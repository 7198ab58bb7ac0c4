#include "engine/store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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
        if (pathExists(path) && !moveNoReplace(path, base)) {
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
constexpr const char* kCreateSql = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)";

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

// Whether this process may write the file (or create it) and its journals beside it.
bool writable(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    return (!pathExists(path) || ::access(path.c_str(), W_OK) == 0) &&
           ::access(dir.c_str(), W_OK) == 0;
}

// An absolute path as an SQLite URI: every byte a URI could read as syntax is escaped, so no
// folder name ever becomes an authority, a query or an option.
std::string fileUri(const std::string& absolute, const char* query = "") {
    std::string out = "file://";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out + query;
}

int openUri(const std::string& path, int flags, const char* query, sqlite3*& db) {
    const int rc =
        sqlite3_open_v2(fileUri(path, query).c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
    }
    return rc;
}

// The file a path names, following links in its last part: a linked save is judged, set aside
// and written again where it really lives, so the link keeps working.
std::string linkTarget(const std::string& path) {
    fs::path p = path;
    std::error_code ec;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
        const fs::path t = fs::read_symlink(p, ec);
        if (ec) return path;
        p = t.is_absolute() ? t : p.parent_path() / t;
        // Its folder as the system finds it, so names made from it read plainly.
        const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
        if (!ec) p = folder / p.filename();
    }
    return p.string();
}

// A private copy of a save and its logs, made before anything opens the save: checking and
// salvaging the copy can change nothing the player has.
class Probe {
  public:
    ~Probe() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool take(const std::string& from) {
        // The temporary folder, else the save's own (the copy is gone again at once).
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (!ec) sweep(base);
        const std::string name = "store-check-" + std::to_string(::getpid()) + "-XXXXXX";
        std::string d = (base / name).string();
        if (ec || !::mkdtemp(d.data())) {
            sweep(fs::path(from).parent_path(), ".");
            d = (fs::path(from).parent_path() / ("." + name)).string();
            if (!::mkdtemp(d.data())) return false;
        }
        dir_ = d;
        file_ = dir_ + "/save.db";
        for (const char* c : {"", "-wal", "-journal"}) {
            if (*c && !pathExists(from + c)) continue;
            if (!fs::copy_file(from + c, file_ + c, ec)) return false;
            // The copy is ours to write, whatever the modes of the save.
            fs::permissions(file_ + c, fs::perms::owner_read | fs::perms::owner_write, ec);
        }
        return true;
    }
    const std::string& file() const { return file_; }

  private:
    // Copies left by a process killed while it checked its save: their process is gone.
    static void sweep(const fs::path& in, const std::string& dot = "") {
        const std::string prefix = dot + "store-check-";
        std::error_code ec;
        for (fs::directory_iterator it(in, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string n = it->path().filename().string();
            if (n.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(n.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(it->path(), ec);
        }
    }
    std::string dir_, file_;
};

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
    int prepare() {
        const unsigned keep = SQLITE_PREPARE_PERSISTENT;
        int r =
            sqlite3_prepare_v3(db, "SELECT value FROM kv WHERE key=?1", -1, keep, &get, nullptr);
        if (r == SQLITE_OK)
            r = sqlite3_prepare_v3(db,
                                   "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                                   -1, keep, &put, nullptr);
        if (r == SQLITE_OK)
            r = sqlite3_prepare_v3(db, "DELETE FROM kv WHERE key=?1", -1, keep, &del, nullptr);
        return r;
    }
};

// Whether a copy of a save can be trusted as it is. The copy is ours to write, so a file that
// still opens read-only has a header asking for a newer writer: that is damage.
Outcome judge(const std::string& copy, const std::string& shown) {
    Handles h;
    int rc = openUri(copy, SQLITE_OPEN_READWRITE, "", h.db);
    auto fail = [&](const char* what, int code) {
        logError(what, h.db, shown);
        h.close();
        return classify(code);
    };
    if (rc != SQLITE_OK) return fail("open", rc);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(h.db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail("check", rc);
    rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("check", rc);
    if (!healthy) {
        std::fprintf(stderr, "[store] integrity check failed (%s)\n", shown.c_str());
        h.close();
        return Outcome::Corrupt;
    }
    if (sqlite3_db_readonly(h.db, "main") == 1) {
        std::fprintf(stderr, "[store] its header asks for a newer writer (%s)\n", shown.c_str());
        h.close();
        return Outcome::Corrupt;
    }
    // Our file holds exactly one table of one shape. Anything else (another column, a trigger,
    // a view, a CHECK, a STRICT table, other tables) belongs to someone else or would quietly
    // lose writes, so it is not trusted.
    switch (schemaOf(h.db, rc)) {
        case Schema::Empty:
            break;
        case Schema::Ours:
            // An existing kv must fit our statements as it is.
            if ((rc = h.prepare()) != SQLITE_OK) return fail("prepare", rc);
            break;
        case Schema::Foreign:
            std::fprintf(stderr, "[store] not a save of ours: unexpected schema (%s)\n",
                         shown.c_str());
            h.close();
            return Outcome::Corrupt;
        case Schema::Unreadable:
            return fail("schema", rc);
    }
    h.close();
    return Outcome::Ok;
}

// The save itself, judged sound (or absent): opened to be written.
Outcome openLive(const std::string& path, Handles& h) {
    int rc = openUri(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", h.db);
    auto fail = [&](const char* what, int) {
        logError(what, h.db, path);
        h.close();
        return Outcome::Failed;  // judged sound a moment ago: never a reason to set it aside
    };
    if (rc != SQLITE_OK) return fail("open", rc);
    // WAL, synced at checkpoints: each write is its own atomic transaction and survives the
    // process being killed; only a power cut can take back the last commits before a checkpoint.
    if ((rc = execSql(h.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail("journal", rc);
    if ((rc = execSql(h.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("sync", rc);
    rc = execSql(h.db, kCreateSql);
    if (rc == SQLITE_OK) rc = h.prepare();
    if (rc != SQLITE_OK) return fail("create", rc);
    return Outcome::Ok;
}

// A store that lives in memory only: the values of a save that cannot be written (copied from
// `from`, a sound copy of it, when given), or none.
Outcome openMemory(const std::string& from, Handles& h) {
    int rc =
        sqlite3_open_v2(":memory:", &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && !from.empty()) {
        sqlite3* src = nullptr;
        rc = openUri(from, SQLITE_OPEN_READONLY, "", src);
        sqlite3_backup* b =
            rc == SQLITE_OK ? sqlite3_backup_init(h.db, "main", src, "main") : nullptr;
        rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        if (b) sqlite3_backup_finish(b);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_close(src);
    }
    if (rc == SQLITE_OK) rc = execSql(h.db, kCreateSql);
    if (rc == SQLITE_OK) rc = h.prepare();
    if (rc != SQLITE_OK) {
        logError("memory", h.db, from);
        h.close();
        return Outcome::Failed;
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

bool Store::takeLock(const std::string& path) {
    const std::string at = path + ".lock";
    int fd = ::open(at.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC);  // a folder we may not write
    if (fd < 0) {
        std::fprintf(stderr, "[store] cannot lock %s: %s\n", at.c_str(), std::strerror(errno));
        return true;  // unlocked, so it will only be read
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lockedByOther_ = true;
            return false;
        }
        std::fprintf(stderr, "[store] cannot lock %s: %s\n", at.c_str(), std::strerror(err));
        return true;
    }
    lockFd_ = fd;
    return true;
}

bool Store::open(const std::string& requested) {
    close();
    path_ = requested;
    setAside_.clear();
    salvageReport_.clear();
    salvaged_ = 0;
    readOnly_ = lockedByOther_ = false;
    if (requested.empty()) return false;
    std::error_code ec;
    const std::string path = fs::absolute(requested, ec).string();
    if (ec) return false;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    // One process per save: a second one must neither write it nor set it aside under the first.
    if (!takeLock(path)) return false;
    const std::string file = linkTarget(path);
    const bool mayWrite = lockFd_ >= 0 && writable(file);
    bool logs = false;
    for (const char* c : {"-wal", "-journal"}) logs = logs || pathExists(file + c);

    // Judge a copy: whatever the checking connection does (fold a log in, roll a journal back,
    // build an index of the log) happens to the copy, and a file set aside stays as found.
    Probe probe;
    Outcome verdict = Outcome::Ok;
    if (pathExists(file)) {
        if (!probe.take(file)) {
            std::fprintf(stderr, "[store] cannot read %s: %s\n", file.c_str(),
                         std::strerror(errno));
            return false;
        }
        verdict = judge(probe.file(), file);
        if (verdict == Outcome::Failed) return false;
    } else if (logs) {
        verdict = Outcome::Corrupt;  // a log without its file would be replayed into a fresh one
    }

    Handles h;
    if (verdict == Outcome::Ok) {
        if (mayWrite) {
            if (openLive(file, h) != Outcome::Ok) return false;
        } else {
            if (!pathExists(file) || openMemory(probe.file(), h) != Outcome::Ok) return false;
            readOnly_ = true;
        }
    } else {
        if (mayWrite && setAside(file, setAside_)) {
            std::fprintf(stderr, "[store] unreadable save moved to %s\n", setAside_.c_str());
            if (openLive(file, h) != Outcome::Ok) return false;
        } else {
            if (mayWrite)
                std::fprintf(stderr, "[store] cannot move aside %s: %s\n", file.c_str(),
                             std::strerror(errno));
            setAside_.clear();
            if (openMemory("", h) != Outcome::Ok) return false;
            readOnly_ = true;
        }
    }
    db_ = h.db;
    get_ = h.get;
    put_ = h.put;
    del_ = h.del;
    if (readOnly_)
        std::fprintf(stderr, "[store] %s cannot be written: its values are kept in memory only\n",
                     file.c_str());
    if (verdict == Outcome::Corrupt) {
        const std::string name = fs::path(setAside_.empty() ? file : setAside_).filename().string();
        salvageFrom(probe.file(), name);
        std::fprintf(stderr, "[store] %s\n", salvageReport_.c_str());
    }
    return true;
}

namespace {

// Opens the file only to read it: first as a database whose log may still be read, then as one
// that nothing changes (a file whose header asks a newer writer).
sqlite3* openToRead(const std::string& path, const char* how) {
    sqlite3* db = nullptr;
    if (openUri(path, SQLITE_OPEN_READONLY, how, db) != SQLITE_OK) {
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
        // Types first: reading a value as text or a number converts it, and its type is lost.
        const int keyType = sqlite3_column_type(s, 0), type = sqlite3_column_type(s, 1);
        OldRow r{"", keyType == SQLITE_TEXT && (type == SQLITE_INTEGER || type == SQLITE_FLOAT),
                 type == SQLITE_INTEGER, 0, 0};
        if (r.usable) {
            const unsigned char* k = sqlite3_column_text(s, 0);
            r.key.assign(k ? reinterpret_cast<const char*>(k) : "",
                         static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            r.i = sqlite3_column_int64(s, 1);
            r.d = sqlite3_column_double(s, 1);
        }
        out.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

}  // namespace

void Store::salvageFrom(const std::string& from, const std::string& name) {
    if (from.empty()) {
        salvageReport_ = "nothing salvaged from " + name + ": only its log was left";
        return;
    }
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
    forget();
    if (inTransaction_) execSql(db_, "COMMIT");
    batchDepth_ = 0;
    inTransaction_ = false;
    Handles h{db_, get_, put_, del_};
    h.close();
    db_ = nullptr;
    get_ = put_ = del_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);  // after the file: the lock guards it to the end
    lockFd_ = -1;
}

Store::Cell Store::cell(const std::string& key) const {
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    Cell c{SQLITE_NULL, 0, 0};
    {
        Use u(get_, key);
        c.type = u.row();
        if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(u.stmt(), 0);
        if (c.type == SQLITE_FLOAT) c.d = sqlite3_column_double(u.stmt(), 0);
    }
    if (db_) known_.emplace(key, c);
    return c;
}

void Store::know(const std::string& key, const Cell& c) {
    known_.insert_or_assign(key, c);
}

bool Store::has(const std::string& key) const {
    return cell(key).type != SQLITE_NULL;
}

int Store::getInt(const std::string& key, int def) const {
    const Cell c = cell(key);
    switch (c.type) {
        case SQLITE_INTEGER:
            // Low 32 bits, as a 32-bit reader of a widened value would see them.
            return static_cast<int32_t>(static_cast<uint32_t>(c.i));
        case SQLITE_FLOAT:
            return truncateClamped<int32_t>(c.d, def);
        default:
            return def;
    }
}

int64_t Store::getInt64(const std::string& key, int64_t def) const {
    const Cell c = cell(key);
    switch (c.type) {
        case SQLITE_INTEGER:
            return c.i;
        case SQLITE_FLOAT:
            return truncateClamped<int64_t>(c.d, def);
        default:
            return def;
    }
}

double Store::getDouble(const std::string& key, double def) const {
    const Cell c = cell(key);
    switch (c.type) {
        case SQLITE_INTEGER:
            return static_cast<double>(c.i);
        case SQLITE_FLOAT:
            return c.d;
        default:
            return def;
    }
}

namespace {
bool finishWrite(sqlite3* db, sqlite3_stmt* s, const std::string& path) {
    if (sqlite3_step(s) == SQLITE_DONE) return true;
    logError("write", db, path);
    return false;
}
}  // namespace

void Store::setInt(const std::string& key, int v) {
    setInt64(key, v);
}

void Store::setInt64(const std::string& key, int64_t v) {
    if (!put_) return;
    if (held_) return;
    if (const Cell c = cell(key); c.type == SQLITE_INTEGER && c.i == v) return;
    Use u(put_, key);
    sqlite3_bind_int64(put_, 2, v);
    if (finishWrite(db_, put_, path_))
        know(key, {SQLITE_INTEGER, v, 0});
    else
        forget();
}

void Store::setDouble(const std::string& key, double v) {
    if (!put_) return;
    if (held_) return;
    // Bit for bit: 0.0 and -0.0 are two values, and NaN is not equal to itself.
    if (const Cell c = cell(key); c.type == SQLITE_FLOAT && std::memcmp(&c.d, &v, sizeof v) == 0)
        return;
    Use u(put_, key);
    sqlite3_bind_double(put_, 2, v);
    if (finishWrite(db_, put_, path_))
        know(key, {SQLITE_FLOAT, 0, v});
    else
        forget();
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
        forget();
    }
}

void Store::erase(const std::string& key) {
    if (!del_) return;
    if (held_) return;
    if (cell(key).type == SQLITE_NULL) return;
    Use u(del_, key);
    if (finishWrite(db_, del_, path_))
        know(key, {SQLITE_NULL, 0, 0});
    else
        forget();
}

}  // namespace eng
