/*
 * Keeps one process-wide fixed deal with its leader and arrangement switch, and builds such deals
 * from parts of a table. An empty gDeal means no deal is set, and the getters for the leader and
 * the arrangements depend on that. composeDeal only returns the order; it takes effect once passed
 * to setFixedDeal.
 */
#include "match/deal_fixture.h"

#include <stdexcept>
#include <string>

namespace {
std::vector<int> gDeal;
bool gArrangements = false;
int gLeader = -1;

void checkCard(int c, std::vector<bool>& seen) {
    if (c < 1 || c > 50) throw std::invalid_argument("card out of range: " + std::to_string(c));
    if (seen[c]) throw std::invalid_argument("card used twice: " + std::to_string(c));
    seen[c] = true;
}
}  // namespace

void setFixedDeal(const std::vector<int>& cards50) {
    if (cards50.size() != 50) throw std::invalid_argument("a deal holds 50 cards");
    // 51 entries let the card number index directly, leaving 0 unused. Fifty cards in range
    // without a repeat must be all of 1 to 50.
    std::vector<bool> seen(51, false);
    for (int c : cards50) checkCard(c, seen);
    // Stored only after every check, so a refused deal leaves the previous one in force.
    gDeal = cards50;
}

void clearFixedDeal() {
    gDeal.clear();
    gArrangements = false;
    gLeader = -1;
}

bool hasFixedDeal() {
    return !gDeal.empty();
}

const std::vector<int>& fixedDeal() {
    return gDeal;
}

void setFixedDealArrangements(bool on) {
    gArrangements = on;
}

bool levelArrangementsEnabled() {
    return !hasFixedDeal() || gArrangements;
}

void setFixedLeader(int side) {
    gLeader = side == 0 || side == 1 ? side : -1;
}

int fixedLeader() {
    return hasFixedDeal() ? gLeader : -1;
}

std::vector<int> composeDeal(const std::vector<int>& floor, const std::vector<int>& myHand,
                             const std::vector<int>& othHand, const std::vector<int>& deckTop,
                             int leader) {
    if (floor.size() > 8 || myHand.size() > 10 || othHand.size() > 10 || deckTop.size() > 22)
        throw std::invalid_argument("too many cards for a part of the table");
    std::vector<bool> seen(51, false);
    for (const auto* part : {&floor, &myHand, &othHand, &deckTop})
        for (int c : *part) checkCard(c, seen);

    std::vector<int> deal(50, 0);
    const std::vector<int>& first = leader == 1 ? myHand : othHand;  // dealt first
    const std::vector<int>& second = leader == 1 ? othHand : myHand;
    auto put = [&deal](const std::vector<int>& part, int from, int at, int n) {
        // A short part leaves zeros behind: six floor cards fill 0-3, 14 and 15, while 16 and 17
        // stay open.
        for (int k = 0; k < n; ++k)
            if (from + k < static_cast<int>(part.size())) deal[at + k] = part[from + k];
    };
    put(floor, 0, 0, 4);
    put(first, 0, 4, 5);
    put(second, 0, 9, 5);
    put(floor, 4, 14, 4);
    put(first, 5, 18, 5);
    put(second, 5, 23, 5);
    put(deckTop, 0, 28, 22);

    int next = 1;
    // Zero marks an open place. There are as many unused cards as open places, so next cannot run
    // past 50.
    for (int& c : deal) {
        if (c) continue;
        while (seen[next]) ++next;
        c = next;
        seen[next] = true;
    }
    return deal;
}
