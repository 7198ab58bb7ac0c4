#include "engine/ref.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GOSTOP_RECYCLE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GOSTOP_RECYCLE_ASAN 1
#endif
#endif
#ifdef GOSTOP_RECYCLE_ASAN
#include <sanitizer/asan_interface.h>
#define GOSTOP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GOSTOP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GOSTOP_POISON(p, n) ((void)(p), (void)(n))
#define GOSTOP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

// --- Recycled memory ---------------------------------------------------------------------------

namespace detail {
namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes; larger ones use the heap as is

struct FreeBlock {
    FreeBlock* next;
};
// Plain static storage: blocks given back while statics are torn down at exit still find it.
FreeBlock* freeLists[kClasses] = {};
RecycleStats stats;

std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}
}  // namespace

void* recycledAlloc(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    ++stats.inUse;
    if (FreeBlock* b = freeLists[c]) {
        GOSTOP_UNPOISON(b, (c + 1) * kGrain);
        freeLists[c] = b->next;
        --stats.cached;
        ++stats.reused;
        return b;
    }
    ++stats.fromHeap;
    return ::operator new((c + 1) * kGrain);
}

void recycledFree(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    const std::size_t c = classOf(bytes);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    --stats.inUse;
    ++stats.cached;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = freeLists[c];
    freeLists[c] = b;
    // A freed object touched again is still reported under ASan; the link stays readable.
    GOSTOP_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock),
                  (c + 1) * kGrain - sizeof(FreeBlock));
}

RecycleStats recycleStats() {
    return stats;
}
}  // namespace detail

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
