#pragma once
// Per-frame updates and timed calls of nodes, stepped in phase 2 of a frame.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
  public:
    void scheduleUpdate(Node* n);
    void unscheduleUpdate(Node* n);
    void schedule(Node* n, const std::string& key, std::function<void(float)> fn, float interval,
                  int repeat, float delay);
    void unschedule(Node* n, const std::string& key);
    bool isScheduled(const Node* n, const std::string& key) const;
    void unscheduleAll(Node* n);
    void step(double dt);
    void clear();
    std::size_t size() const;

  private:
    struct Entry {
        Node* node;
        std::string key;  // empty: the node's update()
        std::function<void(float)> fn;
        float interval = 0;
        int repeat = -1;
        double delay = 0, elapsed = 0;
        bool first = true, dead = false;
    };
    std::vector<Entry> entries_, added_;
    bool stepping_ = false;
};

}  // namespace eng
