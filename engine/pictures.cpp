#include "engine/pictures.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"

namespace eng {

namespace {

// Just enough of the property-list format for sprite sheets: dicts, arrays, strings, numbers
// and booleans, as a small tree.
struct PNode {
    enum Kind { Dict, Array, String, Number, Bool } kind = String;
    std::string text;
    std::vector<std::pair<std::string, std::unique_ptr<PNode>>> items;  // dict: key, value
    std::vector<std::unique_ptr<PNode>> elems;                          // array
    PNode() = default;
    PNode(const PNode&) = delete;
    PNode& operator=(const PNode&) = delete;
    // Frees the subtree from a work list: however deep a hostile file nests, the stack does not.
    ~PNode() {
        std::vector<std::unique_ptr<PNode>> pending;
        takeChildren(pending);
        while (!pending.empty()) {
            std::unique_ptr<PNode> n = std::move(pending.back());
            pending.pop_back();
            n->takeChildren(pending);
        }
    }
    void takeChildren(std::vector<std::unique_ptr<PNode>>& to) {
        for (auto& [k, v] : items) to.push_back(std::move(v));
        for (auto& e : elems) to.push_back(std::move(e));
        items.clear();
        elems.clear();
    }
    const PNode* get(const std::string& key) const {
        for (const auto& [k, v] : items)
            if (k == key) return v.get();
        return nullptr;
    }
};

// A sheet nests four containers (plist dict, frames, frame, and an array of aliases in some
// writers); anything much deeper is not a sheet.
constexpr std::size_t kMaxDepth = 8;

// On the first fault the parse stops for good (no later callback touches the tree) and the
// reason is kept for the one log line.
struct PlistParser {
    XML_Parser xml = nullptr;
    std::unique_ptr<PNode> root;
    std::vector<PNode*> stack;             // open containers, each owned by the tree
    std::vector<std::string> pendingKeys;  // per open container: the key waiting for its value
    std::vector<bool> haveKey;             // per open container: whether a key waits
    std::string text;
    bool inText = false;
    const char* error = nullptr;

    void fail(const char* why) {
        if (error) return;
        error = why;
        XML_StopParser(xml, XML_FALSE);
    }

    // Hands n to its parent; false (n freed, nothing pointing at it) when it has no place.
    bool attach(std::unique_ptr<PNode> n) {
        if (stack.empty()) {
            if (root) {
                fail("a second top-level value");
                return false;
            }
            root = std::move(n);
        } else if (stack.back()->kind == PNode::Dict) {
            if (!haveKey.back()) {
                fail("a dict value without a key");
                return false;
            }
            stack.back()->items.emplace_back(std::move(pendingKeys.back()), std::move(n));
            pendingKeys.back().clear();
            haveKey.back() = false;
        } else {
            stack.back()->elems.push_back(std::move(n));
        }
        return true;
    }

    void start(const std::string& tag) {
        if (error) return;
        text.clear();
        inText = false;
        if (tag == "plist") return;
        if (tag == "dict" || tag == "array") {
            if (stack.size() >= kMaxDepth) return fail("nested too deeply");
            auto n = std::make_unique<PNode>();
            n->kind = tag == "dict" ? PNode::Dict : PNode::Array;
            PNode* raw = n.get();
            if (!attach(std::move(n))) return;
            stack.push_back(raw);
            pendingKeys.emplace_back();
            haveKey.push_back(false);
        } else if (tag == "key" || tag == "string" || tag == "integer" || tag == "real" ||
                   tag == "date" || tag == "data") {
            inText = true;
        } else if (tag == "true" || tag == "false") {
            auto n = std::make_unique<PNode>();
            n->kind = PNode::Bool;
            n->text = tag;
            attach(std::move(n));
        } else {
            fail("an unknown element");
        }
    }
    void end(const std::string& tag) {
        if (error) return;
        if (tag == "dict" || tag == "array") {
            if (stack.empty()) return fail("a close without an open");
            if (haveKey.back()) return fail("a key without a value");
            stack.pop_back();
            pendingKeys.pop_back();
            haveKey.pop_back();
        } else if (tag == "key") {
            if (stack.empty() || stack.back()->kind != PNode::Dict || haveKey.back())
                return fail("a key outside a dict or after another key");
            pendingKeys.back() = text;
            haveKey.back() = true;
        } else if (inText) {
            auto n = std::make_unique<PNode>();
            n->kind = tag == "integer" || tag == "real" ? PNode::Number : PNode::String;
            n->text = text;
            attach(std::move(n));
        }
        inText = false;
        text.clear();
    }

