// The game finds its files from where its executable lies: the build tree or an installed tree.
#include "app/install_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A scratch install tree named by process id, so test processes running at once do not share one.
// Every Tree in this process has the same path, and the destructor empties it for the next.
struct Tree {
    fs::path root = fs::temp_directory_path() / ("gostop-paths-" + std::to_string(::getpid()));
    Tree() { fs::create_directories(root / "usr/bin"); }
    ~Tree() { fs::remove_all(root); }
    // Makes the parent folders first, because an ofstream creates a file but no missing directory.
    void put(const std::string& rel) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
    }
    std::string bin() const { return (root / "usr/bin").string(); }
};

TEST(InstallPaths, ResourcesBesideTheExecutableOrUnderShare) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string want;  // relative to the tree, "" for none
    } cases[] = {
        {"build tree",
         {"usr/bin/res/string_ko.dat", "usr/share/gostop/string_ko.dat"},
         "usr/bin/res"},
        {"installed", {"usr/share/gostop/string_ko.dat"}, "usr/share/gostop"},
        {"a folder without the text table", {"usr/bin/res/paes.png"}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that it is destroyed before the next case, which would
        // otherwise find this case's files.
        Tree t;
        for (const std::string& f : c.files) t.put(f);
        const std::string got = findResourceRoot(resourceCandidates(t.bin()));
        EXPECT_EQ(got, c.want.empty() ? "" : (t.root / c.want).string()) << c.name;
    }
}

TEST(InstallPaths, TheJarOfTheBuildTreeOrTheInstalledOne) {
    Tree t;
    // Only usr/bin exists at this point, so this covers the missing jar before the file is put in
    // place.
    EXPECT_EQ(findJavaJar(t.bin()), "");
    t.put("usr/share/gostop/java/kelvra_half.jar");
    // Canonicalising folds away any ".." in the found path, so it can equal the plainly written
    // one.
    EXPECT_EQ(fs::weakly_canonical(findJavaJar(t.bin())),
              t.root / "usr/share/gostop/java/kelvra_half.jar");
    EXPECT_FALSE(executableDir().empty());
}

}  // namespace
