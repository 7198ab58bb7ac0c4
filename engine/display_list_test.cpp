/*
 * Checks FrameDiff against real frames: the fixture runs a small scene in the shared director and
 * records it as the frame before. A test then changes the scene or lets frames pass, and damage
 * records the frame after and lists what the diff reports. Where the starting point has to be
 * later than SetUp, the test records before_ again itself.
 */
#include "engine/display_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/armature.h"
#include "engine/director.h"
#include "engine/widgets.h"

using namespace eng;

namespace {

// A small screen: a background, two overlapping cards, a label, a clipping panel with a child.
class FrameChanges : public ::testing::Test {
  public:
    void SetUp() override {
        Director::shared().reset();
        scene_ = Scene::create();
        bg_ = ImageView::create("bg.png", false);
        bg_->setContentSize({1136, 640});
        scene_->addChild(bg_);
        for (ImageView*& c : cards_) {
            c = ImageView::create("card.png", false);
            c->setContentSize({100, 160});
            scene_->addChild(c);
        }
        // The cards share picture and size, so only their transforms tell them apart. They are 50
        // and 20 units apart at a size of 100 by 160, hence the overlap that the order case needs.
        cards_[0]->setPosition(300, 200);
        cards_[1]->setPosition(350, 220);
        label_ = Label::create("8점", "fonts/NanumGothic.ttf", 24);
        label_->setPosition(900, 500);
        scene_->addChild(label_);
        panel_ = Panel::create();
        panel_->setClipping(true);
        panel_->setContentSize({200, 100});
        panel_->setPosition(20, 20);
        inner_ = ImageView::create("pee.png", false);
        inner_->setContentSize({48, 77});
        panel_->addChild(inner_);
        scene_->addChild(panel_);
        Director::shared().runWithScene(scene_);
        // Has to come last, when the scene is complete and running; anything added later would
        // show up as damage.
        record(before_);
    }
    void TearDown() override {
        // The fixture lets go of the scene before the director does, and the pool is drained last
        // to delete what was released. The raw widget pointers are not valid after this.
        scene_.reset();
        Director::shared().reset();
        drainPool();
    }
    static void record(DisplayList& l) {
        // Without this the new frame would be appended to the one recorded earlier.
        l.clear();
        Director::shared().render(l);
    }
    // Commands of the frame before and of this frame that the diff reports.
    std::vector<std::string> damage() {
        record(after_);
        std::vector<std::string> out;
        diff_.run(before_, after_, [&](const DisplayList& l, std::size_t i) {
            // The list's address tells which frame a command belongs to. New entries come before
            // old ones because the diff goes through the later list first.
            out.push_back(std::string(&l == &before_ ? "old " : "new ") +
                          (l[i].kind == DrawCommand::Kind::Text ? l[i].text : l[i].picture.name));
        });
        return out;
    }

