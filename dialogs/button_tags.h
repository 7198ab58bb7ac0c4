#pragma once
// Tags of the dialog buttons that carry a meaning: the handlers read some of them back, and the
// bot and the headless session find the button to tap by them.
namespace buttonTag {

// Go or Stop.
inline constexpr int Stop = 100;
inline constexpr int Go = 101;
// The win dialogs: carry over, leave, play on (left to right).
inline constexpr int WinCarry = 100;
inline constexpr int WinLeave = 101;
inline constexpr int WinPlayOn = 102;
// The loss dialogs.
inline constexpr int LossLeave = 100;
inline constexpr int LossPlayOn = 101;
// Chongtong before the first play.
inline constexpr int ChongtongPlayOn = 100;
inline constexpr int ChongtongCollect = 101;
// The nine-month animal as a double pee.
inline constexpr int NineAsAnimal = 20;
inline constexpr int NineAsPee = 21;
// The win dialog's free-item offer, and the offer's own panel.
inline constexpr int WinFreeItem = 300;
inline constexpr int FreeOfferClose = 2;
inline constexpr int FreeOfferWatch = 20;
// The carry-over question.
inline constexpr int CarryConfirm = 101;
// The in-match shop: the two items and the close button; then the purchase question.
inline constexpr int ShopDeckPeek = 20;
inline constexpr int ShopHandPeek = 21;
inline constexpr int ShopClose = 22;
inline constexpr int ShopCancel = 100;
inline constexpr int ShopBuy = 101;
// The opponent's bankruptcy, and the rating question that may follow it.
inline constexpr int PasanLeave = 100;
inline constexpr int RatingNo = 100;
inline constexpr int RatingYes = 101;
// The first stuck pile's payment, when the user is paid.
inline constexpr int FirstPpukOk = 1000;
// The notice that a purchase is done.
inline constexpr int ShopDone = 20;
// The quit dialog (the menu's and the match's forms).
inline constexpr int QuitCancel = 10;
inline constexpr int QuitConfirm = 11;
// Shake: the hand card's deck index travels in the tag.
inline constexpr int ShakeNoBase = 1000;
inline constexpr int ShakeYesBase = 1001;
// One of two floor cards: base + the card's deck index.
inline constexpr int OneOfTwoBase = 2000;
inline constexpr int OneOfTwoEnd = 2050;

}  // namespace buttonTag
