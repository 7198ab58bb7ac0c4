#pragma once
// What a hand card would take, lit on the floor while the pointer rests on it (or a finger
// holds it): worked out by the landing rule the play itself runs, on the table as it stands.
// The deck's next card is face down, so only what the played card reaches is shown. Reads the
// match, never writes it.
#include "engine/ref.h"
#include "engine/widgets.h"
#include "rules/landing.h"

class gameRun;

namespace capturePreview {

// Deck indices to light for playing hand card deckIdx now: the floor cards it takes (both
// candidates of a pile of two, every card of a stacked pile with the bonus cards on it) and,
// for a bomb, the two hand cards that go down with it. Empty when it takes nothing.
landing::Few<8> takes(gameRun& g, int deckIdx);

// Off unless the window turns it on (or a test).
void setEnabled(bool on);
bool enabled();

}  // namespace capturePreview

class CapturePreview : public eng::Layer {
  public:
    static CapturePreview* attach(gameRun* g);  // null while the preview is off
    void update(float dt) override;
    // The hand card lit for (deck index), -1 when none.
    int pointedCard() const { return shownFor_; }
    const landing::Few<8>& lit() const { return lit_; }

  private:
    int cardUnderPointer() const;
    void show(int deckIdx);

    gameRun* g_ = nullptr;
    eng::Vec2 hover_{-1, -1};
    int shownFor_ = -1;
    landing::Few<8> lit_;
    eng::Ptr<eng::Panel> glows_[8];
};
