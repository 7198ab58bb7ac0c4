#pragma once
// Resource files through a search path.
#include <string>
#include <vector>

namespace eng {

class Files {
  public:
    static Files& shared();
    void addSearchPath(const std::string& dir);  // searched in the order added
    void clearSearchPaths();
    const std::vector<std::string>& searchPaths() const { return paths_; }
    // Full path of the first search-path entry that has the file; the name itself if it is
    // absolute and exists; empty when not found.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // Reads a whole file (found through the search path); false when missing.
    bool readAll(const std::string& name, std::string& out) const;

  private:
    std::vector<std::string> paths_;
};

}  // namespace eng
