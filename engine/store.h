#pragma once
// The persistent key-value store: one SQLite file per player, one row per key, every write its
// own transaction (or one batch of them), so a crash or a kill at any instant leaves each key at
// its old or new value.
// A file that is not a readable store is moved aside as found, with its logs (never overwritten),
// and a fresh one starts with what the application's filter salvages from it.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
  public:
    static Store& shared();
    // Where an application's file belongs: $XDG_DATA_HOME/<appFile>, else
    // ~/.local/share/<appFile> (appFile such as "game/save.db").
    static std::string defaultPath(const std::string& appFile);
    // Opens (creating folders and the file) under an exclusive lock on path + ".lock", held
    // until close or the end of the process. Returns false when no store can be opened (among
    // others when another process holds the lock); then values read as defaults and writes are
    // dropped. A save that can be read but not written opens read-only: its values in memory.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Why the last open failed: another process has this save open.
    bool lockedByOther() const { return lockedByOther_; }
    // Open, but nothing reaches the file: writes live in memory until close.
    bool readOnly() const { return readOnly_; }
    // Where a corrupt file was moved on open (empty when none).
    const std::string& setAsidePath() const { return setAside_; }

    // A file set aside may still hold good rows: the application names the keys it knows and
    // the values each may take (integer: the stored type; value: the number), and open copies
    // those into the fresh file, unless the old file fails its integrity check.
    using SalvageFilter = std::function<bool(const std::string& key, bool integer, double value)>;
    void setSalvageFilter(SalvageFilter f) { filter_ = std::move(f); }
    // What open salvaged from a set-aside file, in one line (empty when nothing was set aside).
    const std::string& salvageReport() const { return salvageReport_; }
    int salvagedKeys() const { return salvaged_; }

    bool has(const std::string& key) const;
    int getInt(const std::string& key, int def = 0) const;  // 64-bit values: low 32 bits
    int64_t getInt64(const std::string& key, int64_t def = 0) const;
    double getDouble(const std::string& key, double def = 0) const;
    void setInt(const std::string& key, int v);
    void setInt64(const std::string& key, int64_t v);
    void setDouble(const std::string& key, double v);
    void erase(const std::string& key);
    // While held, writes are dropped and reads give what the file holds: the game can play on
    // (a replay of a round) without keeping anything of it.
    void holdWrites(bool on) { held_ = on; }
    bool writesHeld() const { return held_; }

    // Writes between begin and end reach the file in one transaction (one sync for all); a crash
    // leaves all of them old or all new. Nested batches join the outermost one.
    void beginBatch();
    void endBatch();
    class Batch {
      public:
        explicit Batch(Store& s = Store::shared()) : s_(s) { s_.beginBatch(); }
        ~Batch() { s_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Store& s_;
    };

  private:
    Store() = default;
    bool takeLock(const std::string& path);
    void salvageFrom(const std::string& from, const std::string& name);
    ~Store();
    sqlite3* db_ = nullptr;
    sqlite3_stmt *get_ = nullptr, *put_ = nullptr, *del_ = nullptr;
    std::string path_, setAside_, salvageReport_;
    SalvageFilter filter_;
    int salvaged_ = 0;
    int batchDepth_ = 0;
    // Each key as last read or written, while the file is known to hold it: a read is answered
    // here and a write of the value already held is left out. Forgotten at open and close, and
    // after a write or a batch that failed (the file may then hold something else).
    struct Cell {
        int type;  // SQLite's type of the stored value; SQLITE_NULL when absent
        int64_t i;
        double d;
    };
    Cell cell(const std::string& key) const;
    void know(const std::string& key, const Cell& c);
    void forget() { known_.clear(); }
    mutable std::unordered_map<std::string, Cell> known_;
    bool held_ = false;
    int lockFd_ = -1;
    bool inTransaction_ = false;
    bool readOnly_ = false, lockedByOther_ = false;
};

}  // namespace eng
