#pragma once
// Named notifications carrying an object. Observers are keyed by an owner pointer; an owner
// removes itself (in its destructor at the latest). Observers added or removed while a
// notification is posted take effect for the next post; a removed observer is never called.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Ref;

class Notifications {
  public:
    static Notifications& shared();
    void add(const void* owner, const std::string& name, std::function<void(Ref*)> fn);
    void remove(const void* owner, const std::string& name);
    void removeAll(const void* owner);
    void post(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount(const std::string& name) const;
    void clear();

  private:
    struct Obs {
        const void* owner;
        std::string name;
        std::function<void(Ref*)> fn;
        bool dead = false;
    };
    std::vector<Obs> obs_;
    std::vector<Obs> added_;  // added while posting; joins obs_ when the post ends
    int posting_ = 0;
};

}  // namespace eng
