#include "dialogs/settlement_save.h"

#include "engine/store.h"
#include "rules/caller_game.h"
#include "state/globals.h"
#include "state/records.h"
#include "ui/util_image.h"

settlement::Purse purseNow() {
    settlement::Purse p;
    p.mine = GUM_MY;
    p.opponent = GUM_AI;
    p.stake = JUM_GUMEK;
    p.millgi = MILLGI;
    p.level = PC_LEVEL;
    const int* count = charPasanSlot(PC_LEVEL);
    p.bankruptcies = count ? *count : 0;
    p.opponentStart = UtilImage::getCharStartGum(PC_LEVEL);
    return p;
}

void applySettlement(const settlement::Outcome& o, CallerGame* caller) {
    const settlement::Purse& a = o.after;
    GUM_MY = a.mine;
    GUM_AI = a.opponent;
    MILLGI = a.millgi;
    JUM_GUMEK = a.stake;
    if (int* count = charPasanSlot(a.level)) *count = a.bankruptcies;
    if (o.savesMoney || o.savesMine || o.savesBankruptcy) {
        eng::Store::Batch batch;  // all of it reaches the save together, or none of it does
        if (o.savesMoney || o.savesBankruptcy) {
            UtilImage::setCharGumek(a.level, a.opponent);
            UtilImage::saveCHARGUM();
        }
        if (o.savesMoney || o.savesMine) UtilImage::saveMYGUM();
        if (o.savesBankruptcy) {
            UtilImage::savePASAN();
            UtilImage::saveJUM_GUM();
        }
        // The player's records of the round land with its money, or neither does.
        if (o.kind == settlement::Kind::Round) records::settle(a.mine);
        if (caller) caller->callSettled(o);
    } else {
        // A carry-over, a forfeit not drawn: no money reaches the save.
        if (o.kind == settlement::Kind::CarryOver) records::settleCarryOver(a.mine);
        if (caller) caller->callSettled(o);
    }
    if (!caller) return;
    // Money that moved outside a round's own transfer is reported on its own.
    if (o.kind == settlement::Kind::FirstPpuk) caller->callMoneyMoved("first_ppuk");
    if (o.opponentBankrupt) caller->callMoneyMoved("opponent_refill");
}
