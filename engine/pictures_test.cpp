/*
 * Checks how picture sizes are found, from sheet plists and PNG headers, and how those sizes reach
 * widget bounds, touch hits and atlas drawing. The tests go through process-wide singletons
 * (Pictures, Files, Director), so the fixture gives every test a fresh temporary folder as its
 * search path and resets that shared state on both sides. Test data is built in place: a tiny PNG
 * whose header bytes are patched, and plists assembled from strings. The last test instead loads a
 * real sheet from the resource folder and is skipped when that sheet is absent.
 */
#include "engine/pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/widgets.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A real 3 × 5 RGBA PNG.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x08, 0x06, 0x00, 0x00, 0x00, 0x80, 0x71, 0x56,
    0xa2, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xfc, 0xcf, 0xc0, 0xd0,
    0xc0, 0x00, 0x05, 0x4c, 0x0c, 0x48, 0x80, 0x48, 0x0e, 0x00, 0x5f, 0xc6, 0x01, 0x89, 0x2c, 0x79,
    0x5e, 0xc3, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Both arguments go into the XML unescaped. That lets a caller pass a malformed rectangle on
// purpose, and it means a name with an ampersand has to arrive already escaped, as "a &amp;amp;
// b.png" does.
std::string frameEntry(const std::string& name, const std::string& rect) {
    return "    <key>" + name + "</key>\n    <dict>\n      <key>frame</key><string>" + rect +
           "</string>\n      <key>rotated</key><false/>\n    </dict>\n";
}

// Puts the entries inside the frames dictionary and adds a metadata dictionary beside it, so a
// test can check that keys outside frames don't turn into frames.
std::string plist(const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n" +
           frames +
           "  </dict>\n  <key>metadata</key>\n  <dict>\n"
           "    <key>format</key><integer>2</integer>\n"
           "    <key>size</key><string>{256,128}</string>\n"
           "    <key>textureFileName</key><string>sheet.png</string>\n  </dict>\n</dict>\n"
           "</plist>\n";
}

// Owns the temporary folder and the saved search paths. A test may change the search path or load
// sheets freely, because TearDown undoes both.
class PicturesTest : public ::testing::Test {
  protected:
    // dir is the folder searched by default; second lies inside it, is searched only after a test
    // adds it, and is deleted along with it.
    std::string dir, second;
    std::vector<std::string> savedPaths;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/pictures_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        second = dir + "/second";
        fs::create_directories(dir + "/img");
        fs::create_directories(second + "/img");
        // The length is passed explicitly because the picture holds zero bytes: built from a bare
        // pointer, the string would stop after the 8-byte signature.
        write("img/tiny.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        write("sheet.plist", plist(frameEntry("p1.png", "{{2,2},{100,160}}") +
                                   frameEntry("button.png", "{{104, 2}, {120, 48}}") +
                                   frameEntry("a &amp; b.png", "{{0,200},{7,9}}")));
        // The paths must be copied before the next line clears them, or TearDown would have
        // nothing to restore.
        savedPaths = Files::shared().searchPaths();
        Files::shared().clearSearchPaths();
        Files::shared().addSearchPath(dir + "/");
        Pictures::shared().clear();
        Director::shared().reset();
    }
    void TearDown() override {
        // Ptr locals have already released their widgets when the test body ends, but a count of 0
        // only leaves an object in the pool. drainPool is what deletes them, so they don't linger
        // into the next test.
        Director::shared().reset();
        drainPool();
        Pictures::shared().clear();
        Files::shared().clearSearchPaths();
        for (const auto& p : savedPaths) Files::shared().addSearchPath(p);
        fs::remove_all(dir);
    }
    // An empty root means dir. The stream is a temporary, so the file is flushed and closed when
    // the statement ends and can be read straight away. Folders are not created here: "img/" works
    // because SetUp made it in both roots.
    void write(const std::string& rel, const std::string& bytes, const std::string& root = "") {
        std::ofstream((root.empty() ? dir : root) + "/" + rel, std::ios::binary) << bytes;
    }
};

