// Planted in rules/: declares a match function by hand, past the header view, and calls it. The
// match lies above the rules, so this must not link.
#include <vector>

struct CardView;
void useCardViews(std::vector<CardView>* views);

void plantedCall() {
    useCardViews(nullptr);
}
