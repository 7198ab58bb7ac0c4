#pragma once
// Where the table draws each slot, in design coordinates with y counted from the top edge (a card
// is drawn at 640 - y). The slot records carry the place the table gave them (posX, posY); the
// rules never read it.
#include "rules/card_layout.h"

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

}  // namespace slotLayout
