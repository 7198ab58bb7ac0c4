#pragma once
// Include in exactly one file of a benchmark executable: counts every heap allocation of the
// process in `allocations` (left out under the sanitizers, which bring their own allocator).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every heap allocation of the process is counted. The sanitizers bring their own allocator,
// so there the count is left out.
#if defined(__SANITIZE_ADDRESS__)
#define GOSTOP_COUNT_ALLOCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GOSTOP_COUNT_ALLOCS 0
#endif
#endif
#ifndef GOSTOP_COUNT_ALLOCS
#define GOSTOP_COUNT_ALLOCS 1
#endif

namespace {
std::atomic<unsigned long long> allocations{0};
}

#if GOSTOP_COUNT_ALLOCS
namespace {
void* counted(std::size_t n, std::size_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (n == 0) n = 1;
    void* p = nullptr;
    if (align <= alignof(std::max_align_t))
        p = std::malloc(n);
    else if (::posix_memalign(&p, align, n) != 0)
        p = nullptr;
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    return counted(n, 0);
}
void* operator new[](std::size_t n) {
    return counted(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return counted(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return counted(n, std::size_t(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif
