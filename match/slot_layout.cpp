/*
 * Holds the process-wide table of slot places as a linear-probed hash. A lookup walks from a key's
 * home to the key or the first empty cell, so removal must leave no gap inside a run.
 */
#include "match/slot_layout.h"

namespace slotLayout {

Places& places() {
    static Places table;
    return table;
}

Places::Entry& Places::cell(const RoundSlot* s) {
    std::size_t i = find(s);
    if (!cells_[i].key) {
        if (2 * (size_ + 1) > cells_.size()) {
            grow();
            // Growing re-homes the entries, so the earlier index is stale.
            i = find(s);
        }
        cells_[i].key = s;
        ++size_;
    }
    return cells_[i];
}

void Places::forget(const RoundSlot* s) {
    const std::size_t mask = cells_.size() - 1;
    std::size_t hole = find(s);
    if (!cells_[hole].key) return;
    cells_[hole] = Entry();
    --size_;
    // Pull back the later entries of the run that the hole would otherwise cut off from home.
    for (std::size_t j = (hole + 1) & mask; cells_[j].key; j = (j + 1) & mask) {
        const std::size_t h = home(cells_[j].key);
        // With hole 5 and j 7, home 6 stays; home 4 moves into 5.
        const bool reachable = hole <= j ? (h > hole && h <= j) : (h > hole || h <= j);
        if (reachable) continue;
        cells_[hole] = cells_[j];
        cells_[j] = Entry();
        hole = j;
    }
}

void Places::grow() {
    std::vector<Entry> old(cells_.size() * 2);
    old.swap(cells_);
    for (const Entry& e : old)
        if (e.key) cells_[find(e.key)] = e;
}

}  // namespace slotLayout
