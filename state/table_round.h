#pragma once
// The round the table plays, as one value. The names the table, the dialogs and the rules
// engine have always used for its parts (the round globals of state/globals.h, Static's
// whose-turn and tallies, the match scene's deck position, play counts and once-per-round flags)
// are references into this one instance, so nothing holds a second copy. Rounds played without a
// table (the simulator) are RoundStates of their own.
#include "state/round_state.h"

// The storage behind tableRound(); named here only so that references into it (the round
// globals) are bound at compile time, before any constructor could read them.
extern RoundState tableRoundStorage;

constexpr RoundState& tableRound() {
    return tableRoundStorage;
}

// A new table's round: everything afresh but the deal profile the menu chose (CHAR_LEVEL), the
// carried multiplier (MILLGI), the stake (JUM_GUMEK) and the last round's winner (WHO_WIN), which
// come from outside it.
void restartTableRound();

// The phase the table's step number stands for (a step of 3 is a play).
constexpr Phase phaseOfStep(int step) {
    return step <= 0   ? Phase::Shuffle
           : step == 1 ? Phase::DeckBuild
           : step == 2 ? Phase::Deal
           : step == 3 ? Phase::Play
                       : Phase::Over;
}

// The match scene's step number as a view of a round's phase: reads stepOf(phase), and a step
// written sets the phase it stands for.
class StepView {
  public:
    explicit StepView(Phase& phase) : phase_(phase) {}
    StepView(const StepView&) = delete;
    operator int() const { return stepOf(phase_); }
    StepView& operator=(int step) {
        phase_ = phaseOfStep(step);
        return *this;
    }
    StepView& operator=(const StepView& o) { return *this = static_cast<int>(o); }
    Phase phase() const { return phase_; }

  private:
    Phase& phase_;
};
