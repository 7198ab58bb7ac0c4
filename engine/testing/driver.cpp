/*
 * Steps the engine's shared director by hand at 1/60 s a frame and lets a test touch, query and
 * listen to the running scene without a display. The constructor resets the director, installs the
 * headless backend and opens the store. After that, input goes straight to the director's
 * dispatcher, and lookups walk the running scene's tree afresh on each call. Director, store,
 * audio and the audio log are process-wide, so a driver keeps little more than its folders and its
 * starting position in that log.
 */
#include "engine/testing/driver.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio.h"
#include "engine/widgets.h"

namespace eng::testing {

namespace {

namespace fs = std::filesystem;

std::string defaultResourceRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GOSTOP_RES"); env && env[0]) return env;
#ifdef GOSTOP_RES_DIR
    return GOSTOP_RES_DIR;
#else
    return {};
#endif
}

// Whole frames of 1/60 s covering seconds (a hair of rounding error does not add a frame).
int framesFor(double seconds) {
    if (seconds <= 0) return 0;
    // 0.3f widens to about 0.300000012, and times 60 that is 18.0000007. Taking off 1e-6 brings it
    // just under 18, so ceil gives 18 frames and not 19.
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

// A parent goes in before its children, so lookups that return the first match prefer an ancestor
// to its descendants. n must not be null.
void collect(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (Node* c : n->children()) collect(c, out);
}

Vec2 centerOf(const Node* n) {
    return n->worldBoundingBox().center();
}

bool plays(const headless::AudioEvent& e, const std::string& file) {
    return (e.op == "playEffect" || e.op == "playMusic") && e.file == file;
}

}  // namespace

Driver::Driver(std::string dataDir, std::string resourceRoot)
    : dataDir_(std::move(dataDir)), resRoot_(std::move(resourceRoot)) {
    if (resRoot_.empty()) resRoot_ = defaultResourceRoot();
    Director::shared().reset();
    headless::install(resRoot_);
    // An instance made before the headless factory was installed would not log.
    if (Audio::hasShared()) Audio::releaseShared();
    if (dataDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "gostop-driver-XXXXXX").string();
        // mkdtemp replaces the X's in tmpl in place, so tmpl then holds the real folder name. If
        // it fails, dataDir_ stays empty and no store is opened. ownsDir_ is set only here, which
        // keeps the destructor from deleting a folder the caller passed in.
        if (::mkdtemp(tmpl.data())) {
            dataDir_ = tmpl;
            ownsDir_ = true;
        }
    } else {
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
    }
    if (!dataDir_.empty()) Store::shared().open(dataDir_ + "/save.db");
    audioStart_ = headless::audioLog().size();
}

Driver::~Driver() {
    // The scene is torn down while audio and store are still up, and the store is closed before
    // the folder holding its save.db is removed.
    Director::shared().reset();
    Audio::releaseShared();
    Store::shared().close();
    if (ownsDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    drainPool();
}

bool Driver::launch(Application& app) {
    bool ok = app.applicationDidFinishLaunching();
    frames(1);
    return ok;
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) Director::shared().frame(1.0 / 60);
}

void Driver::advance(double seconds) {
    frames(framesFor(seconds));
}

bool Driver::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    // With maxSeconds 0.05 this runs at most 3 frames and 4 checks, the last one after the final
    // frame. With 0 it checks once and steps nothing.
    for (int i = framesFor(maxSeconds); i > 0; --i) {
        if (pred()) return true;
        frames(1);
    }
    return pred();
}

double Driver::time() const {
    return Director::shared().time();
}

Scene* Driver::scene() const {
    return Director::shared().runningScene();
}

Node* Driver::find(const std::string& tagPath) const {
    Node* n = scene();
    std::size_t i = 0;
    // A missing child makes n null and ends the walk. An empty path returns the scene itself, and
    // empty parts such as a leading slash are skipped.
    while (n && i < tagPath.size()) {
        std::size_t slash = tagPath.find('/', i);
        if (slash == std::string::npos) slash = tagPath.size();
        std::string part = tagPath.substr(i, slash - i);
        i = slash + 1;
        if (part.empty()) continue;
        char* end = nullptr;
        long tag = std::strtol(part.c_str(), &end, 10);
        // strtol stops at the first character it can't use, so "5a" leaves end on the 'a' and the
        // whole lookup fails.
        if (*end != '\0') return nullptr;
        n = n->getChildByTag(static_cast<int>(tag));
    }
    return n;
}

