#include "annotation/SceneRows.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(SceneRows, TimesAndOrder)
{
    EXPECT_EQ(SceneRows::timeText(-1), QString());
    EXPECT_EQ(SceneRows::timeText(90), QStringLiteral("00:01:30"));
    EXPECT_EQ(SceneRows::seconds(QString()), -1);
    EXPECT_EQ(SceneRows::seconds(QStringLiteral("1:30")), 90);
    EXPECT_EQ(SceneRows::seconds(QStringLiteral("ohne Zahl")), 0);

    // Equal begins keep the order they were entered in; a scene without begin comes first.
    const CArraySzene scenes = SceneRows::fromRows({{"0:10", "", "zweite"},
                                                    {"10", "0:20", "dritte"},
                                                    {"", "5", "ohne Beginn"},
                                                    {"0:00:05", "", "erste"}});
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].description, QStringLiteral("ohne Beginn"));
    EXPECT_EQ(scenes[0].begin, -1);
    EXPECT_EQ(scenes[1].description, QStringLiteral("erste"));
    EXPECT_EQ(scenes[2].description, QStringLiteral("zweite"));
    EXPECT_EQ(scenes[3].description, QStringLiteral("dritte"));
    EXPECT_EQ(scenes[3].end, 20);
    EXPECT_EQ(SceneRows::toRows(scenes)[3], (QStringList{"00:00:10", "00:00:20", "dritte"}));

    // Enough scenes sharing begins that an unstable sort would show: 40 over four begins,
    // entered in an order that no sort keeps by accident.
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({QString::number((i * 7) % 4 * 10), QString(), QString::number(i)});
    const CArraySzene many = SceneRows::fromRows(rows);
    ASSERT_EQ(many.size(), 40u);
    for (size_t i = 1; i < many.size(); ++i) {
        ASSERT_LE(many[i - 1].begin, many[i].begin);
        if (many[i - 1].begin == many[i].begin)
            EXPECT_LT(many[i - 1].description.toInt(), many[i].description.toInt()) << i;
    }
}
