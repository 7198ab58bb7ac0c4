#pragma once
// The bot that plays the user's side: it looks at the running scene as a player would and taps
// the real widgets through the real touch dispatcher. "ai" chooses with the computer opponent's
// own rules (at a level of its own); "random" chooses uniformly among what a player could touch.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/widgets.h"
#include "rules/records.h"

class gameRun;
namespace eng {
class Node;
class Scene;
}  // namespace eng

// A replay's part for the bot: the player's recorded plays and choices, each at the frame of
// the round it was made in (-1: as soon as it can be), taken in order.
struct BotScript {
    struct Step {
        std::string what;  // "play" for a card, else the decision
        int value = 0;     // the card number (52 a bomb place-holder) or the decision's value
        int64_t frame = -1;
    };
    std::vector<Step> cards, choices;
    int64_t shuffleFrame = -1;   // the frame the round began at, in this run
    bool leaveResultUp = false;  // stop at the result dialog for the player to see
    std::size_t nextCard = 0;
    // The next unused recorded choice of this decision (null when none is left).
    Step* next(const std::string& what);
    bool due(const Step& s) const;
    std::vector<bool> used;
};

struct BotChoice {
    bool acted = false;
    std::string what;  // what was tapped, for the transcript ("" when nothing)
};

class Bot {
  public:
    enum class Kind { Ai, Random };
    Bot(Kind kind, int level, uint32_t seed) : kind_(kind), level_(level), rng_(seed) {}

    // From now on the bot plays what the script says (null: its own choices again).
    void follow(BotScript* script) { script_ = script; }

    // Whether the bot should leave the match at the next settlement instead of playing on.
    void setWantsMoreRounds(bool more) { moreRounds_ = more; }
    // The round being played (the random bot draws once per decision, whatever the frames).
    void setRound(int round) { round_ = round; }

    // One look at the match table; taps at most one widget.
    BotChoice actInMatch(gameRun& g);

    // Taps n at its centre if a touch there would reach it; false otherwise.
    static bool tapIfTouchable(eng::Node* n);
    static bool touchable(eng::Node* n);

  private:
    BotChoice answerDialog(gameRun& g);
    eng::Button* scriptedButton(gameRun& g, const std::vector<eng::Button*>& bs, std::string& what);
    BotChoice playScriptedCard(gameRun& g);
    BotChoice playCard(gameRun& g);
    // The features around the cards: the peek items, the in-match shop, the opponent-hand view,
    // and the win dialog's carry-over and free-item offer.
    BotChoice closeOpponentView(gameRun& g);
    BotChoice useItems(gameRun& g);
    eng::Button* pickWinButton(gameRun& g, const std::vector<eng::Button*>& bs, std::string& what);
    eng::Button* pickItemButton(gameRun& g, const std::vector<eng::Button*>& bs, std::string& what);
    int randomIndex(int n);
    // The random bot's answer to the open dialog: drawn once per dialog (and again after each
    // tap that leaves it open), among its visible buttons; tried until the tap lands.
    eng::Button* randomAnswer(gameRun& g, std::vector<eng::Button*>& options);

    BotScript* script_ = nullptr;
    Kind kind_;
    int level_;
    std::mt19937 rng_;
    bool moreRounds_ = true;
    int round_ = 0;
    // The random bot's pending decisions: a play (for round, play count and deck position)
    // and a dialog answer (for a dialog serial), each drawn once.
    int playKey_[3] = {-1, -1, -1};
    int playPick_ = -1;
    int dialogKey_ = -1;
    int dialogPick_ = -1;  // the chosen button's tag
    bool dialogTapped_ = false;
    int dialogLook_ = 0;
    int itemsTurn_ = -1;   // the user's play count when the items were last weighed
    int itemsWanted_ = 0;  // what this turn still means to use (bits below)
    const eng::Node* offerTried_ = nullptr;  // the win dialog whose free offer was tried
    bool watchTried_ = false;                // the open free offer's video was asked for
    // Kept between looks so that a look allocates nothing once warm.
    std::vector<std::pair<eng::Node*, int>> choices_;
    RecordList<objAI> cands_;
};
