/*
 * Checks the money text, the saved globals, the score digits, touches on stacked panels, toasts
 * and the sound rules. Tests that need the store, running frames or the audio log build a
 * GameFixture first and work through its d(). The round-trip tests set a global, save it, spoil
 * it, load it and compare, so a load that does nothing is caught.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/clock.h"
#include "engine/pictures.h"
#include "test_support/game_fixture.h"
#include "ui/layer_message.h"
#include "ui/sound.h"
#include "ui/util_image.h"

// A unit goes in front of each full group of four while characters remain to its left: 1234567
// splits into 123 and 4567, but 1234 gets no unit. The minus sign counts as such a character,
// hence "-u11234". The largest int64_t has 19 digits and needs four units, so the first one comes
// round again.
TEST(UtilImage, MakeStrCommaGroupsOfFour) {
    struct Case {
        long long v;
        const char* want;
    } cases[] = {
        {1234567, "123u14567"},
        {1234, "1234"},
        {0, "0"},
        {-1234, "-u11234"},
        {1000000000, "10u20000u10000"},
        {12345, "1u12345"},
        {9223372036854775807LL, "922u13372u30368u25477u15807"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilImage::makeStrComma(c.v, "u1", "u2", "u3"), c.want);
    EXPECT_EQ(UtilImage::makeStrComma(5, nullptr, nullptr, nullptr), "5");
}

TEST(UtilImage, SavedStateHelpers) {
    GameFixture f;
    EXPECT_EQ(UtilImage::getCharGum(0), 0);
    // Characters are numbered 1 to 9, so 0 and 10 lie just outside.
    EXPECT_EQ(UtilImage::getCharGum(10), 0);
    UtilImage::setCharGumek(10, 5);  // out of range: nothing
    UtilImage::setCharGumek(2, 3000000000LL);
    EXPECT_EQ(CH2_GUM, 3000000000LL);
    UtilImage::saveCHARGUM();
    CH2_GUM = 0;
    UtilImage::loadCHARGUM();
    EXPECT_EQ(CH2_GUM, 3000000000LL);        // kept whole above 2^31
    f.d().store().setInt("CHGUM5", 123456);  // an old 32-bit value reads back
    UtilImage::loadCHARGUM();
    EXPECT_EQ(CH5_GUM, 123456);

    CH1_PSN = 2;
    EXPECT_EQ(UtilImage::setPasanCount(0), 2);  // changes nothing, still saves
    EXPECT_EQ(f.d().store().getInt("CHPSN1", -1), 2);
    EXPECT_EQ(UtilImage::setPasanCount(4), 1);
    EXPECT_EQ(UtilImage::getCharStartGum(0), 50000);
    EXPECT_EQ(UtilImage::getCharINIGUM(6), 3000000);
    EXPECT_EQ(UtilImage::getCharINIGUM(1), 0);

    f.d().store().setDouble("MYGUM", 0.9);
    UtilImage::loadMYGUM();
    EXPECT_EQ(GUM_MY, 50000);
    EXPECT_EQ(f.d().store().getDouble("MYGUM", 0), 50000.0);
    // A double holds each whole number up to 2^53 exactly; above that, neighbouring sums start to
    // merge.
    f.d().store().setDouble("MYGUM", 9007199254740992.0);  // 2^53 survives
    UtilImage::loadMYGUM();
    EXPECT_EQ(GUM_MY, 9007199254740992LL);
    // The cap of 9.2e18 lies a little under the int64_t limit of about 9.223e18. Converting 1e19
    // or infinity straight to int64_t is undefined in C++, so the cap has to be applied before the
    // conversion.
    for (double huge : {9.2e18, 1e19, 1e300, std::numeric_limits<double>::infinity()}) {
        f.d().store().setDouble("MYGUM", huge);  // saturated money is kept, not lost
        UtilImage::loadMYGUM();
        EXPECT_EQ(GUM_MY, 9200000000000000000LL) << huge;
    }
    // NaN fails every ordered comparison, so a check such as value < 1 would let it through; it
    // must end in the start sum just like a negative value.
    for (double bad : {-5.0, std::numeric_limits<double>::quiet_NaN()}) {
        f.d().store().setDouble("MYGUM", bad);
        UtilImage::loadMYGUM();
        EXPECT_EQ(GUM_MY, 50000) << bad;
    }

    // Time stamps past 2038.
    struct Stamp {
        const char* key;
        int64_t* global;
        void (*save)();
        void (*load)();
    } stamps[] = {{"CTIME", &CTIME, UtilImage::saveCTIME, UtilImage::loadCTIME},
                  {"DTIME", &DTIME, UtilImage::saveDTIME, UtilImage::loadDTIME}};
    // 4102444800 is above 2147483647, the largest signed 32-bit value, so a narrowing on the way
    // to the store or back would change it.
    for (const Stamp& t : stamps) {
        *t.global = 4102444800LL;
        t.save();
        EXPECT_EQ(f.d().store().getInt64(t.key, 0), 4102444800LL) << t.key;
        *t.global = 0;
        t.load();
        EXPECT_EQ(*t.global, 4102444800LL) << t.key;
    }

    gProlog = 1;
    GBACKVIEW = 3;
    UtilImage::resetDataIni();
    EXPECT_EQ(gProlog, 1);
    EXPECT_EQ(GBACKVIEW, 3);
    EXPECT_EQ(CH2_GUM, 100000);
    EXPECT_EQ(CH4_PSN, 0);
    // The reset has to reach the store as well as the globals, or the next load would bring the
    // old values back.
    EXPECT_EQ(f.d().store().getInt("CHPSN4", -1), 0);
    EXPECT_EQ(f.d().store().getInt("JUMGUM", -1), 100);
}

// Every saved global goes to the store under its own key and comes back from it.
TEST(UtilImage, EverySavedGlobalHasItsKey) {
    GameFixture f;
    struct Case {
        std::string key;
        int* global;
        int value;
    };
    std::vector<Case> ints = {
        {"PROLOG", &gProlog, 1},  {"SOUND", &gSound, 0},     {"SPEED", &gSpeed, 0},
        {"WHO", &gWho, 1},        {"PAN", &gPan, 2},         {"PAN2", &GPAN2, 0},
        {"PAN3", &GPAN3, 0},      {"PYENGA", &GO_PYENGA, 1}, {"JUMGUM", &JUM_GUMEK, 400},
        {"BVIEW", &GBACKVIEW, 3}, {"OVIEW", &GOTHVIEW, 4},
    };
    // Each slot gets its own number as value, so two slots with swapped or shared keys would show.
    for (int n = 1; n <= 9; ++n) ints.push_back({"CHPSN" + std::to_string(n), charPasanSlot(n), n});
    for (const Case& c : ints) *c.global = c.value;
    for (int n = 1; n <= 9; ++n) *charGumSlot(n) = 1000 + n;
    GUM_MY = 123456;
    UtilImage::saveConf();
    UtilImage::saveJUM_GUM();
    UtilImage::saveVIEWS();
    UtilImage::savePASAN();
    UtilImage::saveCHARGUM();
    UtilImage::saveMYGUM();
    // The store is read directly, because a save and a load that shared the same wrong key would
    // still agree with each other.
    for (const Case& c : ints) EXPECT_EQ(f.d().store().getInt(c.key, -1), c.value) << c.key;
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(f.d().store().getInt64("CHGUM" + std::to_string(n), -1), 1000 + n) << n;
    EXPECT_EQ(f.d().store().getDouble("MYGUM", -1), 123456.0);

    // -7 is neither a value saved above nor the default -1, so a global that its load misses keeps
    // it and fails below.
    for (const Case& c : ints) *c.global = -7;
    for (int n = 1; n <= 9; ++n) *charGumSlot(n) = -7;
    GUM_MY = -7;
    UtilImage::loadConf();
    UtilImage::loadJUM_GUM();
    UtilImage::loadVIEWS();
    UtilImage::loadPASAN();
    UtilImage::loadCHARGUM();
    UtilImage::loadMYGUM();
    for (const Case& c : ints) EXPECT_EQ(*c.global, c.value) << c.key;
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(UtilImage::getCharGum(n), 1000 + n) << n;
    EXPECT_EQ(GUM_MY, 123456);
}

// With no stamp saved yet, each load sets its stamp one full waiting period before now, so the
// wait already counts as over.
TEST(UtilImage, FirstVideoIsAvailableAtOnce) {
    GameFixture f;
    eng::Clock::set([] { return int64_t{5000000000}; });
    UtilImage::loadCTIME();
    UtilImage::loadDTIME();
    // The clock is process-wide: left pinned, it would reach later tests.
    eng::Clock::set(nullptr);
    EXPECT_EQ(CTIME, 5000000000LL - TIME_24);
    EXPECT_EQ(DTIME, 5000000000LL - TIME_D);
    EXPECT_EQ(f.d().store().getInt64("CTIME", 0), CTIME);
}

// Positions are worked out from the holder's centre, (50, 20). Two digits start 20 to the left of
// it, three digits 30, and each 1 moves the start right by 3. So 11 starts at 50 - 20 + 6 = 36 and
// its second digit stands 17 further on, at 53.
TEST(UtilImage, AddScorePlacesDigits) {
    GameFixture f;
    UtilImage::loadImageByPlist("paes");
    auto* holder = eng::make<eng::ImageView>();
    eng::Ptr<eng::ImageView> keep(holder);
    holder->setContentSize({100, 40});
    UtilImage::addScore(holder, 7);
    ASSERT_EQ(holder->childCount(), 1u);
    EXPECT_EQ(holder->children()[0]->position(), eng::Vec2(50, 20));
    UtilImage::addScore(holder, 11);
    ASSERT_EQ(holder->childCount(), 2u);
    EXPECT_FLOAT_EQ(holder->children()[0]->position().x, 50 - 20 + 6);
    EXPECT_FLOAT_EQ(holder->children()[1]->position().x, 50 - 20 + 6 + 17);
    UtilImage::addScore(holder, 120);
    ASSERT_EQ(holder->childCount(), 3u);
    EXPECT_FLOAT_EQ(holder->children()[0]->position().x, 50 - 30 + 3);
    EXPECT_FLOAT_EQ(holder->children()[1]->position().x, 50 - 30 + 3 + 17);
    EXPECT_FLOAT_EQ(holder->children()[2]->position().x, 50 - 30 + 3 + 37);
    auto* d = dynamic_cast<eng::ImageView*>(holder->children()[2]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->picture().name, "score_0.png");
    // Back to one digit: the first picture is reused, the others go.
    const eng::Node* first = holder->children()[0];
    UtilImage::addScore(holder, 8);
    ASSERT_EQ(holder->childCount(), 1u);
    EXPECT_EQ(holder->children()[0], first);
    EXPECT_EQ(holder->children()[0]->position(), eng::Vec2(50, 20));
    EXPECT_EQ(dynamic_cast<eng::ImageView*>(holder->children()[0])->picture().name, "score_8.png");
    // Anything that is not a digit is cleared first.
    holder->addChild(eng::Label::create("x", "fonts/NanumGothic.ttf", 10));
    // The label makes addScore drop all children, the 8 included, so both digits are new pictures.
    UtilImage::addScore(holder, 45);
    ASSERT_EQ(holder->childCount(), 2u);
    for (const eng::Node* c : holder->children())
        EXPECT_NE(dynamic_cast<const eng::ImageView*>(c), nullptr);
}

// The button lies at z 0 under two visible panels that cover the same area. The one at z 5 takes
// no touches, so the hit test has to pass through it to the button; the one at z 6 takes them and
// shields the button.
TEST(UtilImage, LayoutWithoutTouchLetsTouchesThrough) {
    GameFixture f;
    auto* scene = eng::Scene::create();
    eng::Director::shared().runWithScene(scene);
    eng::Button* b = UtilImage::createUIButton(scene, "button.png", "button2.png", "button2.png",
                                               true, 1, 0, 568, 320, 0);
    b->setContentSize({200, 80});
    UtilImage::createLayout(scene, 2, 5, 0, 0, 1136, 640, false, true);
    EXPECT_EQ(eng::Director::shared().widgetAt({568, 320}), b);
    eng::Panel* blocking = UtilImage::createLayout(scene, 3, 6, 0, 0, 1136, 640, true, true);
    EXPECT_EQ(eng::Director::shared().widgetAt({568, 320}), blocking);
}

TEST(Toast, GoesOnTouchOrAfterFiveSeconds) {
    GameFixture f;
    auto* scene = eng::Scene::create();
    eng::Director::shared().runWithScene(scene);
    auto* toasts = LayerMessage::create();
    scene->addChild(toasts, 50);
    f.d().frames(1);

    toasts->showMessage("안녕하세요");
    f.d().frames(1);
    eng::Label* text = f.d().findByText("안녕하세요");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(f.d().isShown(text));
    f.d().tapAt({100, 100});
    f.d().frames(1);
    EXPECT_EQ(f.d().findByText("안녕하세요"), nullptr);

    toasts->showMessage("first");
    f.d().advance(2);
    toasts->showMessage("second");
    // Each toast counts its own time: after 2 + 3.05 s the first has passed 5 s, while the second
    // stands at 3.05 s and must remain. The extra 0.05 keeps the check off the exact boundary.
    f.d().advance(3.05);  // the first has been up 5 s
    EXPECT_EQ(f.d().findByText("first"), nullptr);
    EXPECT_NE(f.d().findByText("second"), nullptr);
    // A touch removes the toast on top, not the emptied one below it.
    f.d().tapAt({100, 100});
    f.d().frames(1);
    EXPECT_EQ(f.d().findByText("second"), nullptr);
}

TEST(Sound, RulesOfSoundOffAndMatches) {
    GameFixture f;
    gSound = 0;
    EXPECT_EQ(Sound::playEffect("fx/fx_touch.mp3"), -1);
    Sound::playBGM("bgm/bgm_main.mp3", true);
    Sound::resumeBGM();
    EXPECT_TRUE(f.d().audio().empty());

    // Sound is on from here, so only isINGAME can keep the music out.
    gSound = 1;
    isINGAME = true;
    Sound::playBGM("bgm/bgm_main.mp3", true);
    Sound::resumeBGM();
    EXPECT_TRUE(f.d().audio().empty());
    EXPECT_GT(Sound::playEffect("fx/fx_badak.mp3"), 0);
    EXPECT_TRUE(f.d().heard("fx/fx_badak.mp3"));
    isINGAME = false;
    Sound::playBGM("bgm/bgm_main.mp3", true);
    EXPECT_TRUE(f.d().heard("bgm/bgm_main.mp3"));

    gWho = 1;
    EXPECT_EQ(Sound::voice("fx/fx_kiss"), "fx/fx_kiss_m.mp3");
    gWho = 0;
    EXPECT_EQ(Sound::voice("fx/fx_kiss"), "fx/fx_kiss_w.mp3");
}
