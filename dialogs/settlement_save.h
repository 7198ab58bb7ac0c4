#pragma once
// The one place a settlement's outcome reaches the globals and the save. Every money move of a
// match (a round, the first stuck pile, a bankruptcy, the forfeit for leaving) goes through
// applySettlement, in one batch: what else must be saved with the money is written from there.
#include "rules/settlement.h"

class CallerGame;

// The money, stake and carry-over in force, as a settlement reads them.
settlement::Purse purseNow();

// Writes o.after into the globals and saves what o says changed, in one store batch; caller
// (may be null) hears callSettled inside that batch.
void applySettlement(const settlement::Outcome& o, CallerGame* caller);
