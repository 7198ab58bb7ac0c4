/*
 * Holds the content of the rules pages: text ids, card pictures and the figures that go into the
 * texts. The figures come from the rulebook constants or are worked out by asking the scoring and
 * catalogue functions, so the pages follow the rules the game plays by. The list is built once on
 * the first call of pages(), and fill() puts a list of figures into a text one after another. The
 * figures therefore have to be listed in the order the text reads them.
 */
#include "scenes/rules_pages.h"

#include <functional>

#include "rules/records.h"
#include "rules/rulebook.h"
#include "rules/static.h"
#include "util/utilss.h"

namespace rulesPages {

namespace {

using namespace rulebook;

std::string card(int n) {
    return "p" + std::to_string(n) + ".png";
}

// The month cards the catalogue says fit, in card order.
std::vector<std::string> cardsWhere(const std::function<bool(int)>& fits) {
    std::vector<std::string> out;
    // Goes past the 48 month cards to 49 and 50, so a predicate passed in has to cope with those
    // two as well.
    for (int n = 1; n <= 50; ++n)
        if (fits(n)) out.push_back(card(n));
    return out;
}

// Keeps the order given, which is the order of the pictures in a row, while cardsWhere goes by
// card number.
std::vector<std::string> cards(std::initializer_list<int> ns) {
    std::vector<std::string> out;
    for (int n : ns) out.push_back(card(n));
    return out;
}

bool kindIs(int n, int kind) {
    // The limit is tested first, so findPaeKind is not asked about cards 49 and 50 and they match
    // no kind here.
    return n <= 48 && Static::findPaeKind(n) == kind;
}

// Points the score gives a tally holding only this.
int pointsOf(const std::function<void(objJumsu&)>& holding) {
    // A new tally for each question, so the points come from what the callback sets and nothing
    // carries over.
    objJumsu t;
    holding(t);
    return Static::getJumsu(t);
}

std::vector<Page> build() {
    // An entry is the title id, the body id, the body's figures, then rows of pictures with a
    // caption id and the caption's own figures. The order of the pushes is the page order; the
    // rules page test expects these ten by position.
    std::vector<Page> p;
    // Asks the score what the threshold itself is worth instead of writing the number down, so a
    // change in the scoring shows on the page.
    const int ribbonsAt = pointsOf([](objJumsu& t) { t.fiveCount = kRibbonsFrom; });
    const int animalsAt = pointsOf([](objJumsu& t) { t.tenCount = kAnimalsFrom; });
    const int peeAt = pointsOf([](objJumsu& t) { t.peePoints = kPeeFrom; });
    const int fourGwang = pointsOf([](objJumsu& t) { t.gwangCount = 4; });
    const int hongdan = pointsOf([](objJumsu& t) { t.hongdanCount = kSetSize; });
    // Four brights together with the red ribbon set. The three ribbons are entered in fiveCount
    // too, because the same cards count towards both; the test expects the plain sum of the two
    // parts.
    const int example = pointsOf([](objJumsu& t) {
        t.gwangCount = 4;
        t.hongdanCount = kSetSize;
        t.fiveCount = kSetSize;
    });
    // A double pee and the bonus card worth three, as the catalogue values them.
    int doublePee = 0, triplePee = 0, doubleCard = 0;
    // One pass finds both values: the highest value of all cards ends up in triplePee, and the
    // first double pee met supplies doublePee and the card pictured. Once doubleCard is set, later
    // doubles are passed over.
    for (int n = 1; n <= 50; ++n) {
        const int v = Static::getOneValue(n);
        if (v > triplePee) triplePee = v;
        if (!doubleCard && Static::findPaeKind(n) == Static::KIND_DBLPEE) {
            doubleCard = n;
            doublePee = v;
        }
    }

    // How a turn goes.
    p.push_back({2110,
                 2111,
                 {kPlaysPerRound, kGoStopPoints},
                 {{cards({3}), 2112, {}, 0}, {cards({1, 4}), 2113, {}, 0}}});
    // Brights, godori and the ribbon sets.
    p.push_back({2120,
                 2121,
                 {kGwangFrom, kThreeGwangPoints, kThreeGwangRainPoints, fourGwang, kFiveGwangPoints,
                  kGodoriPoints, kRibbonSetPoints},
                 {{cardsWhere([](int n) { return kindIs(n, Static::KIND_GWANG); }), 2122, {}, 0},
                  {cardsWhere(Static::isGodori), 2123, {}, 0},
                  {cardsWhere(Static::isHongdan), 2124, {}, 1},
                  {cardsWhere(Static::isChungdan), 2125, {}, 1},
                  {cardsWhere(Static::isChodan), 2126, {}, 1}}});
    // Ribbons, animals and pee.
    p.push_back({2130,
                 2131,
                 {kRibbonsFrom, ribbonsAt, kAnimalsFrom, animalsAt, kPeeFrom, peeAt, doublePee,
                  triplePee, kNineMonthPeePoints},
                 {{cards({14, 22, 38, 47}), 2132, {}, 0},
                  {cards({5, 17, 33, 46}), 2133, {}, 0},
                  {cards({3, 4, doubleCard, 49, 50}), 2134, {}, 0}}});
    // Go and Stop.
    p.push_back({2140,
                 2141,
                 {kGoStopPoints, kGoDoublesFrom},
                 {{cards({1, 9, 29, 41, 2, 6, 10}), 2142, {fourGwang, hongdan, example}, 0}}});
    // The baks.
    p.push_back({2150,
                 2151,
                 {kPeeFrom, kPeeBakLoserBelow, kGwangFrom, kMungBakAnimals, kAnimalsFrom},
                 {{cards({3, 7, 11}), 2152, {}, 0},
                  {cards({1, 9, 29}), 2153, {}, 0},
                  {cards({5, 13, 17, 21, 25, 30, 33}), 2154, {}, 0}}});
    // Shake, bomb, chongtong.
    p.push_back({2160,
                 2161,
                 {kInstantWinPoints},
                 {{cards({21, 22, 23}), 2162, {}, 0},
                  {cards({25, 26, 27, 28}), 2163, {}, 0},
                  {cards({37, 38, 39, 40}), 2164, {}, 0}}});
    // Stuck piles, ttadak, kiss, sweep.
    p.push_back({2170,
                 2171,
                 {kPpukToWin, kFirstPpukPoints},
                 {{cards({9, 10, 11}), 2172, {}, 0},
                  {cards({13, 14, 15, 16}), 2173, {}, 0},
                  {cards({21, 23}), 2174, {}, 0}}});
    // Missions and carry-over.
    p.push_back({2180,
                 2181,
                 {kMaxMillgi},
                 {{cards({29, 30, 31, 32}), 2182, {}, 0}, {{"mission.png"}, 2183, {}, 0, 0.7f}}});
    // The items.
    p.push_back(
        {2190, 2191, {}, {{{"shop_p1.png"}, 1614, {}, 0, 1}, {{"shop_p2.png"}, 1615, {}, 0, 1}}});
    // The table's arrows, badges and counts.
    p.push_back({2200,
                 2201,
                 {},
                 {{{"arrow01.png"}, 2202, {}, 0, 1.2f},
                  {{"arrow02.png"}, 2203, {}, 0, 1.2f},
                  {{"info_01.png", "info_02.png", "info_03.png", "info_04.png"}, 2204, {}, 0, 1.6f},
                  {{"p_mark2.png"}, 2205, {}, 0, 1},
                  {{"mark9.png"}, 2206, {}, 0, 1.4f}}});
    return p;
}

}  // namespace

const std::vector<Page>& pages() {
    // Built on first use and kept until the program ends, so references to the pages stay valid.
    static const std::vector<Page> all = build();
    return all;
}

std::string fill(const char* text, const std::vector<int>& figures) {
    // A null text becomes an empty one.
    std::string out = text ? text : "";
    // The result of one pass is the input of the next, so the first figure goes in first. With no
    // figures the text comes back unchanged.
    for (int f : figures) out = Utilss::formatNumber(out.c_str(), f);
    return out;
}

}  // namespace rulesPages
