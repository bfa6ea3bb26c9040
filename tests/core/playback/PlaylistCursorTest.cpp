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
