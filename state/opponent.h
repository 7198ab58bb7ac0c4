#pragma once
// The match parameters of an opponent, taken from the level table.

// Level, deal profile row, temperament, chance of a random profile and the deal weights of
// opponent k (1..9), as the main menu sets them when the match against k is asked for. The
// opponent's money (GUM_AI) is left alone: the menu takes it only once the match is accepted.
void setOpponentParams(int k);

// The eight deal weights (PER_Gwang .. PER_Zzok) of deal profile row `row`.
void setDealWeights(int row);
