#include "util/record_list.h"

#include <gtest/gtest.h>

namespace {
struct Rec {
    int v = 7;
};
}  // namespace

// A list refilled every turn reuses the records it dropped, each handed out as a fresh value.
TEST(RecordList, ShrinkKeepsRecordsForTheNextAdd) {
    RecordList<Rec> l;
    Rec* a = l.add();
    Rec* b = l.add();
    a->v = b->v = 1;
    l.shrink(0);
    EXPECT_TRUE(l.empty());
    Rec* c = l.add();
    Rec* d = l.add();
    EXPECT_TRUE((c == a || c == b) && (d == a || d == b) && c != d);
    EXPECT_EQ(c->v, 7);
    EXPECT_EQ(d->v, 7);
    l.add();  // past the spares: a new one
    EXPECT_EQ(l.size(), 3u);
    l.shrink(5);  // longer than the list: nothing changes
    EXPECT_EQ(l.size(), 3u);
}
