/*
 * Plays key-framed movements of layered pictures on a node. Text is parsed into movements, layers
 * and keys, cached by base name, and handed out as plain pointers that stay good until the cache
 * is cleared and its retired data released. Playing a movement only sets up state; the per-frame
 * advance then moves the clock and fires the call-backs, and drawing samples the keys at that
 * clock. Call-backs may start or stop movements, so a generation counter tells the advance in
 * progress to give up.
 */
#include "engine/armature.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/pictures.h"
#include "engine/timing.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// A loop shorter than a frame completes once a frame, as a zero-length one does: counting its
// periods would cost one event per period (or, below the reach tolerance, never end).
constexpr double kShortestLoop = 1.0 / 60;
// After a long stall a loop reports a few of the periods it missed, not every one.
constexpr int kMaxLoopsPerFrame = 8;

// Accepts a token only if the whole of it is one finite number: "1.5x", "inf" and "nan" fail.
// from_chars takes no leading plus, so it is skipped first.
bool toNumber(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

ArmatureKey keyAt(const std::vector<ArmatureKey>& keys, double t) {
    if (keys.empty()) return {};
    if (!(t > keys.front().time)) return keys.front();  // NaN included
    if (t >= keys.back().time) return keys.back();
    // The two returns above leave t strictly inside the key range, so hi is neither begin nor end
    // and hi - 1 is valid. Keys at 0 and 0.5 with t = 0.125 give f = 0.25, so x going from 10 to
    // 30 reads 15.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const ArmatureKey& k) { return v < k.time; });
    const ArmatureKey& b = *hi;
    const ArmatureKey& a = *(hi - 1);
    double span = b.time - a.time;
    float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    ArmatureKey k;
    k.time = t;
    k.x = mix(a.x, b.x);
    k.y = mix(a.y, b.y);
    k.scale = mix(a.scale, b.scale);
    // Angles are mixed as plain numbers, not by the shortest way round: halfway from 350 to 10 is
    // 180.
    k.rotation = mix(a.rotation, b.rotation);
    k.opacity = mix(a.opacity, b.opacity);
    return k;
}

}  // namespace

