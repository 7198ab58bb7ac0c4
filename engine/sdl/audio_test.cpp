// SDL_mixer audio on SDL's dummy device, and the silent fallback without one.
#include "engine/sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/files.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

// One second of a 440 Hz tone, 16-bit mono PCM.
void writeWav(const fs::path& p) {
    // As many samples as the rate, hence one second.
    const uint32_t rate = 22050, n = rate;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus 44100 of data gives
    // 44136.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 22050 samples of 2 bytes, 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / rate))));
}

class SdlAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("gostop_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_ / "fx");
        writeWav(dir_ / "fx" / "tone.wav");
        Files::shared().addSearchPath(dir_.string());
    }
    void TearDown() override {
        // The open flag outlives a test, so it is cleared here; otherwise the next openMixer()
        // would return early and ignore its own driver setting. It does nothing if the device
        // never opened.
        closeMixer();
        unsetenv("SDL_AUDIODRIVER");
        SDL_Quit();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SdlAudio, PlaysMusicAndEffectsThroughTheMixer) {
    // Set before opening, because SDL reads the variable when its audio subsystem starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(openMixer());
    auto a = makeAudio();
    a->playMusic("fx/tone.wav", true);
    EXPECT_TRUE(a->isMusicPlaying());
    a->pauseMusic();
    EXPECT_FALSE(a->isMusicPlaying());
    a->resumeMusic();
    EXPECT_TRUE(a->isMusicPlaying());
    a->stopMusic(true);
    EXPECT_FALSE(a->isMusicPlaying());

    a->preloadEffect("fx/tone.wav");
    // Looped, so it can't run out by itself before stopEffect() is checked.
    int first = a->playEffect("fx/tone.wav", true, 1, 0, 1);
    int second = a->playEffect("fx/tone.wav", false, 1, -1, 0.5f);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    // With -1 Mix_Playing counts the busy effect channels; music isn't among them.
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    a->stopEffect(first);  // already stopped: nothing else stops
    EXPECT_EQ(Mix_Playing(-1), 1);
    a->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Missing files play nothing and still give ids.
    a->playMusic("bgm/none.mp3", true);
    EXPECT_FALSE(a->isMusicPlaying());
    // Ids keep growing across failed loads, so this one is above `second`.
    EXPECT_GT(a->playEffect("fx/none.mp3", false, 1, 0, 1), second);
    a.reset();  // before the device closes
}

TEST_F(SdlAudio, TheGamesMp3FilesDecode) {
    const fs::path res = GOSTOP_RES_DIR;
    // The files come from a separate build step, so their absence skips the test instead of
    // failing it.
    if (!fs::exists(res / "bgm" / "bgm_main.mp3") || !fs::exists(res / "fx" / "fx_touch.mp3"))
        GTEST_SKIP() << "resources not built";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(openMixer());
    Files::shared().addSearchPath(res.string());
    auto a = makeAudio();
    a->playMusic("bgm/bgm_main.mp3", true);
    EXPECT_TRUE(a->isMusicPlaying());
    a->playEffect("fx/fx_touch.mp3", false, 1, 0, 1);
    // Only the effect is counted, which shows that its file was decoded and started.
    EXPECT_EQ(Mix_Playing(-1), 1);
    a.reset();
}

// Whatever fails on the way (an unknown driver, ALSA asked for a device that is not there), the
// player reads one line about it and nothing else.
TEST_F(SdlAudio, WithoutADeviceTheGameSaysSoOnceAndRunsSilent) {
    struct Case {
        const char* driver;
        const char* device;
    };
    // A failed openMixer() leaves the flag false and its own setup undone, so the second case
    // really tries its own driver.
    for (const Case c : {Case{"no-such-driver", nullptr}, Case{"alsa", "/nowhere/at/all"}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.device) setenv("AUDIODEV", c.device, 1);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(openMixer()) << c.driver;
        // Compares the whole captured output, so a stray ALSA message would fail the test too.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no sound device: playing silent\n")
            << c.driver;
        unsetenv("AUDIODEV");
    }
    EXPECT_FALSE(mixerOpen());
    // The flag is false, so this is the silent implementation.
    auto a = makeAudio();
    a->playMusic("fx/tone.wav", true);
    EXPECT_TRUE(a->isMusicPlaying());  // the state a caller asks for is kept
    a->pauseMusic();
    EXPECT_FALSE(a->isMusicPlaying());
    a->resumeMusic();
    EXPECT_TRUE(a->isMusicPlaying());
    int id = a->playEffect("fx/tone.wav", false, 1, 0, 1);
    // Silent effects also get rising ids, so callers needn't know which implementation they hold.
    EXPECT_GT(a->playEffect("fx/tone.wav", false, 1, 0, 1), id);
}

}  // namespace
}  // namespace eng::sdl
