/*
 * Finds the game's data relative to the running binary: the executable's directory gives the
 * candidate folders, and the first one holding string_ko.dat becomes the resource root. The Java
 * jar is looked up from the same directory. Each search reports failure as an empty string.
 */
#include "app/install_paths.h"

#include <unistd.h>

#include <filesystem>

namespace {

// With the error_code overload, a path that cannot be examined counts as no file instead of
// throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::vector<std::string> resourceCandidates(const std::string& exeDir) {
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        out.push_back(exeDir + "/res");              // the build tree
        out.push_back(exeDir + "/../share/gostop");  // installed: PREFIX/bin/gostop
    }
    return out;
}

std::string findResourceRoot(const std::vector<std::string>& candidates) {
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (!isFile(dir + "/string_ko.dat")) continue;
        // Resolves the "..", so /usr/bin/../share/gostop becomes /usr/share/gostop when no links
        // are involved.
        const std::filesystem::path clean = std::filesystem::weakly_canonical(dir, ec);
        return ec ? dir : clean.string();
    }
    return "";
}

std::string findJavaJar(const std::string& exeDir) {
    if (exeDir.empty()) return "";
    for (const char* rel : {"/java/kelvra_half.jar", "/../share/gostop/java/kelvra_half.jar"})
        if (isFile(exeDir + rel)) return exeDir + rel;
    return "";
}
