// The options panel's records page: the player's figures per opponent and overall, a plot of
// the money over the last rounds, and the reset that asks first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "scenes/conf_layer.h"
#include "scenes/replay_list.h"
#include "state/records.h"
#include "ui/pill_button.h"
#include "ui/sound.h"
#include "ui/util_image.h"
#include "util/utilss.h"

using namespace eng;

namespace recordsTag {
// Tag 10 is already taken on these pages by pageFrame's corner button. Notice + 1, that is 323, is
// in use as well, for the line about unreadable rounds.
constexpr int Prev = 301, Next = 302, Replays = 310, Reset = 311, Plot = 320, Name = 321,
              Notice = 322, Erase = 312, Cancel = 313;
// The replay list asks for six rounds, which take 400 to 405.
constexpr int Row = 400;    // + row: the replay list
constexpr int Value = 200;  // + row: the figures, left column 0-5, right column 6-11
}  // namespace recordsTag

namespace {
const Color3 kCaption{255, 226, 170}, kWhite{255, 255, 255}, kRed{255, 110, 90};
// Six rows, from 398 down to 263.
constexpr float kRowTop = 398, kRowStep = 27;
}  // namespace

// Opens at slot 0, the overall figures, whatever slot was seen last.
void confLayer::clickRecords(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    Sound::playEffect("fx/fx_touch.mp3");
    dispRecords(0);
}

void confLayer::dispRecords(int slot) {
    // Wraps both ways, so the arrows can pass a neighbour unchecked. In C++ -1 % 10 is -1, hence
    // the added 10: -1 becomes 9, and 10 becomes 0.
    recordsSlot = (slot % 10 + 10) % 10;
    pageFrame(1900, false);
    // Set after pageFrame, which puts GameInfo here; backKey depends on it.
    shown = Shown::Records;
    pillButton(panel, recordsTag::Prev, 6, 352, 440, "<", [this] { dispRecords(recordsSlot - 1); });
    pillButton(panel, recordsTag::Next, 6, 784, 440, ">", [this] { dispRecords(recordsSlot + 1); });
    // Slots 1 to 9 take their names from strings 801 to 809.
    const std::string name = strings->getString(recordsSlot == 0 ? 1901 : 800 + recordsSlot);
    UtilImage::createUILabelTTF(panel, name, "fonts/NanumGothicExtraBold.ttf", 26, recordsTag::Name,
                                6, 568, 440, 0.5f, 0.5f, 255, 255, 255);
    addRecordFigures(recordsSlot);
    // The plot is asked for without a slot, so it does not change as the arrows go through the
    // opponents.
    addMoneyPlot();
    pillButton(panel, recordsTag::Replays, 6, 772, 185, strings->getString(1915),
               [this] { dispReplays(); });
    pillButton(panel, recordsTag::Reset, 6, 772, 128, strings->getString(1916),
               [this] { dispRecordsReset(); });
}

// Puts up either the twelve figures or a single notice. Returning early skips the figures alone:
// dispRecords still adds the plot and the buttons.
void confLayer::addRecordFigures(int slot) {
    std::string refused;
    // A non-empty text in refused means the tally is not to be shown.
    const records::Tally t = records::load(slot, &refused);
    if (!refused.empty()) {
        // One line in the terminal for whoever looks into it, one on the page for the player.
        std::fprintf(stderr, "gostop: %s\n", refused.c_str());
        UtilImage::createUILabelTTF(panel, strings->getString(1920), "fonts/NanumGothic.ttf", 22,
                                    recordsTag::Notice, 6, 568, 330, 0.5f, 0.5f, kRed.r, kRed.g,
                                    kRed.b);
        return;
    }
    // Also keeps the rate below from dividing by zero.
    if (t.rounds == 0) {
        UtilImage::createUILabelTTF(panel, strings->getString(1921), "fonts/NanumGothic.ttf", 22,
                                    recordsTag::Notice, 6, 568, 330, 0.5f, 0.5f, kWhite.r, kWhite.g,
                                    kWhite.b);
        return;
    }
    auto count = [this](int id, int64_t n) {
        return Utilss::formatNumber(strings->getString(id), n);
    };
    char rate[32];
    // With 7 won of 12 this gives "58.3%".
    std::snprintf(rate, sizeof rate, "%.1f%%",
                  100.0 * static_cast<double>(t.won) / static_cast<double>(t.rounds));
    // The order is the layout: the first six go down the left column and the rest down the right.
    // The index also makes the value's tag, so moving a row changes the tag it is found by.
    const std::pair<int, std::string> rows[12] = {
        {1902, count(1922, t.rounds)},
        {1903, count(1923, t.won) + " " + count(1928, t.lost)},
        {1904, rate},
        {1909, count(1924, t.longestStreak)},
        {1910, count(1925, t.mostGo)},
        {1913, count(1926, t.bestScore)},
        {1905, UtilImage::moneyText(t.moneyWon)},
        {1906, UtilImage::moneyText(t.moneyLost)},
        {1907, UtilImage::moneyText(t.biggestWin)},
        {1908, UtilImage::moneyText(t.biggestLoss)},
        {1911, count(1927, t.baksSuffered)},
        {1912, count(1927, t.baksInflicted)},
    };
    // For i = 8 the row is the third on the right: 8 % 6 = 2, y = 398 - 54 = 344, tag 208.
    // Captions start at x0, and values end at x1 so that the figures line up on the right.
    for (int i = 0; i < 12; ++i) {
        const bool right = i >= 6;
        const float y = kRowTop - kRowStep * static_cast<float>(i % 6);
        const float x0 = right ? 584 : 310, x1 = right ? 830 : 556;
        UtilImage::createUILabelTTF(panel, strings->getString(rows[i].first),
                                    "fonts/NanumGothic.ttf", 19, -1, 6, x0, y, 0, 0.5f, kCaption.r,
                                    kCaption.g, kCaption.b);
        UtilImage::createUILabelTTF(panel, rows[i].second, "fonts/NanumGothicExtraBold.ttf", 19,
                                    recordsTag::Value + i, 6, x1, y, 1, 0.5f, kWhite.r, kWhite.g,
                                    kWhite.b);
    }
}

