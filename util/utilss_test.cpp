/*
 * Runs the text helpers over tables of inputs and wanted outputs, where a failing case prints its
 * input. The cases centre on the edges: no match, empty or null input, extreme numbers, and
 * placeholders that must stay as they are.
 */
#include "util/utilss.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Utilss, NumbersAsText) {
    EXPECT_EQ(Utilss::itos(-42), "-42");
    // INT_MIN has no positive counterpart in an int, so a conversion that negated it first would
    // fail here.
    EXPECT_EQ(Utilss::itos(INT_MIN), "-2147483648");
    EXPECT_EQ(Utilss::lltos(9000000000000LL), "9000000000000");
}

TEST(Utilss, ReplaceAll) {
    struct Case {
        const char *src, *from, *to, *want;
    } cases[] = {
        {"a|nb|n", "|n", "\n", "a\nb\n"},
        {"aaa", "aa", "b", "ba"},    // matches never overlap
        {"abc", "b", "bb", "abbc"},  // replaced text is not scanned again
        {"abc", "", "x", "abc"},     // empty from: unchanged
        {"", "a", "b", ""},
        {"abc", "abcd", "x", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilss::replaceAll(c.src, c.from, c.to), c.want) << c.src;
    EXPECT_EQ(Utilss::replaceAll(nullptr, "a", "b"), "");
}

TEST(Utilss, FormatNumberSubstitutesOnlyTheFirstNumericPlaceholder) {
    struct Case {
        const char* text;
        long long n;
        const char* want;
    } cases[] = {
        {"%d점", 7, "7점"},
        {"%lld원", 12345678901LL, "12345678901원"},
        {"%02d초", 5, "05초"},
        {"100%% 확률 %d", 3, "100% 확률 3"},
        {"%s와 %d", 1, "%s와 1"},          // a string placeholder is copied literally
        {"%d %d %n %x", 9, "9 %d %n %x"},  // further placeholders are copied literally
        {"끝에 %", 2, "끝에 %"},
        {"no placeholder", 2, "no placeholder"},
        {"%999999999d", 1, "                                                               1"},
    };
    // The last case asks for a width of 999999999 and must get 64 characters: 63 spaces and the 1.
    for (const auto& c : cases) EXPECT_EQ(Utilss::formatNumber(c.text, c.n), c.want) << c.text;
    EXPECT_EQ(Utilss::formatNumber(nullptr, 1), "");
    EXPECT_EQ(Utilss::formatString("%s님 %d", "철수"), "철수님 %d");
}
