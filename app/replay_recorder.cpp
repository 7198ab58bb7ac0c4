#include "app/replay_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/director.h"
#include "state/globals.h"
#include "util/user_math.h"

namespace fs = std::filesystem;

ReplayRecorder::ReplayRecorder(std::string folder, int maxFiles, uint64_t maxBytes)
    : folder_(std::move(folder)), maxFiles_(maxFiles), maxBytes_(maxBytes) {
    eng::Director::shared().setTouchObserver(
        [this](eng::TouchPhase phase, eng::Vec2 p) { touch(static_cast<int>(phase), p.x, p.y); });
}

ReplayRecorder::~ReplayRecorder() {
    eng::Director::shared().setTouchObserver(nullptr);
    if (file_) std::fclose(file_);
}

// Every touch of the player's while a round is played, at its frame: the game is the same
// for the same touches at the same frames, whatever they touched.
void ReplayRecorder::touch(int phase, float x, float y) {
    if (!file_ || !inRound_) return;
    std::string line = "{\"event\":\"touch\",\"phase\":" + std::to_string(phase) +
                       ",\"x\":" + std::to_string(std::llround(x * 100.0)) +
                       ",\"y\":" + std::to_string(std::llround(y * 100.0)) + ",\"frame\":" +
                       std::to_string(eng::Director::shared().frameCount() - shuffleFrame_);
    // A touch that ends keeps the random stream as it stood: whatever drew from it outside the
    // round since (a reward arriving, a bot deciding) is then no part of the replay.
    if (phase == static_cast<int>(eng::TouchPhase::Ended)) line += ",\"words\":" + streamWords();
    line += "}\n";
    std::fputs(line.c_str(), file_);
}

std::string ReplayRecorder::streamWords() {
    const RandomStream::Words w = UserMath::stream().words();
    std::string out = "[";
    for (std::size_t i = 0; i < w.size(); ++i) out += (i ? "," : "") + std::to_string(w[i]);
    return out + "]";
}

Transcript& ReplayRecorder::log() {
    return log_ ? *log_ : quiet_;
}

bool ReplayRecorder::open() {
    if (file_) return true;
    if (failed_) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &local);
    const std::string stem = folder_ + "/" + name + "-" + std::to_string(::getpid());
    path_ = stem + ".jsonl";
    for (int n = 2; fs::exists(path_, ec); ++n) path_ = stem + "-" + std::to_string(n) + ".jsonl";
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) {
        // The game plays on without its replays; once said is enough.
        std::fprintf(stderr, "gostop: cannot write replays to %s\n", path_.c_str());
        failed_ = true;
        return false;
    }
    std::fprintf(file_, "{\"event\":\"session\",\"format\":%d,\"started\":%lld}\n", kReplayFormat,
                 static_cast<long long>(now));
    log_ = std::make_unique<Transcript>(nullptr, file_);
    prune();
    return true;
}

void ReplayRecorder::onShuffle(gameRun& g) {
    if (!open()) return;
    const std::string line = "{\"event\":\"stream\",\"words\":" + streamWords() +
                             ",\"speed\":" + std::to_string(gSpeed) + "}\n";
    std::fputs(line.c_str(), file_);
    shuffleFrame_ = eng::Director::shared().frameCount();
    log().onShuffle(g);
}

// Frames are counted from the moment play begins: the deal before it runs a little longer on a
// match's first round than on the next ones.
void ReplayRecorder::onSetup(gameRun& g) {
    shuffleFrame_ = eng::Director::shared().frameCount();
    inRound_ = true;
    log().onSetup(g);
}

// When the player acted, in frames since the round began: the table's timers run off frames,
// so a replay acting at the same frames plays the same round.
void ReplayRecorder::tap(const std::string& what) {
    if (!file_) return;
    std::fprintf(
        file_, "{\"event\":\"tap\",%s,\"frame\":%llu}\n", what.c_str(),
        static_cast<unsigned long long>(eng::Director::shared().frameCount() - shuffleFrame_));
}

void ReplayRecorder::onPlayStart(gameRun& g, int side, int card) {
    if (side == 0) tap("\"play\":" + std::to_string(card));
    log().onPlayStart(g, side, card);
}

void ReplayRecorder::onDecision(gameRun& g, int side, const char* what, int value) {
    log().onDecision(g, side, what, value);
    if (side == 0) tap(std::string("\"decision\":\"") + what + "\"");
}

void ReplayRecorder::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    log().onRoundEnd(g, r);
    inRound_ = false;
    if (!file_) return;
    std::fflush(file_);
    prune();
}

std::vector<std::string> replayFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".jsonl")
            out.push_back(it->path().string());
    std::sort(out.rbegin(), out.rend());
    return out;
}

// The newest files are kept, this session's always; the oldest go first.
void ReplayRecorder::prune() {
    const std::vector<std::string> files = replayFiles(folder_);
    uint64_t bytes = 0;
    int kept = 0;
    bool full = false;
    for (const std::string& f : files) {
        std::error_code ec;
        uint64_t size = fs::file_size(f, ec);
        if (ec) size = 0;
        full = full || kept >= maxFiles_ || bytes + size > maxBytes_;
        if (f == path_ || !full) {
            ++kept;
            bytes += size;
            continue;
        }
        fs::remove(f, ec);
    }
}
