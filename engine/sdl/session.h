#pragma once
// SDL with its image and font libraries for one run of the backend, the text measurer and the
// audio factory. Off-screen sessions need no display and open no sound device.
#include <string>

#include "engine/sdl/text.h"

namespace eng::sdl {

class Session {
  public:
    Session(const std::string& resourceRoot, bool offscreen);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();
    bool ok() const { return ok_; }
    Fonts& fonts() { return fonts_; }

  private:
    bool ok_ = false, ttf_ = false;
    Fonts fonts_;
    TtfMeasurer measurer_{fonts_};
};

}  // namespace eng::sdl
