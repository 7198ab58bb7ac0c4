/*
 * Creates a uniquely named folder on construction and deletes it, contents included, on
 * destruction.
 */
#include "app/temporary_save.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

TemporarySave::TemporarySave() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "gostop-demo-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp fills in the X's in place, hence the writable, null-terminated copy.
    if (::mkdtemp(buf.data())) dir_ = buf.data();
}

TemporarySave::~TemporarySave() {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::remove_all(dir_, ec);
}