// Bars of the player's money after each of the last rounds, scaled between their lowest and
// highest; the newest on the right.
void confLayer::addMoneyPlot() {
    const float x = 310, y = 100, w = 346, h = 104;
    UtilImage::createUILabelTTF(panel, strings->getString(1914), "fonts/NanumGothic.ttf", 18, -1, 6,
                                x, y + h + 14, 0, 0.5f, kCaption.r, kCaption.g, kCaption.b);
    Panel* plot = UtilImage::createLayout(panel, recordsTag::Plot, 6, x, y, w, h, false, true);
    plot->setBackgroundColor({20, 12, 8});
    plot->setBackgroundOpacity(150);
    const std::vector<int64_t> money = records::moneyHistory();
    // Without history the caption and the dark ground stay, with no bars; minmax_element below
    // needs at least one value to point at.
    if (money.empty()) return;
    const auto [lo, hi] = std::minmax_element(money.begin(), money.end());
    const double span = static_cast<double>(*hi - *lo);
    // Divided by the full history length, not by the rounds there are, so bars keep their width as
    // the history fills.
    const float slot = w / static_cast<float>(records::kHistory);
    for (std::size_t i = 0; i < money.size(); ++i) {
        // When all amounts are equal the span is zero, and the bars are drawn at full height
        // instead of dividing by it.
        const double part = span > 0 ? static_cast<double>(money[i] - *lo) / span : 1.0;
        // From 6 for the lowest to 96 for the highest, so even the lowest can be seen. Standing at
        // 4, the tallest ends at 100 in a plot 104 high.
        const float bh = 6 + static_cast<float>(part) * (h - 14);
        // Counted from the right edge: with three rounds the last starts one slot from it and the
        // first three slots, leaving the left side empty.
        const float bx = w - slot * static_cast<float>(money.size() - i);
        // One unit off each side of the slot leaves a gap of two between bars.
        Panel* bar = UtilImage::createLayout(plot, static_cast<int>(i), 1, bx + 1, 4, slot - 2, bh,
                                             false, true);
        const bool newest = i + 1 == money.size();
        bar->setBackgroundColor(newest ? Color3{255, 120, 60} : Color3{250, 200, 70});
        bar->setBackgroundOpacity(255);
    }
}

// The corner's back button of a page under the records page leads back to it.
void confLayer::backToRecords() {
    // Call it after pageFrame, which makes the corner button with this tag and gives it clickBack;
    // the new callback takes that one's place.
    auto* back = dynamic_cast<Button*>(panel->getChildByTag(10));
    if (!back) return;
    back->setTouchCallback([this](Widget*, TouchPhase p) {
        if (p != TouchPhase::Ended) return;
        Sound::playEffect("fx/fx_touch.mp3");
        dispRecords(recordsSlot);
    });
}