    static void onStart(void* ud, const XML_Char* name, const XML_Char**) {
        static_cast<PlistParser*>(ud)->start(name);
    }
    static void onEnd(void* ud, const XML_Char* name) { static_cast<PlistParser*>(ud)->end(name); }
    static void onText(void* ud, const XML_Char* s, int len) {
        auto* p = static_cast<PlistParser*>(ud);
        if (p->inText && !p->error) p->text.append(s, static_cast<std::size_t>(len));
    }
};

// The tree, or null with the reason in why.
std::unique_ptr<PNode> parsePlist(const std::string& xml, std::string& why) {
    PlistParser p;
    p.xml = XML_ParserCreate("UTF-8");
    if (!p.xml) {
        why = "out of memory";
        return nullptr;
    }
    XML_SetUserData(p.xml, &p);
    XML_SetElementHandler(p.xml, &PlistParser::onStart, &PlistParser::onEnd);
    XML_SetCharacterDataHandler(p.xml, &PlistParser::onText);
    bool ok = xml.size() <= static_cast<std::size_t>(INT_MAX) &&
              XML_Parse(p.xml, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    if (!ok && !p.error) why = XML_ErrorString(XML_GetErrorCode(p.xml));
    XML_ParserFree(p.xml);
    if (p.error) {
        why = p.error;
        return nullptr;
    }
    if (!ok) return nullptr;
    if (!p.stack.empty()) {
        why = "unclosed containers";
        return nullptr;
    }
    if (!p.root) why = "no value";
    return std::move(p.root);
}

// "{{x,y},{w,h}}" or "{w,h}": the numbers in order, ignoring braces and blanks.
bool parseNumbers(const std::string& s, float* out, int n) {
    int got = 0;
    const char* c = s.c_str();
    while (*c && got < n) {
        if (*c == '{' || *c == '}' || *c == ',' || *c == ' ' || *c == '\t') {
            ++c;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(c, &end);
        if (end == c || !std::isfinite(v)) return false;
        out[got++] = v;
        c = end;
    }
    while (*c == '}' || *c == ' ' || *c == '\t') ++c;
    return got == n && *c == '\0';
}

}  // namespace

Pictures& Pictures::shared() {
    static Pictures p;
    return p;
}

bool Pictures::loadSheet(const std::string& name) {
    if (isSheetLoaded(name)) return true;
    std::string xml;
    if (!Files::shared().readAll(name + ".plist", xml)) return false;
    return loadSheetFrom(name, xml);
}

namespace {
// Frames of a parsed sheet; null with the reason in why when it is not one.
const char* readFrames(const PNode* root, const std::string& name,
                       std::unordered_map<std::string, SheetFrame>& found) {
    if (!root || root->kind != PNode::Dict) return "not a dict";
    const PNode* frames = root->get("frames");
    if (!frames || frames->kind != PNode::Dict) return "no frames dict";
    for (const auto& [frameName, entry] : frames->items) {
        if (entry->kind != PNode::Dict) return "a frame that is not a dict";
        const PNode* r = entry->get("frame");
        if (!r) r = entry->get("textureRect");
        float v[4];
        if (!r || r->kind != PNode::String || !parseNumbers(r->text, v, 4) || v[2] < 0 || v[3] < 0)
            return "a frame without a readable rectangle";
        found[frameName] = SheetFrame{name, Rect(v[0], v[1], v[2], v[3])};
    }
    return nullptr;
}
}  // namespace

bool Pictures::loadSheetFrom(const std::string& name, const std::string& xml) {
    if (isSheetLoaded(name)) return true;
    std::string why;
    auto root = parsePlist(xml, why);
    std::unordered_map<std::string, SheetFrame> found;
    const char* bad = root ? readFrames(root.get(), name, found) : why.c_str();
    if (bad) {
        logLine("pictures", "sheet " + name + ".plist refused: " + bad);
        return false;
    }
    for (auto& [k, f] : found) frames_.insert_or_assign(k, std::move(f));
    sheets_[name] = true;
    return true;
}

bool Pictures::isSheetLoaded(const std::string& name) const {
    return sheets_.count(name) != 0;
}

const SheetFrame* Pictures::frame(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    return it == frames_.end() ? nullptr : &it->second;
}

Size Pictures::size(const std::string& name, bool fromSheet) {
    if (name.empty()) return {};
    if (fromSheet) {
        const SheetFrame* f = frame(name);
        return f ? Size(f->rect.width, f->rect.height) : Size();
    }
    auto it = fileSizes_.find(name);
    if (it != fileSizes_.end()) return it->second;
    std::string path = Files::shared().fullPath(name);
    int w = 0, h = 0;
    if (path.empty() || !pngSize(path, w, h)) return {};  // not cached: it may appear later
    Size s(static_cast<float>(w), static_cast<float>(h));
    fileSizes_.emplace(name, s);
    return s;
}

bool Pictures::pngSize(const std::string& fullPath, int& w, int& h) {
    // Only a regular file: a name from a data file may point at a pipe or a device, whose read
    // would wait for ever.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    unsigned char b[24];
    std::size_t n = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (n < sizeof b) {
            ssize_t got = ::read(fd, b + n, sizeof b - n);
            if (got <= 0) break;
            n += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return pngSizeFrom(b, n, w, h);
}

bool Pictures::pngSizeFrom(const unsigned char* b, std::size_t n, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!b || n < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    auto be = [&](int at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
               uint32_t(b[at + 3]);
    };
    uint32_t ww = be(16), hh = be(20);
    // The format allows up to 2^31-1; zero is invalid.
    if (ww == 0 || hh == 0 || ww > 0x7fffffffu || hh > 0x7fffffffu) return false;
    w = static_cast<int>(ww);
    h = static_cast<int>(hh);
    return true;
}

void Pictures::clear() {
    frames_.clear();
    fileSizes_.clear();
    sheets_.clear();
}

}  // namespace eng
