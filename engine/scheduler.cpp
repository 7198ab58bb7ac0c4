#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/timing.h"

namespace eng {

namespace {

template <class List>
void dropDead(List& list) {
    std::erase_if(list, [](const auto& e) { return e.dead; });
}
}  // namespace

void Scheduler::scheduleUpdate(Node* n) {
    if (!n) return;
    auto live = [n](const Entry& e) { return !e.dead && e.node == n && e.key.empty(); };
    if (std::any_of(entries_.begin(), entries_.end(), live) ||
        std::any_of(added_.begin(), added_.end(), live))
        return;
    Entry e;
    e.node = n;
    (stepping_ ? added_ : entries_).push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* n) {
    unschedule(n, std::string());
}

void Scheduler::schedule(Node* n, const std::string& key, std::function<void(float)> fn,
                         float interval, int repeat, float delay) {
    if (!n || !fn) return;
    std::string k = key.empty() ? std::string("_") : key;  // empty is the update's key
    unschedule(n, k);
    Entry e;
    e.node = n;
    e.key = std::move(k);
    e.fn = std::move(fn);
    e.interval = std::max(0.0f, interval);
    e.repeat = repeat < 0 ? -1 : repeat;
    e.delay = std::max(0.0f, delay);
    (stepping_ ? added_ : entries_).push_back(std::move(e));
}

void Scheduler::unschedule(Node* n, const std::string& key) {
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.node == n && e.key == key) e.dead = any = true;
    if (!stepping_ && any) {
        dropDead(entries_);
        dropDead(added_);
    }
}

bool Scheduler::isScheduled(const Node* n, const std::string& key) const {
    for (auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e.dead && e.node == n && e.key == key) return true;
    return false;
}

void Scheduler::unscheduleAll(Node* n) {
    // Every node leaving calls this: most have nothing scheduled, and then nothing is compacted.
    bool any = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.node == n && !e.dead) e.dead = any = true;
    if (!stepping_ && any) {
        dropDead(entries_);
        dropDead(added_);
    }
}

// A timed call fires first after its delay (or, without a delay, after one interval), then
// every interval; time past a firing is carried into the next one.
void Scheduler::step(double dt) {
    if (stepping_) return;
    stepping_ = true;
    // entries_ does not change size while stepping: additions wait in added_.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) continue;
        if (entries_[i].key.empty()) {
            entries_[i].node->update(static_cast<float>(dt));
            continue;
        }
        Entry& e = entries_[i];
        e.elapsed += dt;
        double due = e.first && e.delay > 0 ? e.delay : e.interval;
        if (!detail::reached(e.elapsed, due)) continue;
        float arg = static_cast<float>(e.elapsed);
        e.elapsed = due > 0 ? std::max(0.0, e.elapsed - due) : 0;
        e.first = false;
        bool last = e.repeat == 0;
        if (e.repeat > 0) --e.repeat;
        if (last) e.dead = true;  // before the call, so it may schedule the same key again
        // The call may add or remove entries; e stays valid because entries_ keeps its size.
        e.fn(arg);
    }
    stepping_ = false;
    dropDead(entries_);
    for (auto& e : added_)
        if (!e.dead) entries_.push_back(std::move(e));
    added_.clear();
}

void Scheduler::clear() {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) e.dead = true;
    if (!stepping_) {
        entries_.clear();
        added_.clear();
    }
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += !e.dead;
    for (const auto& e : added_) n += !e.dead;
    return n;
}

}  // namespace eng