std::vector<Node*> Driver::all() const {
    std::vector<Node*> out;
    if (Scene* s = scene()) collect(s, out);
    return out;
}

Node* Driver::findByName(const std::string& name) const {
    for (Node* n : all())
        if (n->name() == name) return n;
    return nullptr;
}

std::vector<Node*> Driver::findAllByPicture(const std::string& picture) const {
    std::vector<Node*> out;
    for (Node* n : all()) {
        // A button matches by its normal picture only, whatever it is showing at the moment.
        if (auto* iv = dynamic_cast<ImageView*>(n); iv && iv->picture().name == picture)
            out.push_back(n);
        else if (auto* b = dynamic_cast<Button*>(n); b && b->normalPicture().name == picture)
            out.push_back(n);
    }
    return out;
}

Node* Driver::findByPicture(const std::string& picture) const {
    auto found = findAllByPicture(picture);
    return found.empty() ? nullptr : found.front();
}

Label* Driver::findByText(const std::string& substring) const {
    for (Node* n : all())
        if (auto* l = dynamic_cast<Label*>(n);
            l && l->string().find(substring) != std::string::npos)
            return l;
    return nullptr;
}

bool Driver::isShown(const Node* n) const {
    if (!n || !n->isRunning() || !scene()) return false;
    const Node* top = n;
    for (const Node* p = n; p; p = p->parent()) {
        if (!p->isVisible() || p->opacity() == 0) return false;
        top = p;
    }
    // The last node reached is the root; a subtree hanging from another scene ends at a different
    // one.
    return top == scene();
}

bool Driver::isTouchable(const Node* n) const {
    return isShown(n) && Director::shared().widgetAt(centerOf(n)) == n;
}

bool Driver::tap(const Node* n) {
    if (!n) return false;
    // Taken once, before Began, because a handler may move or remove the node. After that n is
    // only compared, not dereferenced.
    Vec2 c = centerOf(n);
    Director& d = Director::shared();
    d.dispatchTouch(TouchPhase::Began, c);
    // Must be read between the two phases, as the director forgets the taker once the touch ends.
    bool took = d.touchedWidget() == n;
    d.dispatchTouch(TouchPhase::Ended, c);
    return took;
}

void Driver::tapAt(Vec2 p) {
    touchDown(p);
    touchUp(p);
}

void Driver::touchDown(Vec2 p) {
    Director::shared().dispatchTouch(TouchPhase::Began, p);
}
void Driver::touchMove(Vec2 p) {
    Director::shared().dispatchTouch(TouchPhase::Moved, p);
}
void Driver::touchUp(Vec2 p) {
    Director::shared().dispatchTouch(TouchPhase::Ended, p);
}
void Driver::hover(Vec2 p) {
    Director::shared().dispatchHover(p);
}
void Driver::key(int code) {
    Director::shared().dispatchKey(code);
}

const std::vector<headless::AudioEvent>& Driver::audio() const {
    const auto& log = headless::audioLog();
    // Clamped so that a log shorter than the mark gives an empty result, not an iterator past the
    // end.
    std::size_t from = std::min(audioStart_, log.size());
    // Each call refills the same member, so a reference from an earlier call sees the new
    // contents.
    audioSince_.assign(log.begin() + static_cast<std::ptrdiff_t>(from), log.end());
    return audioSince_;
}

bool Driver::heard(const std::string& file) const {
    return countHeard(file) > 0;
}

int Driver::countHeard(const std::string& file) const {
    const auto& log = headless::audioLog();
    int n = 0;
    for (std::size_t i = std::min(audioStart_, log.size()); i < log.size(); ++i)
        n += plays(log[i], file);
    return n;
}

void Driver::clearAudio() {
    // Moves the mark to the end and leaves the shared log intact.
    audioStart_ = headless::audioLog().size();
}

void writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    unsigned char b[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 4; ++i) {
        // Big-endian, highest byte first: a width of 1136 (0x470) is stored as 00 00 04 70.
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
}

void Driver::restart() {
    // Closed first: a killed process writes nothing while its scene is torn down.
    Store::shared().close();
    Director::shared().reset();
    // Drained before the store reopens, so whatever this destroys still finds it closed.
    drainPool();
    if (!dataDir_.empty()) Store::shared().open(dataDir_ + "/save.db");
}

}  // namespace eng::testing
