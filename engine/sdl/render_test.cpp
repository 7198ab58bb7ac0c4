// Pixels of the software renderer: where pictures land, letterboxing, clipping, rotation, text.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/pictures.h"
#include "engine/sdl/input.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/session.h"
#include "engine/widgets.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
const char* const kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

fs::path testDir() {
    static fs::path dir = fs::temp_directory_path() / ("gostop_sdl_" + std::to_string(getpid()));
    return dir;
}

// w × h, left half one colour and right half another.
void writePng(const std::string& name, int w, int h, uint32_t left, uint32_t right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, 0xFF000000 | left);
    SDL_FillRect(s, &r, 0xFF000000 | right);
    ASSERT_EQ(IMG_SavePNG(s, (testDir() / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class SdlRender : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        fs::create_directories(testDir());
        writePng("red.png", 40, 20, kRed, kRed);
        writePng("white.png", 40, 20, kWhite, kWhite);
        writePng("redblue.png", 40, 20, kRed, kBlue);
        writePng("big.png", 2000, 1000, kRed, kRed);  // as large as the card sheet's decode
    }
    static void TearDownTestSuite() { fs::remove_all(testDir()); }

    void SetUp() override {
        Director::shared().reset();
        Director::shared().setDesignSize(1136, 640);  // the size these pictures are laid out in
        session_ = std::make_unique<Session>(testDir().string(), true);
        ASSERT_TRUE(session_->ok());
        scene_ = Scene::create();
        Director::shared().runWithScene(scene_);
    }
    void TearDown() override {
        Director::shared().reset();
        session_.reset();
    }

    ImageView* picture(const char* file, Vec2 pos, Vec2 anchor, Node* parent = nullptr) {
        auto* v = ImageView::create(file, false);
        v->setPosition(pos);
        v->setAnchorPoint(anchor);
        (parent ? parent : scene_)->addChild(v);
        return v;
    }
    // Renders into w × h and returns the output.
    std::unique_ptr<Offscreen> shot(int w = 1136, int h = 640) {
        auto out = std::make_unique<Offscreen>(w, h, session_->fonts());
        EXPECT_TRUE(out->ok());
        out->render();
        return out;
    }

    std::unique_ptr<Session> session_;
    Scene* scene_ = nullptr;
};

struct Probe {
    int x, y;
    uint32_t rgb;
};

void expectPixels(const Offscreen& out, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(out.pixel(p.x, p.y), p.rgb) << "at window pixel (" << p.x << "," << p.y << ")";
}

TEST_F(SdlRender, PictureLandsWherePositionAndAnchorSay) {
    // Bottom-left anchor at (100,50): design x 100..140, y 50..70 = window rows 570..590.
    picture("red.png", {100, 50}, {0, 0});
    // Top-right anchor at (600,400): design x 560..600, y 380..400 = window rows 240..260.
    picture("red.png", {600, 400}, {1, 1});
    // Centred at (900,320): x 880..920, rows 310..330.
    picture("red.png", {900, 320}, {0.5f, 0.5f});
    auto out = shot();
    expectPixels(*out, {
                           {100, 570, kRed},
                           {139, 589, kRed},
                           {99, 580, kBlack},
                           {140, 580, kBlack},
                           {120, 569, kBlack},
                           {120, 590, kBlack},
                           {560, 240, kRed},
                           {599, 259, kRed},
                           {559, 250, kBlack},
                           {600, 250, kBlack},
                           {580, 239, kBlack},
                           {580, 260, kBlack},
                           {880, 310, kRed},
                           {919, 329, kRed},
                           {879, 320, kBlack},
                           {920, 320, kBlack},
                           {900, 309, kBlack},
                           {900, 330, kBlack},
                       });
}

TEST_F(SdlRender, SheetFramesAndAtlasCellsComeFromTheirOwnRectangles) {
    // A 64 × 32 sheet: red frame at (0,0) 20 × 10, blue frame at (24,0) 20 × 10, the rest
    // transparent; an atlas of four 10 × 12 digit cells coloured red, green, blue, white.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, 0);
    SDL_Rect a{0, 0, 20, 10}, b{24, 0, 20, 10};
    SDL_FillRect(sheet, &a, 0xFF000000 | kRed);
    SDL_FillRect(sheet, &b, 0xFF000000 | kBlue);
    ASSERT_EQ(IMG_SavePNG(sheet, (testDir() / "tiny.png").c_str()), 0);
    SDL_FreeSurface(sheet);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 40, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    const uint32_t cells[4] = {kRed, 0x00FF00, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect r{i * 10, 0, 10, 12};
        SDL_FillRect(atlas, &r, 0xFF000000 | cells[i]);
    }
    ASSERT_EQ(IMG_SavePNG(atlas, (testDir() / "digits.png").c_str()), 0);
    SDL_FreeSurface(atlas);
    std::ofstream((testDir() / "tiny.plist").string()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string></dict>
<key>b.png</key><dict><key>frame</key><string>{{24,0},{20,10}}</string></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>tiny.png</string></dict>
</dict></plist>)";
    ASSERT_TRUE(Pictures::shared().loadSheet("tiny"));
    for (auto [name, x] : {std::pair{"a.png", 100.0f}, std::pair{"b.png", 200.0f}}) {
        auto* v = ImageView::create(name, true);
        v->setAnchorPoint(0, 0);
        v->setPosition(x, 100);
        v->setScale(2);  // magnified: the filter must not reach the neighbouring frame
        scene_->addChild(v);
    }
    auto* digits = AtlasLabel::create("3120", "digits.png", 10, 12, '0');
    digits->setAnchorPoint(0, 0);
    digits->setPosition(400, 100);
    scene_->addChild(digits);
    auto out = shot();
    // Frames: design y 100..120 = rows 520..540.
    expectPixels(*out, {{101, 521, kRed},
                        {138, 538, kRed},
                        {141, 530, kBlack},
                        {201, 521, kBlue},
                        {238, 538, kBlue},
                        {241, 530, kBlack},
                        // Digits "3120": cells white, green, blue, red; rows 528..540.
                        {405, 534, kWhite},
                        {415, 534, 0x00FF00},
                        {425, 534, kBlue},
                        {435, 534, kRed},
                        {441, 534, kBlack}});
    Pictures::shared().clear();
}

TEST_F(SdlRender, OpacityAndTintColourThePicture) {
    picture("red.png", {100, 100}, {0, 0})->setOpacity(128);
    picture("white.png", {300, 100}, {0, 0})->setColor({0, 200, 0});
    auto* parent = Node::create();
    parent->setOpacity(128);  // opacity multiplies down the tree
    scene_->addChild(parent);
    picture("white.png", {500, 100}, {0, 0}, parent)->setOpacity(128);
    auto out = shot();
    auto near = [](uint32_t got, int r, int g, int b) {
        int gr = int(got >> 16), gg = int((got >> 8) & 255), gb = int(got & 255);
        return std::abs(gr - r) <= 2 && std::abs(gg - g) <= 2 && std::abs(gb - b) <= 2;
    };
    EXPECT_TRUE(near(out->pixel(120, 530), 128, 0, 0)) << std::hex << out->pixel(120, 530);
    EXPECT_TRUE(near(out->pixel(320, 530), 0, 200, 0)) << std::hex << out->pixel(320, 530);
    EXPECT_TRUE(near(out->pixel(520, 530), 64, 64, 64)) << std::hex << out->pixel(520, 530);
}

TEST_F(SdlRender, TallWindowLetterboxesWithBarsAboveAndBelow) {
    auto* bg = Panel::create();
    bg->setContentSize({1136, 640});
    bg->setBackgroundColor({255, 255, 255});
    scene_->addChild(bg);
    picture("red.png", {0, 0}, {0, 0});
    // Drawn outside the design area: cut off by the bar, not drawn over it.
    picture("red.png", {568, 640}, {0.5f, 0});
    auto out = shot(1136, 800);
    const View& v = out->view();
    EXPECT_FLOAT_EQ(v.scale, 1);
    EXPECT_FLOAT_EQ(v.offsetX, 0);
    EXPECT_FLOAT_EQ(v.offsetY, 80);
    expectPixels(*out, {
                           {568, 0, kBlack},
                           {568, 79, kBlack},
                           {568, 80, kWhite},
                           {568, 719, kWhite},
                           {568, 720, kBlack},
                           {568, 799, kBlack},
                           {0, 719, kRed},
                           {39, 700, kRed},
                           {40, 710, kWhite},
                           {0, 699, kWhite},
                           {568, 70, kBlack},
                       });
    Vec2 c = v.toDesign({568, 400});
    EXPECT_FLOAT_EQ(c.x, 568);
    EXPECT_FLOAT_EQ(c.y, 320);
    EXPECT_TRUE(v.inside({568, 400}));
    EXPECT_FALSE(v.inside({568, 40}));
    EXPECT_FALSE(v.inside({568, 760}));
}

TEST(SdlView, FitsTheWholeDesignCentred) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    } cases[] = {
        {1136, 640, 1, 0, 0},        {2272, 1280, 2, 0, 0},
        {1136, 800, 1, 0, 80},       {1436, 640, 1, 150, 0},  // bars left and right
        {568, 640, 0.5f, 0, 160},                             // narrow: scaled down to the width
        {2272, 720, 1.125f, 497, 0},
    };
    for (const Case& c : cases) {
        View v = View::fit(c.w, c.h, {1136, 640});
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetX, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetY, c.oy) << c.w << "x" << c.h;
        // The design corners land on the content's corners, y flipped.
        Vec2 tl = v.toWindow({0, 640});
        Vec2 br = v.toWindow({1136, 0});
        EXPECT_FLOAT_EQ(tl.x, c.ox);
        EXPECT_FLOAT_EQ(tl.y, c.oy);
        EXPECT_FLOAT_EQ(br.x, float(c.w) - c.ox);
        EXPECT_FLOAT_EQ(br.y, float(c.h) - c.oy);
        Vec2 back = v.toDesign(v.toWindow({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST_F(SdlRender, MouseBecomesTouchInDesignSpaceAndBarsAreIgnored) {
    auto* target = Panel::create();
    target->setContentSize({100, 100});
    target->setPosition(518, 270);  // centred on (568,320)
    target->setTouchEnabled(true);
    std::vector<TouchPhase> seen;
    target->setTouchCallback([&](Widget*, TouchPhase p) { seen.push_back(p); });
    scene_->addChild(target);
    View view = View::fit(1136, 800, {1136, 640});
    Input input;
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.handle(e, view);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 568, 30);  // on the top bar: no touch
    mouse(SDL_MOUSEBUTTONUP, 568, 30);
    Director::shared().frame(1.0 / 60);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(input.touching());

    mouse(SDL_MOUSEBUTTONDOWN, 568, 400);  // the window's centre is the design's
    mouse(SDL_MOUSEMOTION, 570, 410);
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(Director::shared().touchedWidget(), target);
    mouse(SDL_MOUSEBUTTONUP, 570, 410);
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(seen,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));

    // 10 px below the target's bottom edge in design space (y up): window row 400+50+10.
    seen.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 568, 460);
    mouse(SDL_MOUSEBUTTONUP, 568, 460);
    Director::shared().frame(1.0 / 60);
    EXPECT_TRUE(seen.empty());
}

