// The player panel's line of capture counts stays inside the panel, whatever the counts.
#include "match/info_layer.h"

#include <gtest/gtest.h>

#include "test_support/match_fixture.h"

TEST(InfoLayer, CountsLineFitsThePanelWithTwoDigitCounts) {
    MatchFixture m;
    ASSERT_TRUE(m.start(1));
    infoLayer* info = m.game()->myInfo;
    ASSERT_NE(info, nullptr);
    info->addCounts(5, 9, 10, 26);
    const eng::Label* line = info->countsLabel;
    EXPECT_EQ(line->string(), "광 5장  열끗 9장  띠 10장  피 26장");
    const float right = line->position().x + line->contentSize().width * line->scaleX();
    EXPECT_LE(right, info->panel->contentSize().width - line->position().x);
    EXPECT_FLOAT_EQ(line->scaleX(), line->scaleY());  // shrunk, not squeezed
}
