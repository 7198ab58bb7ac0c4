#pragma once
// The bot that plays the user's side: it looks at the running scene as a player would and taps
// the real widgets through the real touch dispatcher. "ai" chooses with the computer opponent's
// own rules (at a level of its own); "random" chooses uniformly among what a player could touch.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "rules/records.h"

class gameRun;
namespace eng {
class Node;
class Scene;
}  // namespace eng

struct BotChoice {
    bool acted = false;
    std::string what;  // what was tapped, for the transcript ("" when nothing)
};

class Bot {
  public:
    enum class Kind { Ai, Random };
    Bot(Kind kind, int level, uint32_t seed) : kind_(kind), level_(level), rng_(seed) {}

    // Whether the bot should leave the match at the next settlement instead of playing on.
    void setWantsMoreRounds(bool more) { moreRounds_ = more; }

    // One look at the match table; taps at most one widget.
    BotChoice actInMatch(gameRun& g);

    // Taps n at its centre if a touch there would reach it; false otherwise.
    static bool tapIfTouchable(eng::Node* n);
    static bool touchable(eng::Node* n);

  private:
    BotChoice answerDialog(gameRun& g);
    BotChoice playCard(gameRun& g);
    int randomIndex(int n);

    Kind kind_;
    int level_;
    std::mt19937 rng_;
    bool moreRounds_ = true;
    int dialogLook_ = 0;
    // Kept between looks so that a look allocates nothing once warm.
    std::vector<std::pair<eng::Node*, int>> choices_;
    eng::RefList<objAI> cands_;
};