// Motion without a press is a hover in design space, heard by every layer that listens; with
// the button down it stays the touch's move and no hover is reported.
TEST_F(SdlRender, MouseMotionWithoutAPressIsAHover) {
    auto* listener = Layer::create();
    std::vector<Vec2> hovers;
    listener->onHover = [&](Vec2 p) { hovers.push_back(p); };
    scene_->addChild(listener);
    View view = View::fit(1136, 800, {1136, 640});
    Input input;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 568;
    e.motion.y = 400;
    input.handle(e, view);
    Director::shared().frame(1.0 / 60);
    ASSERT_EQ(hovers.size(), 1u);
    EXPECT_FLOAT_EQ(hovers[0].x, 568);
    EXPECT_FLOAT_EQ(hovers[0].y, 320);

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 568;
    down.button.y = 400;
    input.handle(down, view);
    e.motion.state = SDL_BUTTON_LMASK;
    input.handle(e, view);
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(hovers.size(), 1u);
    input.cancel();
    Director::shared().frame(1.0 / 60);
}

// In the window a very large picture decodes on a worker thread: frames before it is in leave it
// out, and the backend learns when to draw again; every other picture is drawn when first asked.
TEST_F(SdlRender, ALargePictureDecodesInTheBackgroundAndIsDrawnOnceIn) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlCanvas canvas(renderer, session_->fonts());
        canvas.setDecodeInBackground(true);
        const View view = View::fit(200, 100, {200, 100});
        auto draw = [&](const char* file) {
            canvas.begin(view);
            canvas.drawPicture({file, false}, Affine{}, {200, 100}, 1, Color3{});
            canvas.end();
            SDL_RenderPresent(renderer);
            return static_cast<const uint32_t*>(surface->pixels)[50 * 200 + 100] & 0xFFFFFF;
        };
        EXPECT_EQ(draw("red.png"), kRed);  // small: at once
        EXPECT_EQ(draw("big.png"), kBlack);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool arrived = false;
        while (!(arrived = canvas.finishDecodes()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        ASSERT_TRUE(arrived);
        EXPECT_FALSE(canvas.finishDecodes());  // told once
        EXPECT_EQ(draw("big.png"), kRed);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRender, KeysReachKeyLayersAsBackCodes) {
    auto* layer = Layer::create();
    layer->setKeyEnabled(true);
    std::vector<int> codes;
    layer->keyHandler = [&](int c) { codes.push_back(c); };
    scene_->addChild(layer);
    Input input;
    View view = View::fit(1136, 640, {1136, 640});
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        input.handle(e, view);
    }
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(codes, (std::vector<int>{6, 7}));
}

