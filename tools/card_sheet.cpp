// Contact sheet of every card picture at true size, written as a PNG through the desktop
// backend's off-screen path: each month's four faces with their pile pictures beside them,
// then the two bonus cards, the back, the bomb place-holder and the small back.
//   card_sheet OUT.png   (resources from $GOSTOP_RES or the build's res folder)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/pictures.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets.h"

using namespace eng;

namespace {

const char* const kFont = "fonts/NanumGothic.ttf";
constexpr float kMargin = 20, kGap = 14, kLabel = 22, kMonthW = 46;

struct Layout {
    Size face, pile;
    float cellW = 0, rowH = 0, columnW = 0;
    Size design;
};

Layout layout() {
    Layout l;
    Pictures& p = Pictures::shared();
    l.face = p.size("p1.png", true);
    l.pile = p.size("h_p1.png", true);
    l.cellW = l.face.width + 6 + l.pile.width + kGap;
    l.rowH = l.face.height + kLabel + kGap;
    l.columnW = kMonthW + 4 * l.cellW;
    // Two columns of six months, then one row of the rest.
    l.design = Size(2 * kMargin + 2 * l.columnW + kGap, 2 * kMargin + 7 * l.rowH + 30);
    return l;
}

Label* text(Node* parent, const std::string& s, float size, Vec2 at, Vec2 anchor) {
    auto* t = Label::create(s, kFont, size);
    t->setAnchorPoint(anchor);
    t->setPosition(at);
    parent->addChild(t);
    return t;
}

std::string card(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    s += ".png";
    return s;
}

// The picture with its bottom-left corner at (x, y) and its name under it.
void put(Node* parent, const std::string& name, float x, float y) {
    auto* v = ImageView::create(name, true);
    v->setAnchorPoint(0, 0);
    v->setPosition(x, y);
    parent->addChild(v);
    if (v->contentSize().width == 0)
        std::fprintf(stderr, "card_sheet: %s is not in the sheet\n", name.c_str());
    text(parent, name.substr(0, name.size() - 4), 13, {x, y - 3}, {0, 1});
}

class SheetApp : public Application {
  public:
    explicit SheetApp(const Layout& l) : l_(l) {}
    bool applicationDidFinishLaunching() override {
        auto* s = Scene::create();
        auto* bg = Panel::create();
        bg->setContentSize(l_.design);
        bg->setBackgroundColor({34, 84, 58});  // a felt table, so the white card edges show
        s->addChild(bg);
        const float top = l_.design.height - kMargin - 30;
        text(s, "카드 50장 · 바닥패 / 먹은 패", 20, {kMargin, l_.design.height - kMargin}, {0, 1});
        for (int month = 1; month <= 12; ++month) {
            int col = (month - 1) / 6, row = (month - 1) % 6;
            float x = kMargin + float(col) * (l_.columnW + kGap);
            float y = top - float(row + 1) * l_.rowH + kLabel;
            text(s, std::to_string(month) + "월", 20, {x, y + l_.face.height / 2}, {0, 0.5f});
            for (int k = 0; k < 4; ++k) {
                int n = (month - 1) * 4 + k + 1;
                float cx = x + kMonthW + float(k) * l_.cellW;
                put(s, card("p", n), cx, y);
                put(s, card("h_p", n), cx + l_.face.width + 6, y);
            }
        }
        float y = top - 7 * l_.rowH + kLabel;
        float x = kMargin + kMonthW;
        for (int n : {49, 50}) {
            put(s, card("p", n), x, y);
            put(s, card("h_p", n), x + l_.face.width + 6, y);
            x += l_.cellW;
        }
        for (const char* name : {"p0.png", "p52.png", "p_mini.png"}) {
            put(s, name, x, y);
            x += l_.face.width + kGap;
        }
        Director::shared().runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    Layout l_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: card_sheet OUT.png\n");
        return 2;
    }
    const char* env = std::getenv("GOSTOP_RES");
    std::string res = env ? env : GOSTOP_RES_DIR;
    Files::shared().addSearchPath(res);
    if (!Pictures::shared().loadSheet("paes")) {
        std::fprintf(stderr, "card_sheet: no sprite sheet paes.plist under %s\n", res.c_str());
        return 1;
    }
    Layout l = layout();
    Director::shared().setDesignSize(l.design.width, l.design.height);
    SheetApp app(l);
    sdl::Options o;
    o.resourceRoot = res;
    o.windowWidth = int(l.design.width);
    o.windowHeight = int(l.design.height);
    o.screenshotFile = argv[1];
    o.screenshotAfter = 0;
    return sdl::run(app, o);
}
