/*
 * Resolves resource names against an ordered list of directories; reading and existence checks
 * both go through fullPath, so they agree on which file wins.
 */
#include "engine/files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
bool isFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

Files& Files::shared() {
    static Files f;
    return f;
}

void Files::addSearchPath(const std::string& dir) {
    // Trailing slashes are dropped so that "res/" and "res" count as one entry; the size check
    // keeps the root "/" from becoming empty.
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    if (d.empty()) return;
    for (const auto& p : paths_)
        if (p == d) return;
    paths_.push_back(d);
}

void Files::clearSearchPaths() {
    paths_.clear();
}

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isFile(name) ? name : std::string();
    for (const auto& dir : paths_) {
        std::string p = dir == "/" ? "/" + name : dir + "/" + name;
        if (isFile(p)) return p;
    }
    return {};
}

bool Files::readAll(const std::string& name, std::string& out) const {
    std::string p = fullPath(name);
    if (p.empty()) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not on in, so it still succeeds and gives an empty string.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace eng
