// A save folder of its own for a demo run, so a bot never plays on the player's save.
#pragma once

#include <string>

class TemporarySave {
  public:
    // Makes a fresh folder under the system's temporary directory; dir() is empty on failure.
    TemporarySave();
    // Removes the folder and everything in it (close the store first).
    ~TemporarySave();
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;

    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};