TEST_F(SdlRender, NestedClippingPanelsCutChildren) {
    // Outer clip: design (200,200)-(300,300); inner: (280,150)-(380,250).
    auto* outer = Panel::create();
    outer->setContentSize({100, 100});
    outer->setPosition(200, 200);
    outer->setClipping(true);
    scene_->addChild(outer);
    auto* inner = Panel::create();
    inner->setContentSize({100, 100});
    inner->setPosition(80, -50);
    inner->setClipping(true);
    outer->addChild(inner);
    // 120 × 60 red over design (280,150)-(400,210); only (280,200)-(300,210) survives.
    picture("red.png", {0, 0}, {0, 0}, inner)->setScale(3);
    // A sibling after the panels is not clipped.
    picture("red.png", {700, 100}, {0, 0});
    auto out = shot();
    expectPixels(*out, {
                           {281, 431, kRed},
                           {299, 439, kRed},    // rows 430..440
                           {290, 441, kBlack},  // below the outer clip
                           {301, 435, kBlack},  // right of the outer clip
                           {279, 435, kBlack},  // left of the inner clip
                           {290, 428, kBlack},  // above the picture
                           {710, 530, kRed},
                       });
}

TEST_F(SdlRender, RotatedPictureTurnsClockwise) {
    // 40 × 20, red left half and blue right half, turned 90° clockwise about its centre:
    // 20 wide and 40 tall, red on top.
    auto* v = picture("redblue.png", {568, 320}, {0.5f, 0.5f});
    v->setRotation(90);
    auto* w = picture("redblue.png", {200, 320}, {0.5f, 0.5f});
    w->setScale(2, 1);  // non-uniform scale about the centred anchor
    auto out = shot();
    expectPixels(*out, {
                           {568, 302, kRed},
                           {560, 318, kRed},
                           {575, 302, kRed},
                           {568, 338, kBlue},
                           {560, 322, kBlue},
                           {575, 338, kBlue},
                           {556, 320, kBlack},
                           {580, 320, kBlack},  // narrower now
                           {568, 298, kBlack},
                           {568, 342, kBlack},  // and taller
                           // x 160..240; filtering blends a texel's width at the seam
                           {161, 320, kRed},
                           {196, 320, kRed},
                           {204, 320, kBlue},
                           {238, 320, kBlue},
                           {158, 320, kBlack},
                           {241, 320, kBlack},
                           {200, 308, kBlack},
                           {200, 331, kBlack},
                       });
}

