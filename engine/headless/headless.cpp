#include "engine/headless/headless.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/files.h"

namespace eng::headless {

std::vector<AudioEvent>& audioLog() {
    // Never destroyed, so an audio object released late still has somewhere to write.
    static auto* log = new std::vector<AudioEvent>();
    return *log;
}

namespace {
void record(const char* op, const std::string& file = {}, bool loop = false, double value = 0) {
    audioLog().push_back({Director::shared().time(), op, file, loop, value});
}
}  // namespace

HeadlessAudio::~HeadlessAudio() {
    record("release");
}

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    playing_ = true;
    paused_ = false;
    record("playMusic", file, loop);
}

void HeadlessAudio::stopMusic(bool) {
    playing_ = paused_ = false;
    record("stopMusic");
}

void HeadlessAudio::pauseMusic() {
    if (playing_) paused_ = true;
    playing_ = false;
    record("pauseMusic");
}

void HeadlessAudio::resumeMusic() {
    if (paused_) playing_ = true;
    paused_ = false;
    record("resumeMusic");
}

int HeadlessAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    int id = nextId_++;
    record("playEffect", file, loop, id);
    return id;
}

void HeadlessAudio::stopEffect(int id) {
    record("stopEffect", {}, false, id);
}
void HeadlessAudio::stopAllEffects() {
    record("stopAllEffects");
}
void HeadlessAudio::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
}
void HeadlessAudio::setMusicVolume(float v) {
    record("musicVolume", {}, false, v);
}
void HeadlessAudio::setEffectsVolume(float v) {
    record("effectsVolume", {}, false, v);
}

namespace {
// Next code point of s at i (advancing i); a malformed byte counts as one narrow character.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    int more = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0xF8 || (b >= 0x80 && b < 0xC0)) return '?';
    char32_t cp = more == 0 ? b : b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

Size ApproxMeasurer::measure(const std::string& utf8, const TextStyle& style) {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += (cp >= 0x1100 ? 1.0f : 0.55f) * style.size;
    }
    widest = std::max(widest, line);
    return {widest, lines * 1.25f * style.size};
}

void install(const std::string& resourceRoot) {
    Audio::setFactory([] { return std::make_unique<HeadlessAudio>(); });
    static ApproxMeasurer measurer;
    Director::shared().setTextMeasurer(&measurer);
    Files& files = Files::shared();
    files.clearSearchPaths();
    if (!resourceRoot.empty()) files.addSearchPath(resourceRoot);
}

int run(Application& app, uint64_t maxFrames) {
    Director& d = Director::shared();
    if (!app.applicationDidFinishLaunching()) return 1;
    for (uint64_t n = 0; n < maxFrames && !d.hasEnded(); ++n) d.frame(1.0 / 60);
    return 0;
}

}  // namespace eng::headless