    Ptr<Scene> scene_;
    ImageView* bg_ = nullptr;
    ImageView* cards_[2] = {};
    Label* label_ = nullptr;
    Panel* panel_ = nullptr;
    ImageView* inner_ = nullptr;
    DisplayList before_, after_;
    FrameDiff diff_;
};

TEST_F(FrameChanges, AQuietFrameReportsNothing) {
    // Frames pass, a hidden node's action runs, a transparent one changes: nothing shows.
    auto* hidden = ImageView::create("arrow.png", false);
    hidden->setVisible(false);
    scene_->addChild(hidden);
    hidden->runAction(act::forever(act::moveBy(0.5, {0, 10})));
    cards_[0]->setOpacity(0);
    // The starting frame must already lack the transparent card, or its disappearance would be
    // reported. Moving it afterwards changes nothing, as it is not recorded at opacity 0.
    record(before_);
    for (int i = 0; i < 10; ++i) Director::shared().frame(1.0 / 60);
    cards_[0]->setPosition(10, 10);
    label_->setString("8점");  // the same text again
    EXPECT_EQ(damage(), std::vector<std::string>{});
}

TEST_F(FrameChanges, EachVisibleChangeDamagesOnlyWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(FrameChanges&)> change;
        std::vector<std::string> damaged;
    };
    // A changed command is reported twice, with its new and its old look; a removed one only as
    // old, an added one only as new. In the order case the first card goes from before the second
    // to the end, so its old place falls below the highest one kept and it alone is reported.
    const std::vector<Case> cases = {
        {"move",
         [](FrameChanges& f) { f.cards_[0]->setPosition(310, 200); },
         {"new card.png", "old card.png"}},
        {"opacity",
         [](FrameChanges& f) { f.cards_[1]->setOpacity(128); },
         {"new card.png", "old card.png"}},
        {"scale", [](FrameChanges& f) { f.label_->setScale(1.06f); }, {"new 8점", "old 8점"}},
        {"rotation",
         [](FrameChanges& f) { f.cards_[0]->setRotation(5); },
         {"new card.png", "old card.png"}},
        {"tint",
         [](FrameChanges& f) {
             f.cards_[0]->setColor({128, 128, 128});
         },
         {"new card.png", "old card.png"}},
        {"picture",
         [](FrameChanges& f) { f.cards_[1]->loadPicture("back.png", false); },
         {"new back.png", "old card.png"}},
        {"text", [](FrameChanges& f) { f.label_->setString("16점"); }, {"new 16점", "old 8점"}},
        {"hidden", [](FrameChanges& f) { f.label_->setVisible(false); }, {"old 8점"}},
        {"removed", [](FrameChanges& f) { f.cards_[0]->removeFromParent(); }, {"old card.png"}},
        {"added",
         [](FrameChanges& f) { f.scene_->addChild(ImageView::create("arrow.png", false)); },
         {"new arrow.png"}},
        // The two cards overlap: drawn the other way round, one of them is redrawn.
        {"order", [](FrameChanges& f) { f.cards_[0]->setLocalZOrder(5); }, {"new card.png"}},
        // The child keeps its own transform but its clip moved.
        {"clip",
         [](FrameChanges& f) {
             // The width goes from 200 to 150. The child's own fields stay equal, and the
             // difference comes from the clip rectangle in its chain.
             f.panel_->setContentSize({150, 100});
         },
         {"new pee.png", "old pee.png"}},
        {"parent fades",
         [](FrameChanges& f) { f.panel_->setOpacity(200); },
         {"new pee.png", "old pee.png"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh scene, so changes don't add up. The framework also runs
        // SetUp and TearDown once around the whole test, so both must stand being repeated.
        SetUp();
        c.change(*this);
        EXPECT_EQ(damage(), c.damaged) << c.what;
        TearDown();
    }
}

TEST_F(FrameChanges, RunningActionsArmaturesAndAnotherSceneChangeTheFrame) {
    cards_[0]->runAction(act::moveBy(1.0, {60, 0}));
    // A move of 60 units in a second is about 1 unit a frame; transforms are compared exactly, so
    // even that counts.
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(damage(), (std::vector<std::string>{"new card.png", "old card.png"}));

    ASSERT_TRUE(ArmatureCache::shared().loadFrom("blink", R"(armature blink
movement go 1.0 loop
layer star.png
key 0.0 0 0 1.0 0 255
key 1.0 40 0 1.0 0 0
)"));
    auto* a = Armature::create("blink");
    a->play("go");
    scene_->addChild(a);
    // With the card still moving, it would be reported along with the star.
    cards_[0]->stopAllActions();
    Director::shared().frame(1.0 / 60);
    // Recorded after one frame with the armature in the scene, so that the star is in both frames
    // and shows as changed, not as added.
    record(before_);
    Director::shared().frame(1.0 / 60);
    EXPECT_EQ(damage(), (std::vector<std::string>{"new star.png", "old star.png"}));

    auto* next = Scene::create();
    next->addChild(ImageView::create("menu_bg.png", false));
    Director::shared().replaceScene(next);
    // The replacement waits for the next frame, so this still records the old scene.
    record(before_);
    Director::shared().frame(1.0 / 60);
    const auto all = damage();
    // The other commands of the old scene are reported as well, so the test looks for one picture
    // from each scene instead of comparing the whole list.
    EXPECT_NE(std::find(all.begin(), all.end(), "new menu_bg.png"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "old bg.png"), all.end());
    // The cache is shared, so the blink armature would otherwise stay loaded for later tests.
    ArmatureCache::shared().clear();
}

}  // namespace
