#pragma once
// Picture sizes without pixels: sheet frames from the loaded ".plist" files, separate pictures
// from their PNG headers. Hit areas in headless runs match the window exactly.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

namespace eng {

struct SheetFrame {
    std::string sheet;  // base name, e.g. "paes"
    Rect rect;          // in the sheet's pixels, origin top left
};

class Pictures {
  public:
    static Pictures& shared();
    // Loads NAME.plist (parsed with an XML parser) through the file search; its texture is
    // NAME.png. Returns false when missing or malformed. Loading twice is a no-op.
    bool loadSheet(const std::string& name);
    // The same from the file's contents; a refused sheet adds nothing and logs one line.
    bool loadSheetFrom(const std::string& name, const std::string& xml);
    bool isSheetLoaded(const std::string& name) const;
    const SheetFrame* frame(const std::string& frameName) const;
    // Size of a picture; (0,0) when unknown.
    Size size(const std::string& name, bool fromSheet);
    // Width and height from a PNG file's header; false when it is not a PNG.
    static bool pngSize(const std::string& fullPath, int& w, int& h);
    static bool pngSizeFrom(const unsigned char* bytes, std::size_t n, int& w, int& h);
    void clear();

  private:
    std::unordered_map<std::string, SheetFrame> frames_;
    std::unordered_map<std::string, Size> fileSizes_;
    std::unordered_map<std::string, bool> sheets_;
};

}  // namespace eng
