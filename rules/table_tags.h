#pragma once
// Tags of a card's widgets on the table: base + the card's deck index (0..49). Card widgets are
// found by tag when a movement ends, and a new round sweeps the place-holders by their range.
namespace tableTag {

inline constexpr int Back = 1000;        // face down
inline constexpr int Shadow = 1100;      // drop shadow
inline constexpr int Face = 1200;        // face up on the floor
inline constexpr int Pile = 1300;        // in a capture pile
inline constexpr int Mini = 1400;        // small back in the opponent's hand
inline constexpr int HandButton = 1500;  // touchable card in the user's hand
inline constexpr int Token = 1600;       // bomb place-holder (and the user's one's shadow)
inline constexpr int kSpan = 50;         // one tag per deck index above each base

// Marks of the table found by tag. The hand arrows: base + the hand slot (0..kHandSlots - 1).
inline constexpr int HandMatchArrow = 60;     // the hand card's month is on the floor
inline constexpr int HandGoodunjaArrow = 80;  // all four cards of its month are in view
inline constexpr int kHandSlots = 10;
inline constexpr int PileBadgeMine = 12;  // over the card a side just took ("dispbadk.png")
inline constexpr int PileBadgeAi = 13;
inline constexpr int CarryOverSign = 23;    // shown while a carry-over multiplies the round
inline constexpr int CarryOverFigure = 24;  // ... and its figure
inline constexpr int MissionStamp = 22;     // the mission's outcome, a child of the scene
inline constexpr int PeekCount = 10;        // the count label on each peek-item button

}  // namespace tableTag
