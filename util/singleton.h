#pragma once
// Process-wide singletons: the accessor creates the object on first use; the object's
// constructor stores itself in mInstance and its destructor clears it.
template <class T>
class Singleton {
  public:
    static T* mInstance;
    static T* getInstance() {
        if (!mInstance) new T();  // T's constructor registers itself
        return mInstance;
    }

  protected:
    Singleton() { mInstance = static_cast<T*>(this); }
    ~Singleton() { mInstance = nullptr; }
};

template <class T>
T* Singleton<T>::mInstance = nullptr;