// Bounding box of the non-black pixels of the output.
SDL_Rect ink(const Offscreen& out, int w, int h) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (out.pixel(x, y) != kBlack) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SdlRender, TextIsMeasuredByTheFontAndAlignedInItsBox) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no Nanum font";
    auto* fit = Label::create("가나다\n라", kFont, 30);
    Size s = fit->contentSize();
    // Real metrics: three Hangul syllables a little under 30 px each, two lines.
    EXPECT_GT(s.width, 60);
    EXPECT_LE(s.width, 95);
    EXPECT_GT(s.height, 60);
    EXPECT_LT(s.height, 90);
    fit->setAnchorPoint(0, 0);
    fit->setPosition(100, 400);
    scene_->addChild(fit);
    auto out = shot();
    SDL_Rect r = ink(*out, 1136, 640);
    // Ink inside the box: x 100..100+w, window rows 240-h..240.
    EXPECT_GE(r.x, 100);
    EXPECT_LE(r.x + r.w, 100 + int(s.width) + 1);
    EXPECT_GE(r.y, 240 - int(s.height) - 1);
    EXPECT_LE(r.y + r.h, 241);
    EXPECT_GT(r.w, 50);
    EXPECT_GT(r.h, 40);

    // In a fixed 400 × 200 box aligned right and bottom, the ink hugs that corner.
    fit->removeFromParent();
    auto* box = Label::create("가", kFont, 30);
    box->setDimensions({400, 200});
    box->setAlignment(HAlign::Right, VAlign::Bottom);
    box->setTextColor({255, 0, 0});
    box->setAnchorPoint(0, 0);
    box->setPosition(100, 100);  // window x 100..500, rows 340..540
    scene_->addChild(box);
    Director::shared().frame(1.0 / 60);
    out = shot();
    r = ink(*out, 1136, 640);
    EXPECT_GT(r.x, 440);
    EXPECT_LE(r.x + r.w, 501);
    EXPECT_GT(r.y, 480);
    EXPECT_LE(r.y + r.h, 541);
    // Drawn in the label's colour: the reddest pixel is pure red.
    uint32_t best = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) best = std::max(best, out->pixel(x, y));
    EXPECT_EQ(best, kRed);
}

