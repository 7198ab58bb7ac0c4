#pragma once
// A list that owns its records: a record's address stays fixed for as long as it is in the list,
// and the list deletes what it drops. Slot arrays, the round's cards and the opponent's
// candidates live in these; code holds a record by pointer only while its list keeps it.
#include <cstddef>
#include <vector>

template <class T>
class RecordList {
  public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() {
        clear();
        for (T* p : spare_) delete p;
    }

    // Appends a new record (a fresh value) and returns it.
    T* add() {
        if (!spare_.empty()) {
            T* p = spare_.back();
            spare_.pop_back();
            *p = T();
            v_.push_back(p);
        } else {
            v_.push_back(new T());
        }
        return v_.back();
    }
    // Takes ownership of p.
    void push_back(T* p) { v_.push_back(p); }
    void insert(std::size_t i, T* p) { v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(i), p); }
    void erase(std::size_t i) {
        T* p = v_[i];
        v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(i));
        delete p;
    }
    // Moves the record at from to index to, shifting those between (no allocation).
    void move(std::size_t from, std::size_t to) {
        T* p = v_[from];
        if (from < to)
            for (std::size_t i = from; i < to; ++i) v_[i] = v_[i + 1];
        else
            for (std::size_t i = from; i > to; --i) v_[i] = v_[i - 1];
        v_[to] = p;
    }
    void clear() {
        for (T* p : v_) delete p;
        v_.clear();  // keeps the buffer for the next fill
    }
    // Drops the records from index n on, keeping them for the next add(): a list refilled
    // every turn allocates nothing once it has been as long as it gets.
    void shrink(std::size_t n) {
        while (v_.size() > n) {
            spare_.push_back(v_.back());
            v_.pop_back();
        }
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
    std::vector<T*> spare_;  // dropped by shrink(), reused by add()
};