// Asks first: nothing is erased until the Erase button is tapped. Setting shown after pageFrame
// lets the Back key return to the records.
void confLayer::dispRecordsReset() {
    pageFrame(1916, false);
    backToRecords();
    shown = Shown::RecordsReset;
    UtilImage::createUILabelTTF(panel, Utilss::replaceAll(strings->getString(1917), "|n", "\n"),
                                "fonts/NanumGothic.ttf", 28, -1, 6, 568, 320, 0.5f, 0.5f, 255, 255,
                                255)
        ->setAlignment(HAlign::Center, VAlign::Center);
    auto button = [this](int tag, float x, int text, std::function<void()> onTap) {
        Button* b = UtilImage::createUIButton(panel, "button.png", "button2.png", "button2.png",
                                              true, tag, 6, x, 150, 0);
        const Size s = b->contentSize();
        UtilImage::createUILabelTTF(b, strings->getString(text), "fonts/NanumGothicExtraBold.ttf",
                                    30, 0, 1, s.width / 2, s.height / 2, 0.5f, 0.5f, 0, 0, 0);
        // The action is copied into the callback, as the parameter is gone when the tap comes.
        b->setTouchCallback([onTap](Widget*, TouchPhase p) {
            if (p != TouchPhase::Ended) return;
            Sound::playEffect("fx/fx_touch.mp3");
            onTap();
        });
    };
    // The reset is not told which slot is on show. Drawing the page again then loads the figures
    // afresh for that same slot.
    button(recordsTag::Erase, 408, 1918, [this] {
        records::reset();
        dispRecords(recordsSlot);
    });
    button(recordsTag::Cancel, 728, 1919, [this] { dispRecords(recordsSlot); });
}

// Made on first use and handed out by reference so that the hooks can be filled in from elsewhere.
// Either may be empty, so both are tested before a call.
ReplayHooks& replayHooks() {
    static ReplayHooks hooks;
    return hooks;
}

// The recent rounds, newest first; choosing one plays it back on the table.
void confLayer::dispReplays() {
    pageFrame(1930, false);
    backToRecords();
    // With no hook set the list is empty, and the page shows the same notice as when there are no
    // rounds.
    const ReplayList list = replayHooks().recent ? replayHooks().recent(6) : ReplayList();
    if (list.rounds.empty()) {
        UtilImage::createUILabelTTF(panel, strings->getString(1933), "fonts/NanumGothic.ttf", 24,
                                    recordsTag::Notice, 6, 568, 320, 0.5f, 0.5f, kWhite.r, kWhite.g,
                                    kWhite.b);
    }
    for (std::size_t i = 0; i < list.rounds.size(); ++i) {
        // A copy, because the row's callback keeps the entry after the list is gone.
        const ReplayListEntry e = list.rounds[i];
        // Six rows run from 425 down to 165, clear of the notice at 106.
        const float y = 425 - 52 * static_cast<float>(i);
        Button* row =
            UtilImage::createUIButton(panel, "rec_row.png", "rec_row.png", "rec_row.png", true,
                                      recordsTag::Row + static_cast<int>(i), 6, 568, y, 0);
        const Size s = row->contentSize();
        char when[32] = "";
        const std::time_t t = static_cast<std::time_t>(e.started);
        std::tm local{};
        // If the time can't be converted, the text stays empty and the row is still shown.
        if (localtime_r(&t, &local)) std::strftime(when, sizeof when, "%m-%d %H:%M", &local);
        auto cell = [&](const std::string& text, float x, float ax, Color3 c) {
            UtilImage::createUILabelTTF(row, text, "fonts/NanumGothic.ttf", 20, -1, 1, x,
                                        s.height / 2, ax, 0.5f, c.r, c.g, c.b);
        };
        cell(strings->getString(800 + e.opponent), 20, 0, kWhite);
        cell(strings->getString(e.won ? 1931 : 1932), 200, 0, e.won ? kCaption : kRed);
        // The sign comes from the result, not from the amount.
        cell((e.won ? "+" : "-") + UtilImage::moneyText(e.amount), 390, 1, kWhite);
        cell(when, s.width - 20, 1, kCaption);
        row->setTouchCallback([e](Widget*, TouchPhase p) {
            // The hook is looked up at the tap, not when the row is made; without one the tap does
            // nothing and makes no sound.
            if (p != TouchPhase::Ended || !replayHooks().play) return;
            Sound::playEffect("fx/fx_touch.mp3");
            replayHooks().play(e);
        });
    }
    // Can appear along with the empty-list notice, so it has a tag of its own.
    if (list.unreadable > 0)
        UtilImage::createUILabelTTF(panel, strings->getString(1938), "fonts/NanumGothic.ttf", 18,
                                    recordsTag::Notice + 1, 6, 568, 106, 0.5f, 0.5f, kRed.r, kRed.g,
                                    kRed.b);
}