TEST_F(PicturesTest, SheetFramesAreRead) {
    auto& pics = Pictures::shared();
    EXPECT_FALSE(pics.isSheetLoaded("sheet"));
    ASSERT_TRUE(pics.loadSheet("sheet"));
    EXPECT_TRUE(pics.isSheetLoaded("sheet"));
    EXPECT_TRUE(pics.loadSheet("sheet"));  // again: a no-op
    const SheetFrame* f = pics.frame("button.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sheet, "sheet");
    // The rectangle text is {{x,y},{width,height}}. This frame is written with spaces after its
    // commas and p1.png without, so both spellings are covered.
    EXPECT_EQ(f->rect, (Rect{104, 2, 120, 48}));
    EXPECT_EQ(pics.size("p1.png", true), (Size{100, 160}));
    EXPECT_EQ(pics.size("a & b.png", true), (Size{7, 9}));  // entities decoded
    EXPECT_EQ(pics.size("nope.png", true), Size());
    EXPECT_EQ(pics.size("p1.png", false), Size());  // a frame is not a file
    // metadata is a key in the same file, but it sits next to the frames dictionary and not inside
    // it.
    EXPECT_EQ(pics.frame("metadata"), nullptr);
}

TEST_F(PicturesTest, BrokenSheetsAreRefusedWhole) {
    // Pairs of sheet name and file contents. In bad_rect a good frame comes before the broken one,
    // which tells a sheet refused whole from one that keeps the frames read before the error.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"truncated", plist(frameEntry("x.png", "{{0,0},{1,1}}")).substr(0, 200)},
        {"not_xml", "frames: x.png 0 0 1 1"},
        {"no_frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"bad_rect",
         plist(frameEntry("ok.png", "{{0,0},{1,1}}") + frameEntry("x.png", "{{0,0},{1}}"))},
        {"negative", plist(frameEntry("x.png", "{{0,0},{-4,1}}"))},
        {"not_finite", plist(frameEntry("x.png", "{{0,0},{nan,1e99}}"))},
        {"key_without_value", "<plist><dict><key>frames</key></dict></plist>"},
        {"value_without_key", "<plist><dict><string>x</string></dict></plist>"},
        // A refused container must leave nothing behind that later elements write into.
        {"dict_without_key",
         "<plist><dict><key>frames</key><dict/><dict><key>a</key><string>b</string>"
         "<key>c</key><dict><key>d</key><true/></dict></dict></dict></plist>"},
        {"array_without_key",
         "<plist><dict><array><string>x</string><array/></array><key>k</key></dict></plist>"},
        {"second_root", "<plist><dict/><array><dict/></array></plist>"},
        // Far deeper than any sheet; freeing such a tree once overflowed the stack.
        {"deep", "<plist>" + repeat("<array>", 300000) + repeat("</array>", 300000) + "</plist>"},
    };
    for (const auto& [name, text] : bad) {
        write(name + ".plist", text);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Pictures::shared().loadSheet(name)) << name;
        std::string log = ::testing::internal::GetCapturedStderr();
        // One refusal must give exactly one line, so the newlines are counted; the next check ties
        // that line to the sheet's name.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << name << ": " << log;
        EXPECT_NE(log.find("sheet " + name + ".plist refused: "), std::string::npos) << log;
        EXPECT_FALSE(Pictures::shared().isSheetLoaded(name)) << name;
    }
    // Four levels, as the build's sheets have them (a frame's aliases in an array), still load.
    write("aliases.plist",
          "<plist><dict><key>frames</key><dict><key>f.png</key><dict>"
          "<key>aliases</key><array><string>g.png</string></array>"
          "<key>frame</key><string>{{1,2},{3,4}}</string></dict></dict>"
          "</dict></plist>");
    EXPECT_TRUE(Pictures::shared().loadSheet("aliases"));
    EXPECT_EQ(Pictures::shared().size("f.png", true), (Size{3, 4}));
    // ok.png was well formed but belonged to the refused bad_rect sheet, so it must not have been
    // registered.
    EXPECT_EQ(Pictures::shared().frame("ok.png"), nullptr);
    EXPECT_EQ(Pictures::shared().frame("x.png"), nullptr);
    EXPECT_FALSE(Pictures::shared().loadSheet("missing"));
}

