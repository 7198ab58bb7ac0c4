// Opening a save file of any content. Whatever the file held, once open() succeeds the store
// must keep what it is given: the save never silently stops working.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store.h"
#include "fuzzing/fuzz.h"

namespace fs = std::filesystem;

namespace {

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

}  // namespace

GOSTOP_FUZZ_TARGET {
    const std::string& dir = folder();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const std::string path = dir + "/save.db";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::Store& s = eng::Store::shared();
    // Nobody else holds the file and the folder is ours: there is always a store to open.
    FUZZ_CHECK(s.open(path));
    const bool setAside = !s.setAsidePath().empty();
    if (setAside) FUZZ_CHECK(fs::file_size(s.setAsidePath()) == size);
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
