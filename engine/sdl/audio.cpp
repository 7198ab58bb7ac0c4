#include "engine/sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/startup_log.h"

namespace eng::sdl {

namespace {

bool opened = false;
std::thread opening;  // openMixerInBackground's; joined before the mixer is used or asked of

// After the join the thread is no longer joinable, so later calls return at once. The join also
// makes the worker's write to `opened` visible here.
void settle() {
    if (opening.joinable()) opening.join();
}
constexpr int kChannels = 16;

// Clamps first, then scales to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int volumeOf(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio : public Audio {
  public:
    // Id 0 marks a channel that has no effect to stop; real ids start at 1.
    MixerAudio() : channelIds_(kChannels, 0), channelGains_(kChannels, 1.0f) {}
    ~MixerAudio() override {
        // Playback stops before the data it reads is freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        if (music_) Mix_FreeMusic(music_);
    }

    void playMusic(const std::string& file, bool loop) override {
        Mix_HaltMusic();
        // The same file keeps its loaded data and just starts again from the beginning; only
        // another file frees it.
        if (music_ && file != musicFile_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        if (!music_) {
            std::string path = Files::shared().fullPath(file);
            music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
            // The name is stored only on success, so a failed load is tried again by the next
            // call.
            musicFile_ = music_ ? file : std::string();
            if (!music_) {
                logLine("sdl", "cannot load music " + file);
                return;
            }
        }
        Mix_VolumeMusic(volumeOf(musicVolume_));
        Mix_PlayMusic(music_, loop ? -1 : 1);
    }
    void stopMusic(bool releaseData) override {
        Mix_HaltMusic();
        if (releaseData && music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
            musicFile_.clear();
        }
    }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // SDL_mixer counts paused music as playing, so the pause is checked too.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

    int playEffect(const std::string& file, bool loop, float, float pan, float gain) override {
        // The id is used up even if nothing plays, so a caller always gets a fresh one.
        int id = nextId_++;
        Mix_Chunk* c = chunk(file);
        if (!c) return id;
        // Here the count is of extra repeats, so 0 plays once, while Mix_PlayMusic takes 1 for
        // once. With all channels busy the result is -1 and the effect is dropped.
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0 || ch >= int(channelIds_.size())) return id;
        channelIds_[ch] = id;
        channelGains_[ch] = std::clamp(gain, 0.0f, 1.0f);
        Mix_Volume(ch, volumeOf(effectsVolume_ * channelGains_[ch]));
        // pan -1 left … 1 right
        float p = std::clamp(pan, -1.0f, 1.0f);
        // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 leaves
        // both at 255.
        Mix_SetPanning(ch, Uint8(std::lround(255 * std::min(1.0f, 1 - p))),
                       Uint8(std::lround(255 * std::min(1.0f, 1 + p))));
        return id;
    }
    // A reused channel holds the newer id, so stopping an old effect can't cut off the one that
    // took its place.
    void stopEffect(int id) override {
        for (int ch = 0; ch < int(channelIds_.size()); ++ch)
            if (channelIds_[ch] == id) {
                channelIds_[ch] = 0;
                if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            }
    }
    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        std::fill(channelIds_.begin(), channelIds_.end(), 0);
    }
    void preloadEffect(const std::string& file) override { chunk(file); }
    void setMusicVolume(float v) override {
        musicVolume_ = std::clamp(v, 0.0f, 1.0f);
        Mix_VolumeMusic(volumeOf(musicVolume_));
    }
    void setEffectsVolume(float v) override {
        effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
        // Each channel's own gain is applied again: effects volume 0.5 with gain 0.5 gives 32 of
        // 128.
        for (int ch = 0; ch < int(channelIds_.size()); ++ch)
            if (channelIds_[ch] != 0) Mix_Volume(ch, volumeOf(effectsVolume_ * channelGains_[ch]));
    }

  private:
    Mix_Chunk* chunk(const std::string& file) {
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        std::string path = Files::shared().fullPath(file);
        Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!c) logLine("sdl", "cannot load effect " + file);
        chunks_.emplace(file, c);  // a missing one is not looked for again
        return c;
    }

    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> channelIds_;  // the effect id each channel last played
    std::vector<float> channelGains_;
    int nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

// Keeps the state a caller can ask for, plays nothing.
class QuietAudio : public Audio {
  public:
    void playMusic(const std::string&, bool) override { playing_ = true, paused_ = false; }
    void stopMusic(bool) override { playing_ = paused_ = false; }
    // Pausing twice keeps paused_ set, and pausing stopped music sets nothing, so a later resume
    // can't start music that wasn't playing.
    void pauseMusic() override {
        if (playing_) paused_ = true;
        playing_ = false;
    }
    void resumeMusic() override {
        if (paused_) playing_ = true;
        paused_ = false;
    }
    bool isMusicPlaying() const override { return playing_; }
    int playEffect(const std::string&, bool, float, float, float) override { return nextId_++; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

  private:
    bool playing_ = false, paused_ = false;
    int nextId_ = 1;
};

// ALSA prints every failed step of looking for a device on its own; the game says it once.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// Has to run before SDL looks for a device, as the messages come from that search. Without the
// library there is nothing to silence.
void silenceAlsa() {
    // The same library SDL loads for its ALSA driver; never unloaded, so the handler stays.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&quietAlsaErrors);
}

void saySilent() {
    startup::mark("sound");
    std::fputs("no sound device: playing silent\n", stderr);
}

}  // namespace

void openMixerInBackground() {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first. If that one failed, this tries again.
    settle();
    if (!opened) opening = std::thread([] { openMixer(); });
}

bool openMixer() {
    if (opening.joinable() && opening.get_id() != std::this_thread::get_id()) settle();
    if (opened) return true;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        saySilent();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // The buffer of 1024 sample frames at 44100 Hz adds about 23 ms of delay. A failure undoes the
    // steps above, so a later call starts afresh.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        saySilent();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must match the size of MixerAudio's per-channel vectors, which are indexed by channel
    // number.
    Mix_AllocateChannels(kChannels);
    opened = true;
    startup::mark("sound");
    return true;
}

void closeMixer() {
    settle();
    // Makes a second close, or a close after a failed open, do nothing.
    if (!opened) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
}

bool mixerOpen() {
    settle();
    return opened;
}

std::unique_ptr<Audio> makeAudio() {
    settle();
    if (opened) return std::make_unique<MixerAudio>();
    return std::make_unique<QuietAudio>();
}

}  // namespace eng::sdl
