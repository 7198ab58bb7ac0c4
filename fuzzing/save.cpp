// Opening a save file of any content, with or without a log beside it, through the game's own
// salvage. Whatever the files held, once open() succeeds the store must keep what it is given,
// a file set aside must be the file as found with its log, and only what the game's filter
// accepts may come back from it: the save never silently stops working.
// An input is the file's bytes, optionally followed by kLogMark and the bytes of its -wal.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/store.h"
#include "fuzzing/fuzz.h"
#include "state/saved_state.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kLogMark[] = "\n=====wal=====\n";

// A private folder on a memory file system where there is one; removed at exit.
const std::string& folder() {
    static const std::string* dir = [] {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new std::string((base / "gostop-fuzz-save-XXXXXX").string());
        FUZZ_CHECK(::mkdtemp(d->data()) != nullptr);
        std::atexit([] { fs::remove_all(folder()); });
        return d;
    }();
    return *dir;
}

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How far the inputs got, told now and then and at exit, so a run shows that the salvage is
// reached at all.
struct Counts {
    long inputs = 0, withLog = 0, setAside = 0, filtered = 0, salvaged = 0;
    void tell() const {
        std::fprintf(stderr,
                     "[save fuzz] %ld inputs (%ld with a log): %ld set aside, %ld reached the "
                     "salvage filter, %ld salvaged keys\n",
                     inputs, withLog, setAside, filtered, salvaged);
    }
};
Counts& counts() {
    static Counts* c = [] {
        auto* c = new Counts;
        std::atexit([] { counts().tell(); });
        return c;
    }();
    return *c;
}

}  // namespace

GOSTOP_FUZZ_TARGET {
    const std::string& dir = folder();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const std::string path = dir + "/save.db";
    const std::string input = fuzzText(data, size);
    const size_t mark = input.find(kLogMark);
    const std::string file = input.substr(0, mark);
    const bool withLog = mark != std::string::npos;
    const std::string log = withLog ? input.substr(mark + sizeof kLogMark - 1) : "";
    std::ofstream(path, std::ios::binary) << file;
    if (withLog) std::ofstream(path + "-wal", std::ios::binary) << log;

    Counts& c = counts();
    ++c.inputs;
    c.withLog += withLog;
    if ((c.inputs & (c.inputs - 1)) == 0 && c.inputs >= 1024) c.tell();
    std::set<std::string> accepted;
    bool reached = false;
    eng::Store& s = eng::Store::shared();
    s.setSalvageFilter([&](const std::string& key, bool integer, double value) {
        reached = true;
        const bool ok = SavedState::salvageable(key, integer, value);
        if (ok) accepted.insert(key);
        return ok;
    });
    // Nobody else holds the file and the folder is ours: there is always a store to open.
    FUZZ_CHECK(s.open(path));
    FUZZ_CHECK(!s.readOnly());
    c.filtered += reached;
    if (!s.setAsidePath().empty()) {
        ++c.setAside;
        c.salvaged += s.salvagedKeys();
        // As found: the file and its log moved together, byte for byte, and nothing made beside.
        FUZZ_CHECK(slurp(s.setAsidePath()) == file);
        FUZZ_CHECK(fs::exists(s.setAsidePath() + "-wal") == withLog);
        if (withLog) FUZZ_CHECK(slurp(s.setAsidePath() + "-wal") == log);
        FUZZ_CHECK(!fs::exists(s.setAsidePath() + "-shm"));
        FUZZ_CHECK(!fs::exists(s.setAsidePath() + "-journal"));
        // A table without a primary key may hold a key twice.
        FUZZ_CHECK(s.salvagedKeys() >= static_cast<int>(accepted.size()));
        for (const std::string& key : accepted) FUZZ_CHECK(s.has(key));
    } else {
        FUZZ_CHECK(!reached);
    }
    s.setSalvageFilter(nullptr);
    s.getInt("gold");
    s.getInt64("money");
    s.getDouble("volume");
    s.has("key-1");
    s.setInt("fuzz-int", 7);
    s.setDouble("fuzz-real", 0.25);
    {
        eng::Store::Batch batch(s);
        s.setInt64("fuzz-big", int64_t{1} << 40);
        s.setInt("fuzz-gone", 1);
        s.erase("fuzz-gone");
    }
    s.close();
    FUZZ_CHECK(s.open(path));
    FUZZ_CHECK(s.setAsidePath().empty());
    FUZZ_CHECK(s.getInt("fuzz-int") == 7);
    FUZZ_CHECK(s.getDouble("fuzz-real") == 0.25);
    FUZZ_CHECK(s.getInt64("fuzz-big") == int64_t{1} << 40);
    FUZZ_CHECK(!s.has("fuzz-gone"));
    s.close();
    return 0;
}
