#include "model/PositionRequest.h"
#include "model/CListData.h"
#include "playback/FollowedEntry.h"

#include <gtest/gtest.h>

using namespace zelkora;

// A hidden pane remembers what the list announces and loads it when shown; a visible one loads
// at once; a reset forgets the entry; position requests are answered only while visible.
TEST(FollowedEntry, FollowsTheListWhileVisible)
{
    CListData a;
    FollowedEntry f;
    PositionRequest request;
    EXPECT_FALSE(f.onBroadcast(Msg::ZELKORA_LISTE_TO_DLG, {&a, nullptr}).load);
    EXPECT_EQ(f.entry(), &a);
    EXPECT_EQ(f.onBroadcast(Msg::ZELKORA_GET_SET_POSITION, {nullptr, &request}).position, nullptr);
    EXPECT_TRUE(f.setVisible(true));
    EXPECT_FALSE(f.setVisible(true)); // nothing changed: nothing to load again
    EXPECT_EQ(f.onBroadcast(Msg::ZELKORA_GET_SET_POSITION, {nullptr, &request}).position, &request);
    EXPECT_TRUE(f.onBroadcast(Msg::ZELKORA_RESET_DLG, {&a, nullptr}).load);
    EXPECT_EQ(f.entry(), nullptr);
    EXPECT_FALSE(f.onBroadcast(Msg::ZELKORA_LISTE_CHANGE, {&a, nullptr}).load);
    EXPECT_EQ(f.entry(), nullptr);
}