TEST_F(PicturesTest, PngHeaderSizes) {
    int w = 0, h = 0;
    ASSERT_TRUE(Pictures::pngSize(dir + "/img/tiny.png", w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);

    std::string png(reinterpret_cast<const char*>(kPng), sizeof kPng);
    std::string big = png;
    // Width is stored big-endian in bytes 16 to 19 and height in bytes 20 to 23. Here 0x0470 is 4
    // × 256 + 112 = 1136, and 0x0280 is 2 × 256 + 128 = 640. The chunk's checksum is left as it
    // was, and the size must still be read.
    big[16] = 0x00, big[17] = 0x00, big[18] = 0x04, big[19] = 0x70;        // width 1136
    big[20] = 0x00, big[21] = 0x00, big[22] = 0x02, big[23] = char(0x80);  // height 640
    std::string noIhdr = png;
    // Byte 12 is the first letter of the chunk type IHDR; the signature before it stays valid, so
    // this case fails on the chunk type alone.
    noIhdr[12] = 'X';
    std::string zero = png;
    // Byte 19 held the whole width of 3, so the picture becomes 0 pixels wide.
    zero[19] = 0;
    std::string huge = png;
    // Sets the top bit of the width, giving 0x80000003, which doesn't fit in a 32-bit signed int.
    huge[16] = char(0x80);
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"big.png", big, true},
        {"short.png", png.substr(0, 20), false},
        {"text.png", "hello, world, this is not a picture", false},
        {"no_ihdr.png", noIhdr, false},
        {"zero.png", zero, false},
        {"huge.png", huge, false},
        {"empty.png", "", false},
    };
    for (const auto& [name, bytes, ok] : cases) {
        write(name, bytes);
        w = h = -1;
        EXPECT_EQ(Pictures::pngSize(dir + "/" + name, w, h), ok) << name;
    }
    // Read again because the loop has since overwritten w and h with later cases.
    Pictures::pngSize(dir + "/big.png", w, h);
    EXPECT_EQ(w, 1136);
    EXPECT_EQ(h, 640);
    EXPECT_FALSE(Pictures::pngSize(dir + "/missing.png", w, h));
    EXPECT_FALSE(Pictures::pngSize(dir, w, h));  // a folder
    // A pipe named by a data file is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir + "/pipe.png").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer appears. None does here, so a
    // plain open would hang the test instead of failing it.
    EXPECT_FALSE(Pictures::pngSize(dir + "/pipe.png", w, h));
}

TEST_F(PicturesTest, WidgetSizesFollowThePictures) {
    ASSERT_TRUE(Pictures::shared().loadSheet("sheet"));
    Ptr<ImageView> fromFile(ImageView::create("img/tiny.png", false));
    EXPECT_EQ(fromFile->contentSize(), (Size{3, 5}));
    Ptr<ImageView> fromSheet(ImageView::create("p1.png", true));
    EXPECT_EQ(fromSheet->contentSize(), (Size{100, 160}));
    EXPECT_EQ(fromSheet->picture(), (Picture{"p1.png", true}));
    // Loading another picture into an existing view must resize it, here from 100 × 160 to 120 ×
    // 48.
    fromSheet->loadPicture("button.png", true);
    EXPECT_EQ(fromSheet->contentSize(), (Size{120, 48}));
    Ptr<ImageView> unknown(ImageView::create("img/none.png", false));
    EXPECT_EQ(unknown->contentSize(), Size());

    Ptr<Button> b(Button::create());
    b->loadPictures("button.png", "p1.png", "", true);  // the pressed picture doesn't size it
    EXPECT_EQ(b->contentSize(), (Size{120, 48}));
    EXPECT_TRUE(b->disabledPicture().empty());
    b->setEnabled(false);
    EXPECT_EQ(b->shownPicture().name, "button.png");  // no disabled picture: stays normal

    // Centred by default: the hit area is the picture around the position.
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    // The button was disabled above to check its shown picture; it is enabled again before the hit
    // tests.
    b->setEnabled(true);
    b->setTouchEnabled(true);
    b->setPosition(568, 320);
    scene->addChild(b.get());
    // Half of 120 × 48 is 60 × 24, so the corner is at 568 - 60 = 508 and 320 - 24 = 296. The two
    // probes below lie one unit inside the left edge and one unit outside it.
    EXPECT_EQ(b->worldBoundingBox(), (Rect{508, 296, 120, 48}));
    EXPECT_EQ(Director::shared().widgetAt({509, 297}), b.get());
    EXPECT_EQ(Director::shared().widgetAt({507, 297}), nullptr);

    // Digit atlas: one cell per character; fixed label dimensions win over the text.
    Ptr<AtlasLabel> digits(AtlasLabel::create("1234", "img/tiny.png", 20, 24, '0'));
    // Four characters of 20 make 80. The cell size comes from the arguments: the picture itself is
    // just 3 × 5.
    EXPECT_EQ(digits->contentSize(), (Size{80, 24}));
    digits->setString("7");
    EXPECT_EQ(digits->contentSize(), (Size{20, 24}));
    Ptr<Label> label(Label::create("abc", "fonts/NanumGothic.ttf", 20));
    EXPECT_GT(label->contentSize().width, 0);
    label->setDimensions({300, 0});  // fixed width, height of the text
    EXPECT_EQ(label->contentSize().width, 300);
    // Compared with a fresh measurement and not a constant, since the height depends on the font.
    EXPECT_EQ(label->contentSize().height,
              Director::shared().measureText("abc", label->style()).height);
    label->setDimensions({300, 40});
    label->setString("a much longer text than fits");
    EXPECT_EQ(label->contentSize(), (Size{300, 40}));
}

