#pragma once
// Intrusive reference counting with deferred release.
//
// An object starts "floating" (count 0) and sits in the frame pool; whoever keeps it retains it
// (a parent node, a running action, a RefList, a Ptr). When the count drops back to 0 the object
// returns to the pool. The pool is drained at the end of every frame (Director::frame) and by
// eng::drainPool(): only then are objects with count 0 deleted. So an object released inside its
// own call-back stays valid until the frame ends, and nothing is ever deleted mid-frame.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    int refCount() const { return refs_; }

  private:
    friend void drainPool();
    int refs_ = 0;
    bool pooled_ = false;
};

// Deletes every pooled object whose count is 0 (objects freed by that may pool further ones;
// those are deleted in the same call).
void drainPool();
// Number of objects waiting in the pool (for tests and the allocation benchmark).
std::size_t pooledCount();

// Small objects made and freed all the time (actions, composites' child lists, queued moves)
// recycle their memory through free lists of 16-byte size classes instead of going back to
// the heap. The engine runs on one thread, so the lists take no lock.
namespace detail {
void* recycledAlloc(std::size_t bytes);
void recycledFree(void* p, std::size_t bytes) noexcept;
struct RecycleStats {
    std::size_t fromHeap = 0;  // blocks ever taken from the heap
    std::size_t reused = 0;    // requests served from a free list
    std::size_t inUse = 0;     // blocks handed out and not yet given back
    std::size_t cached = 0;    // blocks waiting in the free lists
};
RecycleStats recycleStats();
}  // namespace detail

// Base that gives a class the recycled memory (with a virtual destructor the size freed is the
// object's own).
class Recycled {
  public:
    static void* operator new(std::size_t bytes) { return detail::recycledAlloc(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept {
        detail::recycledFree(p, bytes);
    }
};

// Creates a floating object: `auto* n = make<Node>();` then hand it to a parent or a Ptr.
template <class T, class... A>
T* make(A&&... args) {
    return new T(std::forward<A>(args)...);
}

// Strong handle.
template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(const Ptr& o) {
        reset(o.p_);
        return *this;
    }
    Ptr& operator=(Ptr&& o) noexcept {
        if (this != &o) {
            if (p_) p_->release();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    Ptr& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

  private:
    T* p_ = nullptr;
};

// Array that retains its elements.
template <class T>
class RefList {
  public:
    RefList() = default;
    RefList(const RefList&) = delete;
    RefList& operator=(const RefList&) = delete;
    ~RefList() { clear(); }

    void push_back(T* p) {
        p->retain();
        v_.push_back(p);
    }
    void insert(std::size_t i, T* p) {
        p->retain();
        v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(i), p);
    }
    void erase(std::size_t i) {
        T* p = v_[i];
        v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(i));
        p->release();
    }
    // Removes the first occurrence; returns whether it was there.
    bool remove(T* p) {
        for (std::size_t i = 0; i < v_.size(); ++i)
            if (v_[i] == p) {
                erase(i);
                return true;
            }
        return false;
    }
    void clear() {
        std::vector<T*> old;
        old.swap(v_);
        for (T* p : old) p->release();
        // A release only hands the object to the frame pool, so the list is still empty here:
        // it keeps its buffer for the next fill (lists refilled every turn then never allocate).
        old.clear();
        if (v_.empty()) v_.swap(old);
    }
    void reserve(std::size_t n) { v_.reserve(n); }
    int indexOf(const T* p) const {
        for (std::size_t i = 0; i < v_.size(); ++i)
            if (v_[i] == p) return static_cast<int>(i);
        return -1;
    }
    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    T* at(std::size_t i) const { return i < v_.size() ? v_[i] : nullptr; }
    T* operator[](std::size_t i) const { return v_[i]; }
    typename std::vector<T*>::const_iterator begin() const { return v_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return v_.end(); }

  private:
    std::vector<T*> v_;
};

// Int-keyed dictionary that retains its values.
template <class T>
class RefMap {
  public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Replaces (and releases) an earlier value under the same key.
    void set(int key, T* p) {
        p->retain();
        auto [it, fresh] = m_.try_emplace(key, p);
        if (!fresh) {
            T* old = it->second;
            it->second = p;
            old->release();
        }
    }
    T* get(int key) const {
        auto it = m_.find(key);
        return it == m_.end() ? nullptr : it->second;
    }
    void erase(int key) {
        auto it = m_.find(key);
        if (it == m_.end()) return;
        T* p = it->second;
        m_.erase(it);
        p->release();
    }
    void clear() {
        std::unordered_map<int, T*> old;
        old.swap(m_);
        for (auto& kv : old) kv.second->release();
    }
    std::size_t size() const { return m_.size(); }
    bool empty() const { return m_.empty(); }
    const std::unordered_map<int, T*>& items() const { return m_; }

  private:
    std::unordered_map<int, T*> m_;
};

}  // namespace eng
