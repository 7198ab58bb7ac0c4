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

}  // namespace tableTag