// With duplicate names the first one in the text wins.
const ArmatureMovement* ArmatureData::find(const std::string& movement) const {
    for (const auto& m : movements)
        if (m.name == movement) return &m;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

ArmatureCache& ArmatureCache::shared() {
    static ArmatureCache cache;
    return cache;
}

bool ArmatureCache::parse(const std::string& text, ArmatureData& out) {
    std::istringstream in(text);
    std::string line;
    ArmatureMovement* move = nullptr;
    ArmatureLayer* layer = nullptr;
    while (std::getline(in, line)) {
        std::vector<std::string> t = tokens(line);
        if (t.empty()) continue;
        const std::string& kind = t[0];
        if (kind == "armature" && t.size() == 2) {
            out.name = t[1];
        } else if (kind == "movement") {
            double dur = 0;
            // A broken movement line also drops the layers under it, so they cannot end up in
            // the movement before.
            move = nullptr;
            layer = nullptr;
            if (t.size() != 4 || !toNumber(t[2], dur) || dur < 0 ||
                (t[3] != "once" && t[3] != "loop"))
                continue;
            ArmatureMovement m;
            m.name = t[1];
            m.duration = dur;
            m.loop = t[3] == "loop";
            out.movements.push_back(std::move(m));
            // This points into the vector, which may move its elements on push_back, so it is
            // taken afresh after each one; layer was cleared above for the same reason.
            move = &out.movements.back();
        } else if (kind == "layer") {
            // Cleared before the check, so keys under a broken layer line are dropped instead of
            // joining the layer before.
            layer = nullptr;
            if (!move || t.size() != 2) continue;
            move->layers.push_back(ArmatureLayer{Picture{t[1], false}, {}});
            layer = &move->layers.back();
        } else if (kind == "key") {
            if (!layer || t.size() != 7) continue;
            double v[6];
            bool ok = true;
            for (int i = 0; i < 6 && ok; ++i) ok = toNumber(t[i + 1], v[i]);
            if (!ok || v[0] < 0) continue;
            ArmatureKey k;
            k.time = v[0];
            k.x = static_cast<float>(v[1]);
            k.y = static_cast<float>(v[2]);
            k.scale = static_cast<float>(v[3]);
            k.rotation = static_cast<float>(v[4]);
            k.opacity = static_cast<float>(std::clamp(v[5], 0.0, 255.0));
            layer->keys.push_back(k);
        }
    }
    // keyAt needs keys in time order. The stable sort keeps keys of equal time in text order, so
    // such a pair between other keys makes a jump: values run up to the first and go on from the
    // second.
    for (auto& m : out.movements)
        for (auto& l : m.layers)
            std::stable_sort(
                l.keys.begin(), l.keys.end(),
                [](const ArmatureKey& a, const ArmatureKey& b) { return a.time < b.time; });
    return !out.movements.empty();
}

bool ArmatureCache::isLoaded(const std::string& name) const {
    return std::any_of(data_.begin(), data_.end(), [&](const auto& d) { return d->name == name; });
}

bool ArmatureCache::load(const std::string& name) {
    if (isLoaded(name)) return true;
    std::string text;
    if (name.empty() || !Files::shared().readAll("anim/" + name + ".arm", text)) return false;
    return loadFrom(name, text);
}

bool ArmatureCache::loadFrom(const std::string& name, const std::string& text) {
    // A name already loaded counts as success and the new text is ignored.
    if (name.empty() || isLoaded(name)) return !name.empty();
    auto d = std::make_unique<ArmatureData>();
    if (!parse(text, *d)) return false;
    d->name = name;  // looked up by the file's base name
    // Each entry is held by pointer, so addresses given out by get() survive growth of the list.
    data_.push_back(std::move(d));
    return true;
}

const ArmatureData* ArmatureCache::get(const std::string& name) {
    if (!load(name)) return nullptr;
    for (const auto& d : data_)
        if (d->name == name) return d.get();
    return nullptr;
}

// Armatures keep raw pointers into this data, so it is set aside, not freed; the next get() loads
// afresh.
void ArmatureCache::clear() {
    for (auto& d : data_) retired_.push_back(std::move(d));
    data_.clear();
}

void ArmatureCache::releaseRetired() {
    // Ends the life of all data cleared so far: no armature still pointing into it may play or
    // draw afterwards.
    retired_.clear();
}

// ---------------------------------------------------------------------------------------------

Armature::Armature(const std::string& name)
    : name_(name), data_(ArmatureCache::shared().get(name)) {}

Armature::~Armature() {
    if (registered_) Director::shared().removeArmature(this);
}

void Armature::play(const std::string& movement, double durationSeconds, int loop) {
    // Makes an advance() that is inside a call-back see that its movement was replaced.
    ++generation_;
    current_ = movement;
    move_ = data_ ? data_->find(movement) : nullptr;
    t_ = 0;
    playing_ = true;
    if (!move_) {
        // Reported on the next frame: callers attach their callback after play().
        dur_ = 0;
        loop_ = false;
        startPending_ = false;
        missingPending_ = true;
        return;
    }
    // A negative duration or loop means the movement's own setting; loop 0 plays once, above 0
    // loops.
    dur_ = durationSeconds >= 0 ? durationSeconds : move_->duration;
    loop_ = loop < 0 ? move_->loop : loop > 0;
    startPending_ = true;
    missingPending_ = false;
}

// Fires no event. The movement and its time are kept, so draw() goes on showing the pose reached.
void Armature::stopMovement() {
    ++generation_;
    playing_ = false;
    startPending_ = missingPending_ = false;
}

void Armature::advance(double dt) {
    if (!isRunning() || !playing_) return;
    // The tree may drop us inside the callback; deletion waits for the frame's end anyway,
    // this only keeps the count honest while we finish.
    Ptr<Armature> hold(this);
    const unsigned gen = generation_;
    // Returns whether advance() may go on: false once the call-back has called play() or
    // stopMovement(), or the node has stopped running. The name is copied because play()
    // overwrites current_.
    auto fire = [&](MovementEvent ev) {
        MovementCallback cb = cb_;  // the callback may replace itself
        std::string name = current_;
        if (cb) cb(this, ev, name);
        return generation_ == gen && isRunning();
    };
    if (missingPending_) {
        missingPending_ = false;
        playing_ = false;
        fire(MovementEvent::Complete);
        return;
    }
    if (startPending_) {
        startPending_ = false;
        if (!fire(MovementEvent::Start) || !playing_) return;
    }
    t_ += dt;
    if (!loop_) {
        if (detail::reached(t_, dur_)) {
            t_ = dur_;
            // Cleared before the call-back, so a play() made there stays in force.
            playing_ = false;
            fire(MovementEvent::Complete);
        }
        return;
    }
    if (dur_ < kShortestLoop) {
        // fmod by zero would give NaN, hence the test.
        t_ = dur_ > 0 ? std::fmod(t_, dur_) : 0;
        fire(MovementEvent::LoopComplete);
        return;
    }
    // With a duration of 0.5, t_ = 1.25 fires twice and leaves 0.25. At 5.25 eight events leave
    // 1.25, and fmod drops the rest silently, again to 0.25.
    for (int n = 0; detail::reached(t_, dur_); ++n) {
        if (n == kMaxLoopsPerFrame) {
            t_ = std::fmod(t_, dur_);
            return;
        }
        // reached() has a tolerance, so t_ may be a hair under dur_; the max keeps it from going
        // negative.
        t_ = std::max(0.0, t_ - dur_);
        if (!fire(MovementEvent::LoopComplete)) return;
    }
}

void Armature::onEnter() {
    Node::onEnter();
    Director::shared().addArmature(this);  // ignores a second registration
    registered_ = true;
}

void Armature::onExit() {
    if (registered_) {
        Director::shared().removeArmature(this);
        // Keeps the destructor from removing it a second time.
        registered_ = false;
    }
    Node::onExit();
}

void Armature::draw(Canvas& canvas, const Affine& world, float opacity) const {
    if (!move_) return;
    // A duration given to play() stretches the movement's own key times.
    double keyTime = move_->duration;
    // A 2 s movement played over 0.5 s shows its 0.5 s pose at t_ = 0.125. With a zero duration
    // the end pose stays.
    if (dur_ > 0) {
        double k = t_ / dur_ * move_->duration;
        if (std::isfinite(k)) keyTime = std::clamp(k, 0.0, move_->duration);
    }
    Pictures& pictures = Pictures::shared();
    for (const auto& layer : move_->layers) {
        if (layer.keys.empty() || layer.picture.empty()) continue;
        ArmatureKey k = keyAt(layer.keys, keyTime);
        float op = opacity * k.opacity / 255.0f;
        if (op <= 0) continue;
        Size sz = pictures.size(layer.picture.name, false);
        // Scale, clockwise rotation (y up), centred on (x, y).
        float r = k.rotation * kPi / 180.0f;
        float cs = std::cos(r) * k.scale, sn = std::sin(r) * k.scale;
        Affine local;
        local.a = cs;
        local.b = -sn;
        local.c = sn;
        local.d = cs;
        // Puts the picture's middle, not its corner, on the key's point: 40 wide, unscaled and
        // unrotated at x = 100, it starts at 80.
        local.tx = k.x - (local.a * sz.width + local.c * sz.height) / 2;
        local.ty = k.y - (local.b * sz.width + local.d * sz.height) / 2;
        canvas.drawPicture(layer.picture, local.then(world), sz, op, color());
    }
}

}  // namespace eng
