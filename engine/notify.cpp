/*
 * Calls the functions registered under a name, in the order they were added, before post returns.
 * posting_ counts the posts in progress: while it is above zero, removals only mark entries dead
 * and additions wait in added_, so a running function is neither moved nor destroyed. The
 * outermost post then sweeps out the dead and takes in the additions.
 */
#include "engine/notify.h"

namespace eng {

namespace {
template <class List>
void dropDead(List& list) {
    std::erase_if(list, [](const auto& o) { return o.dead; });
}
}  // namespace

Notifications& Notifications::shared() {
    static Notifications n;
    return n;
}

void Notifications::add(const void* owner, const std::string& name, std::function<void(Ref*)> fn) {
    if (!fn) return;
    // While posting, obs_ must not move: the observer being called lives in it.
    (posting_ ? added_ : obs_).push_back(Obs{owner, name, std::move(fn), false});
}

void Notifications::remove(const void* owner, const std::string& name) {
    for (auto* list : {&obs_, &added_})
        for (auto& o : *list)
            if (o.owner == owner && o.name == name) o.dead = true;
    // Outside a post added_ is empty, so sweeping obs_ is enough.
    if (!posting_) dropDead(obs_);
}

void Notifications::removeAll(const void* owner) {
    for (auto* list : {&obs_, &added_})
        for (auto& o : *list)
            if (o.owner == owner) o.dead = true;
    if (!posting_) dropDead(obs_);
}

void Notifications::post(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added by a call-back wait in added_, so obs_ keeps its size and addresses.
    for (std::size_t i = 0; i < obs_.size(); ++i)
        if (!obs_[i].dead && obs_[i].name == name) obs_[i].fn(object);
    // A nested post stops here, because an outer one is still walking obs_.
    if (--posting_ > 0) return;
    dropDead(obs_);
    for (auto& o : added_)
        if (!o.dead) obs_.push_back(std::move(o));
    added_.clear();
}

std::size_t Notifications::observerCount(const std::string& name) const {
    std::size_t n = 0;
    for (auto* list : {&obs_, &added_})
        for (const auto& o : *list) n += !o.dead && o.name == name;
    return n;
}

void Notifications::clear() {
    for (auto& o : obs_) o.dead = true;
    added_.clear();
    if (!posting_) obs_.clear();
}

}  // namespace eng