TEST_F(SdlRender, TextInADoubleSizeWindowIsRenderedAtDoubleSize) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no Nanum font";
    auto* l = Label::create("고스톱 2024", kFont, 24);
    l->setPosition(568, 320);
    scene_->addChild(l);
    auto one = shot(1136, 640);
    auto two = shot(2272, 1280);
    SDL_Rect a = ink(*one, 1136, 640), b = ink(*two, 2272, 1280);
    ASSERT_GT(a.w, 0);
    // Drawn from a 48 px rendering, not a 24 px one stretched: twice the size (give or take
    // the hinting of the two sizes), same centre.
    EXPECT_NEAR(b.w, 2 * a.w, 0.05 * 2 * a.w);
    EXPECT_NEAR(b.h, 2 * a.h, 0.08 * 2 * a.h);
    EXPECT_NEAR(b.x + b.w / 2.0, 2 * (a.x + a.w / 2.0), 3);
    int solid = 0;  // a stretched rendering has almost no full-white pixels in its strokes
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) solid += two->pixel(x, y) == kWhite;
    EXPECT_GT(solid, 300);
}

TEST_F(SdlRender, MissingPictureDrawsNothing) {
    picture("nowhere.png", {100, 100}, {0, 0})->setContentSize({50, 50});
    auto out = shot();
    out->render();
    EXPECT_EQ(ink(*out, 1136, 640).w, 0);
}

TEST_F(SdlRender, TextCacheKeepsTheMostRecentlyDrawn) {
    if (!fs::exists(kFont)) GTEST_SKIP() << "no Nanum font";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        TextCache cache(r, session_->fonts(), 2);
        SDL_Texture* a = cache.get("가", kFont, 20, HAlign::Left).texture;
        ASSERT_NE(a, nullptr);
        cache.get("나", kFont, 20, HAlign::Left);
        EXPECT_EQ(cache.get("가", kFont, 20, HAlign::Left).texture, a);  // a hit
        cache.get("다", kFont, 20, HAlign::Left);                        // drops 나
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_EQ(cache.get("가", kFont, 20, HAlign::Left).texture, a);
        // Size and alignment are part of what was rendered.
        EXPECT_NE(cache.get("가", kFont, 21, HAlign::Left).texture, a);
        EXPECT_EQ(cache.get("", kFont, 20, HAlign::Left).texture, nullptr);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

// The whole screenshot path: launch, frames of frame time, a PNG.
class MovingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        auto* s = Scene::create();
        auto* v = ImageView::create("red.png", false);
        v->setAnchorPoint(0, 0);
        v->setPosition(0, 0);
        v->runAction(act::sequence({act::delay(0.25), act::moveTo(0.25, {500, 300})}));
        s->addChild(v);
        Director::shared().runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(SdlScreenshot, RunWritesThePngAfterTheGivenFrameTime) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fs::create_directories(testDir());
    writePng("red.png", 40, 20, kRed, kRed);
    Director::shared().reset();
    MovingApp app;
    Options o;
    o.resourceRoot = testDir().string();
    o.screenshotFile = (testDir() / "shot.png").string();
    o.screenshotAfter = 0.5;
    ASSERT_EQ(run(app, o), 0);
    EXPECT_EQ(Director::shared().frameCount(), 30u);
    Director::shared().reset();

    SDL_Surface* png = IMG_Load(o.screenshotFile.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1136);
    EXPECT_EQ(s->h, 640);
    auto at = [&](int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(520, 330), kRed);   // moved to (500,300): rows 320..340
    EXPECT_EQ(at(10, 630), kBlack);  // no longer at the start
    SDL_FreeSurface(s);
    fs::remove_all(testDir());
}

}  // namespace
}  // namespace eng::sdl
