#include "app/headless_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/test_support.h"

namespace {

std::string transcriptOf(GameFixture& f) {
    std::FILE* out = std::tmpfile();
    HeadlessSession session;
    session.out = out;
    EXPECT_EQ(runHeadlessSession(*nativeAppCreate(), session), 0);
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    (void)f;
    return text;
}

}  // namespace

TEST(HeadlessSession, WalksTheTitleToTheMenuByTouch) {
    GameFixture f;
    const std::string first = transcriptOf(f);
    EXPECT_NE(first.find("title: rating notice"), std::string::npos) << first;
    EXPECT_NE(first.find("scene: prologue"), std::string::npos) << first;
    EXPECT_NE(first.find("main menu reached"), std::string::npos) << first;
    EXPECT_EQ(f.d().store().getInt("PROLOG", 0), 1);
}
