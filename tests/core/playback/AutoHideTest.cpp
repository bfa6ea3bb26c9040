#include "playback/AutoHide.h"

#include <gtest/gtest.h>

using namespace zelkora;

// The 500 ms ticks of the full-screen player with synthetic mouse positions and times.
TEST(AutoHide, HidesAfterASecondAtRestAndComesBackOnFivePixels)
{
    AutoHide a;
    EXPECT_EQ(a.tick(QPoint(100, 100), 0), AutoHide::None); // moved: remembered, still shown
    EXPECT_EQ(a.tick(QPoint(100, 100), 500), AutoHide::None);
    EXPECT_EQ(a.tick(QPoint(100, 100), 1000), AutoHide::None); // exactly one second: not yet
    EXPECT_EQ(a.tick(QPoint(100, 100), 1500), AutoHide::Hide);
    EXPECT_FALSE(a.barShown());
    EXPECT_EQ(a.tick(QPoint(100, 100), 2000), AutoHide::None);
    EXPECT_EQ(a.tick(QPoint(104, 96), 2500), AutoHide::None); // 4 pixels: no movement
    EXPECT_EQ(a.tick(std::nullopt, 3000), AutoHide::None);    // outside the video
    EXPECT_EQ(a.tick(QPoint(100, 105), 3500), AutoHide::Show);
    EXPECT_TRUE(a.barShown());
    EXPECT_EQ(a.tick(QPoint(100, 105), 4000), AutoHide::None);
    EXPECT_EQ(a.tick(QPoint(100, 105), 4600), AutoHide::Hide); // between 1.0 and 1.5 s after
}
