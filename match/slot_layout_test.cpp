#include "match/slot_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Puts, moves and forgets in a random order, past the first growth, against a plain map: a
// forgotten record must not cut a later one off from its place.
TEST(Places, AgreeWithAPlainMapThroughPutsAndForgets) {
    std::vector<RoundSlot> records(1500);
    slotLayout::Places places;
    std::map<const RoundSlot*, slotLayout::Place> want;
    std::mt19937 rng(7);
    for (int step = 0; step < 40000; ++step) {
        const RoundSlot* s = &records[rng() % records.size()];
        const float v = static_cast<float>(step);
        switch (rng() % 4) {
            case 0:
            case 1:
                places.put(s, {v, -v});
                want[s] = {v, -v};
                break;
            case 2:
                places.putX(s, v);
                want[s].x = v;
                break;
            default:
                places.forget(s);
                want.erase(s);
        }
        if (step % 97 == 0) {
            for (const RoundSlot& r : records) {
                const auto it = want.find(&r);
                const slotLayout::Place got = places.of(&r);
                const slotLayout::Place w = it == want.end() ? slotLayout::Place{0, 0} : it->second;
                ASSERT_EQ(got.x, w.x) << step;
                ASSERT_EQ(got.y, w.y) << step;
            }
            ASSERT_EQ(places.size(), want.size());
        }
    }
}

}  // namespace
