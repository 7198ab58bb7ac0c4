#pragma once
// Where the table draws each slot, in design coordinates with y counted from the top edge (a card
// is drawn at 640 - y): the fixed places below, and the place the table last gave each slot
// record (`places()`). The records themselves carry no place, and the rules never see one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/card_layout.h"
#include "state/round_state.h"

namespace slotLayout {

inline constexpr float kScreenH = 640;

// The ten hand places as dealt; once sorted the hand lies at 64 + 112 i.
inline constexpr float kHandX[10] = {67, 178, 290, 401, 512, 624, 736, 848, 959, 1071};
inline constexpr float kHandY = 566;
inline constexpr float kSortedHandX0 = 64, kSortedHandDx = 112;
inline float sortedHandX(int i) {
    return kSortedHandX0 + kSortedHandDx * static_cast<float>(i);
}
// The opponent's hand: two rows of five small backs.
inline float othHandX(int i) {
    return 800.0f + 21.0f * static_cast<float>(i % 5);
}
inline float othHandY(int i) {
    return i < 5 ? 26.0f : 55.0f;
}

// Floor pile j: the piles fill from the two centre columns outward, alternating rows.
struct Place {
    float x, y;
};
inline Place floorPlace(int j) {
    const int k = j / 4;  // piles of the same class before this one
    const float out = 120.0f * static_cast<float>(k);
    switch (j % 4) {
        case 0:
            return {320.0f - out, 150};
        case 1:
            return {540.0f + out, 326};
        case 2:
            return {320.0f - out, 326};
        default:
            return {540.0f + out, 150};
    }
}

// A capture pile's row: the first place and the step between places.
struct Row {
    int places;
    float x0, dx, y;
};
inline Row pileRow(CardLayout::Pile pile, int isAi) {
    const float y = isAi ? 40.0f : 455.0f;
    switch (pile) {
        case CardLayout::Gwang:
            return {5, 130, isAi ? 15.0f : 16.0f, y};
        case CardLayout::Ten:
            return {9, isAi ? 240.0f : 245.0f, isAi ? 15.0f : 16.0f, y};
        case CardLayout::Five:
            return {10, isAi ? 360.0f : 420.0f, isAi ? 15.0f : 16.0f, y};
        default:
            return {28, isAi ? 540.0f : 615.0f, 16, y};
    }
}
// A pee pile closes up as it grows: the step for n cards.
inline float peeStep(int n) {
    if (n < 10) return 16.0f;
    if (n <= 13) return 14.4f;
    if (n <= 15) return 12.8f;
    if (n <= 18) return 11.2f;
    return 9.6f;
}

// The place the table gave each slot record. A record keeps its address for as long as its list
// holds it, so the record is the key; one never placed lies at (0, 0). An open-addressed table:
// the match looks places up on every move and lays out whole pile rows at a time.
class Places {
  public:
    Place of(const RoundSlot* s) const {
        const Entry& e = cells_[find(s)];
        return e.key ? e.at : Place{0, 0};
    }
    void put(const RoundSlot* s, Place at) { cell(s).at = at; }
    void putX(const RoundSlot* s, float x) { cell(s).at.x = x; }
    // Before a record is freed, so that a record later made at its address starts unplaced.
    void forget(const RoundSlot* s);
    template <class List>
    void forgetAll(const List& slots) {
        for (const RoundSlot* s : slots) forget(s);
    }
    std::size_t size() const { return size_; }

  private:
    struct Entry {
        const RoundSlot* key = nullptr;
        Place at{0, 0};
    };
    std::size_t home(const RoundSlot* s) const {
        // Records are heap blocks: the low bits say little, a multiplicative hash spreads them.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(s) >> 4) *
                                        0x9E3779B97F4A7C15ull) &
               (cells_.size() - 1);
    }
    // The cell holding s, or the empty cell where it would go.
    std::size_t find(const RoundSlot* s) const {
        std::size_t i = home(s);
        while (cells_[i].key && cells_[i].key != s) i = (i + 1) & (cells_.size() - 1);
        return i;
    }
    Entry& cell(const RoundSlot* s);
    void grow();

    std::vector<Entry> cells_ = std::vector<Entry>(512);  // a power of two, at most half full
    std::size_t size_ = 0;
};

// The table's places (one per process, as the card views are).
Places& places();

inline Place placeOf(const RoundSlot* s) {
    return places().of(s);
}
// Where a card of the slot is drawn on screen (y from the bottom edge), d further right and down.
inline Place drawnAt(const RoundSlot* s, float d = 0) {
    const Place p = placeOf(s);
    return {p.x + d, kScreenH - (p.y + d)};
}

}  // namespace slotLayout
