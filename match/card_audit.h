#pragma once
// Card accounting of a running match, for the tests and the monkey's after-frame checks.
#include <string>

class gameRun;

// Counts how often each deck index appears in the deck, the hands, the floor and the piles.
// Returns an empty string when every card is in exactly one place and each card record holds the
// card the table's round's deck names for its index, else what is wrong.
std::string misplacedCards(const gameRun& g);