TEST_F(PicturesTest, FilesSearchInOrder) {
    auto& files = Files::shared();
    // The same relative name now exists in both folders with different contents, so the result
    // shows which folder won.
    write("img/tiny.png", "second", second);
    write("only_second.txt", "2", second);
    files.addSearchPath(second);
    files.addSearchPath(dir);  // a duplicate is ignored
    // SetUp added dir with a trailing slash and the line above adds it without one; both count as
    // the same folder, leaving dir and second.
    EXPECT_EQ(files.searchPaths().size(), 2u);
    EXPECT_EQ(files.fullPath("img/tiny.png"), dir + "/img/tiny.png");
    EXPECT_EQ(files.fullPath("only_second.txt"), second + "/only_second.txt");
    EXPECT_EQ(files.fullPath(dir + "/sheet.plist"), dir + "/sheet.plist");  // absolute
    EXPECT_EQ(files.fullPath(dir + "/none"), "");
    EXPECT_EQ(files.fullPath("img"), "");  // folders are not files
    EXPECT_EQ(files.fullPath(""), "");
    std::string text;
    ASSERT_TRUE(files.readAll("only_second.txt", text));
    EXPECT_EQ(text, "2");
    ASSERT_TRUE(files.readAll("img/tiny.png", text));
    // The size also proves which file was read, as the copy in second holds 6 bytes.
    EXPECT_EQ(text.size(), sizeof kPng);  // binary intact
    EXPECT_FALSE(files.readAll("missing.txt", text));
    EXPECT_TRUE(files.exists("sheet.plist"));
    files.clearSearchPaths();
    EXPECT_FALSE(files.exists("sheet.plist"));
}

TEST_F(PicturesTest, AtlasLabelDrawsOneCellPerCharacter) {
    // A canvas that records atlas cells instead of drawing them; the other drawing calls do
    // nothing.
    struct Regions : Canvas {
        std::vector<std::pair<Rect, Vec2>> cells;  // source cell, where its corner lands
        void drawPicture(const Picture&, const Affine&, Size, float, Color3) override {}
        void drawPictureRegion(const Picture& p, Rect src, const Affine& world, Size,
                               float) override {
            EXPECT_EQ(p, (Picture{"digits.png", false}));
            // The label's local origin for this cell, taken through the world transform, gives the
            // spot on screen where the cell's corner lands.
            cells.emplace_back(src, world.apply({0, 0}));
        }
        void fillRect(const Affine&, Size, Color3, float) override {}
        void drawText(const std::string&, const TextStyle&, const Affine&, Size, float) override {}
        void pushClip(const Rect&) override {}
        void popClip() override {}
    };
    std::string map(reinterpret_cast<const char*>(kPng), sizeof kPng);
    // Bytes 16 and 17 are already zero, so these two make the width 200.
    map[18] = 0, map[19] = char(200);  // ten cells of 20
    write("digits.png", map);
    Ptr<AtlasLabel> l(AtlasLabel::create("9/0", "digits.png", 20, 24, '0'));
    // With the anchor at the corner, the label's position is where its first cell lands, so the
    // expected values need no centring offset.
    l->setAnchorPoint(0, 0);
    l->setPosition(100, 10);
    Regions canvas;
    l->visit(canvas, Affine{}, 1.0f);
    // '/' comes before '0' in the map: it leaves a gap rather than reading outside the picture.
    ASSERT_EQ(canvas.cells.size(), 2u);
    // '9' is nine past the start character '0', so its cell begins at 9 × 20 = 180.
    EXPECT_EQ(canvas.cells[0].first, (Rect{180, 0, 20, 24}));
    EXPECT_EQ(canvas.cells[0].second, (Vec2{100, 10}));
    EXPECT_EQ(canvas.cells[1].first, (Rect{0, 0, 20, 24}));
    // '0' is the third character: 100 + 2 × 20 = 140. The skipped '/' still takes up its 20 units.
    EXPECT_EQ(canvas.cells[1].second, (Vec2{140, 10}));
    // ':' follows '9' in ASCII, so its cell would begin at 10 × 20 = 200, exactly where the
    // picture ends.
    l->setString(":");  // one past the last cell
    canvas.cells.clear();
    l->visit(canvas, Affine{}, 1.0f);
    EXPECT_TRUE(canvas.cells.empty());
}

TEST_F(PicturesTest, TheBuildsSheetLoads) {
    std::string res = GOSTOP_RES_DIR;
    if (!fs::exists(res + "/paes.plist")) GTEST_SKIP() << "resources not generated";
    // Added after the temporary folder, which has no paes.plist, so the lookup falls through to
    // the resource folder.
    Files::shared().addSearchPath(res);
    ASSERT_TRUE(Pictures::shared().loadSheet("paes"));
    Size card = Pictures::shared().size("p0.png", true);
    // An unknown frame gives (0,0), so this shows that p0.png was really found in the sheet.
    EXPECT_GT(card.width, 0);
    EXPECT_GT(card.height, card.width);  // cards stand upright
}

}  // namespace
