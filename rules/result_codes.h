#pragma once
// The codes a dialog closes with (callSetOkBtn). The values are the game's own and never change:
// the lost round's next deal is 802, not 8002.
namespace resultCode {
enum : int {
    MissionSeen = 8000,            // the mission dialog closed
    NextRoundUserLeads = 8001,     // the user won and plays on
    NextRoundOpponentLeads = 802,  // the user lost and plays on
    LeaveMatch = 8003,             // leave after a settled round
    ChongtongCollect = 8004,       // the user collects a chongtong win
    FirstPpukClosed = 8005,        // a first-ppuk dialog closed
    UserGo = 8006,
    UserStop = 8007,
    CarryOver = 8008,        // a won round carried over (millgi)
    ChongtongPlayOn = 8009,  // the user plays on instead of collecting the chongtong
    OpponentGo = 8010,
    OpponentStop = 8011,
    OpponentBankrupt = 8013,   // after the opponent-bankruptcy dialogs
    PlayerBankrupt = 8014,     // the loss used up the user's money
    PeekCountsChanged = 8015,  // peek-item counts changed
};
}  // namespace resultCode
