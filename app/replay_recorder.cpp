#include "app/replay_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "util/user_math.h"

namespace fs = std::filesystem;

ReplayRecorder::ReplayRecorder(std::string folder, int maxFiles, uint64_t maxBytes)
    : folder_(std::move(folder)), maxFiles_(maxFiles), maxBytes_(maxBytes) {}

ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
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
    const RandomStream::Words w = UserMath::stream().words();
    std::string line = "{\"event\":\"stream\",\"words\":[";
    for (std::size_t i = 0; i < w.size(); ++i) line += (i ? "," : "") + std::to_string(w[i]);
    line += "]}\n";
    std::fputs(line.c_str(), file_);
    log().onShuffle(g);
}

void ReplayRecorder::onRoundEnd(gameRun& g, const RoundEndRecord& r) {
    log().onRoundEnd(g, r);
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
