#include "playback/PlaylistCursor.h"

#include <gtest/gtest.h>

using namespace zelkora;

// "Play all" over marked rows 2, 5 and 7: each in turn, the cursor 0 after the last one.
TEST(PlaylistCursor, WalksTheMarkedRows)
{
    PlaylistCursor c;
    EXPECT_EQ(c.take({2, 5, 7}), 2);
    EXPECT_EQ(c.cursor, 6);
    EXPECT_EQ(c.take({2, 5, 7}), 5);
    EXPECT_EQ(c.take({2, 5, 7}), 7);
    EXPECT_EQ(c.cursor, 0);
    EXPECT_EQ(c.take({}), -1);
    c.cursor = 6;
    EXPECT_EQ(c.take({2}), -1); // the marking changed: nothing left after the cursor
    EXPECT_EQ(c.cursor, 0);
}

// "Previous" from the desktop: the marked row before the one playing, and on from there; at the
// first nothing changes.
TEST(PlaylistCursor, StepsBack)
{
    PlaylistCursor c;
    const std::vector<int> rows{2, 5, 7, 9};
    c.back = true;
    EXPECT_EQ(c.take(rows), -1); // nothing played yet
    EXPECT_EQ(c.take(rows), 2);
    EXPECT_EQ(c.take(rows), 5);
    EXPECT_EQ(c.take(rows), 7);
    c.back = true;
    EXPECT_EQ(c.take(rows), 5);
    EXPECT_FALSE(c.back);
    EXPECT_EQ(c.take(rows), 7); // on from there
    c.back = true;
    EXPECT_EQ(c.take(rows), 5);
    c.back = true;
    EXPECT_EQ(c.take(rows), 2);
    c.back = true;
    EXPECT_EQ(c.take(rows), -1); // the first: nothing before it
    EXPECT_EQ(c.take(rows), 5);
}
