#pragma once
// What the rules page says, page by page, and which pictures each page shows. Every figure on
// it is the rulebook's, the score's or the card catalogue's own, put into the texts as the page
// is built, so the page cannot say one thing while the match plays another.
#include <string>
#include <vector>

namespace rulesPages {

// Pictures of the card sheet shown side by side, overlapping, with a caption under them.
struct Group {
    std::vector<std::string> pictures;
    int caption = -1;
    std::vector<int> captionFigures;
    int row = 0;          // 0 the upper row, 1 the one under it
    float scale = 0.55f;  // a card face's; other pictures say their own
};

struct Page {
    int title = 0;
    int body = 0;              // lines parted by "|n"
    std::vector<int> figures;  // put into the body's placeholders, in order
    std::vector<Group> groups;
};

const std::vector<Page>& pages();

// text with each numeric placeholder replaced by the next figure, in order.
std::string fill(const char* text, const std::vector<int>& figures);

}  // namespace rulesPages
