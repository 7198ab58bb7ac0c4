#include "engine/ref.h"

namespace eng {

namespace {
// Never destroyed: objects may be released while statics are torn down at exit.
std::vector<Ref*>& pool() {
    static auto* p = new std::vector<Ref*>();
    return *p;
}
std::size_t pooled = 0;  // non-null entries of pool()
bool draining = false;
}  // namespace

Ref::Ref() : pooled_(true) {
    pool().push_back(this);
    ++pooled;
}

Ref::~Ref() {
    if (!pooled_) return;
    // Deleted outside drainPool (e.g. an object on the stack): forget its pool entry.
    auto& p = pool();
    for (std::size_t i = p.size(); i-- > 0;)
        if (p[i] == this) {
            p[i] = nullptr;
            --pooled;
            break;
        }
}

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    if (refs_ <= 0) return;  // unbalanced release: keep the object rather than corrupt the pool
    if (--refs_ == 0 && !pooled_) {
        pooled_ = true;
        pool().push_back(this);
        ++pooled;
    }
}

void drainPool() {
    if (draining) return;
    draining = true;
    auto& p = pool();
    // Index loop: deleting one object may append others, which are handled in the same call.
    for (std::size_t i = 0; i < p.size(); ++i) {
        Ref* r = p[i];
        if (!r) continue;
        p[i] = nullptr;
        --pooled;
        r->pooled_ = false;
        if (r->refs_ == 0) delete r;
    }
    p.clear();
    draining = false;
}

std::size_t pooledCount() {
    return pooled;
}

}  // namespace eng
