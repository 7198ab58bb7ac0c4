#include "engine/pictures.h"

#include <expat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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
    const PNode* get(const std::string& key) const {
        for (const auto& [k, v] : items)
            if (k == key) return v.get();
        return nullptr;
    }
};

struct PlistParser {
    std::unique_ptr<PNode> root;
    std::vector<PNode*> stack;             // open containers
    std::vector<std::string> pendingKeys;  // per open dict: the key waiting for its value
    std::string text;
    bool inText = false, error = false;

    std::vector<bool> haveKey;  // per open dict: whether a key waits for its value

    void attach(std::unique_ptr<PNode> n) {
        if (stack.empty()) {
            if (root) error = true;
            root = std::move(n);
        } else if (stack.back()->kind == PNode::Dict) {
            if (!haveKey.back()) {
                error = true;
                return;
            }
            stack.back()->items.emplace_back(std::move(pendingKeys.back()), std::move(n));
            pendingKeys.back().clear();
            haveKey.back() = false;
        } else {
            stack.back()->elems.push_back(std::move(n));
        }
    }

    void start(const std::string& tag) {
        text.clear();
        inText = false;
        if (tag == "plist") return;
        if (tag == "dict" || tag == "array") {
            auto n = std::make_unique<PNode>();
            n->kind = tag == "dict" ? PNode::Dict : PNode::Array;
            PNode* raw = n.get();
            attach(std::move(n));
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
            error = true;
        }
    }
    void end(const std::string& tag) {
        if (tag == "dict" || tag == "array") {
            if (stack.empty()) {
                error = true;
                return;
            }
            if (haveKey.back()) error = true;  // a key without a value
            stack.pop_back();
            pendingKeys.pop_back();
            haveKey.pop_back();
        } else if (tag == "key") {
            if (stack.empty() || stack.back()->kind != PNode::Dict || haveKey.back()) {
                error = true;
            } else {
                pendingKeys.back() = text;
                haveKey.back() = true;
            }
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
        if (p->inText) p->text.append(s, static_cast<std::size_t>(len));
    }
};

std::unique_ptr<PNode> parsePlist(const std::string& xml) {
    PlistParser p;
    XML_Parser x = XML_ParserCreate("UTF-8");
    if (!x) return nullptr;
    XML_SetUserData(x, &p);
    XML_SetElementHandler(x, &PlistParser::onStart, &PlistParser::onEnd);
    XML_SetCharacterDataHandler(x, &PlistParser::onText);
    bool ok = XML_Parse(x, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(x);
    if (!ok || p.error || !p.stack.empty()) return nullptr;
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
    auto root = parsePlist(xml);
    if (!root || root->kind != PNode::Dict) return false;
    const PNode* frames = root->get("frames");
    if (!frames || frames->kind != PNode::Dict) return false;
    std::unordered_map<std::string, SheetFrame> found;
    for (const auto& [frameName, entry] : frames->items) {
        if (entry->kind != PNode::Dict) return false;
        const PNode* r = entry->get("frame");
        if (!r) r = entry->get("textureRect");
        float v[4];
        if (!r || r->kind != PNode::String || !parseNumbers(r->text, v, 4) || v[2] < 0 || v[3] < 0)
            return false;
        found[frameName] = SheetFrame{name, Rect(v[0], v[1], v[2], v[3])};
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
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    unsigned char b[24];
    std::size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n != sizeof b) return false;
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
