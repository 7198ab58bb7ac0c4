#pragma once
// The first match's guide: a short coach mark at the moment each thing first happens (the
// first play, the first capture, seven points, a bak warning, the mission, a shake or bomb
// offer). A mark points at what it explains and closes with any touch, which still reaches
// the table underneath: it never holds up or changes a play. Each is shown once and
// remembered in the save. It only watches the match; the match does not know it is there.
#include <vector>

#include "engine/ref.h"
#include "engine/widgets.h"
#include "state/guide_marks.h"

class gameRun;

namespace guide {

// Off unless the window turns it on for a player (never headless, never for the bots).
void setEnabled(bool on);
bool enabled();
// Closes the open mark of the running match, if any (the Back key); true when one was open.
bool closeOpenMark();

}  // namespace guide

class Guide : public eng::Layer {
  public:
    static Guide* attach(gameRun* g);  // null while the guide is off
    ~Guide() override;
    void update(float dt) override;
    bool isOpen() const { return open_ >= 0; }
    int openMark() const { return open_; }  // a GuideMark, -1 when none is open
    void close();
    eng::Rect bubbleRect() const;  // on screen, while a mark is open

  private:
    // Whether mark m is due now, and the node it points at.
    bool due(GuideMark m, eng::Node*& target) const;
    void open(GuideMark m, eng::Node* target);
    void layout();
    eng::Rect ringRect() const;
    bool placeBubble(const eng::Rect& target, eng::Size bubble, bool panels, eng::Vec2& at) const;
    std::vector<eng::Rect> keepClear(const eng::Rect& target, bool panels) const;

    gameRun* g_ = nullptr;
    int open_ = -1;
    bool seen_[kGuideMarkCount] = {};
    eng::Ptr<eng::Panel> ring_, bubble_;
    eng::Ptr<eng::Label> text_, hint_;
};
