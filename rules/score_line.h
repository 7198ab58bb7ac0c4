#pragma once
// The line under a score that says where it comes from: each step of the multiplier in force
// with its factor, then how the figure is made, e.g.
//   "피박 ×2 · 흔들기 ×2 = 4배  →  (7점 + 1고) × 4배 = 32점"
// Read from the same steps the multiplier is computed from (rulebook::baesu), so the line can
// never name a factor the score does not apply.
#include <functional>
#include <string>

#include "rules/rulebook.h"

namespace rulebook {

// The words come from the text table (texts 125, 149 and 160-171).
using TextOf = std::function<std::string(int id)>;

std::string scoreLine(const Baesu& b, int points, int goCount, const TextOf& text);

}  // namespace rulebook
