/*
 * Replaces sound output with an event log and drives an application through a bounded number of
 * fixed-length frames. install sets the audio factory and text measurer and resets the search
 * path; run then launches the application and steps the shared director. Audio events are stamped
 * with director time, so their times advance with the frames and not with the clock.
 */
#include "engine/headless/headless.h"

#include "engine/director.h"
#include "engine/files.h"

namespace eng::headless {

std::vector<AudioEvent>& audioLog() {
    // Never destroyed, so an audio object released late still has somewhere to write.
    static auto* log = new std::vector<AudioEvent>();
    return *log;
}

namespace {
bool logging = true;
void record(const char* op, const std::string& file = {}, bool loop = false, double value = 0) {
    if (logging) audioLog().push_back({Director::shared().time(), op, file, loop, value});
}
}  // namespace

void setAudioLogging(bool on) {
    logging = on;
}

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
    // Only playing music becomes paused. A pause after a stop leaves both flags false, so a later
    // resume starts nothing.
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

Size ApproxMeasurer::measure(const std::string& utf8, const TextStyle& style) {
    return approxTextSize(utf8, style);
}

void install(const std::string& resourceRoot) {
    Audio::setFactory([] { return std::make_unique<HeadlessAudio>(); });
    // The director receives a pointer, so the measurer has to outlive this call.
    static ApproxMeasurer measurer;
    Director::shared().setTextMeasurer(&measurer);
    Files& files = Files::shared();
    files.clearSearchPaths();
    if (!resourceRoot.empty()) files.addSearchPath(resourceRoot);
}

int run(Application& app, uint64_t maxFrames) {
    Director& d = Director::shared();
    if (!app.applicationDidFinishLaunching()) return 1;
    // The end check precedes each frame, so the frame that ends the director is the last one; with
    // maxFrames 0 the application launches but runs no frame.
    for (uint64_t n = 0; n < maxFrames && !d.hasEnded(); ++n) d.frame(1.0 / 60);
    return 0;
}

}  // namespace eng::headless
