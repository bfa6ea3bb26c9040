/*
 * Pins the exact German text the number helpers return: decimals with a comma, sizes in binary
 * units, counted nouns and dotted thousands, compared as whole strings.
 */
#include "model/GermanNumbers.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(GermanNumbers, TwoDecimalsWithAComma)
{
    EXPECT_EQ(GermanNumbers::decimal2(29.97), QStringLiteral("29,97"));
    EXPECT_EQ(GermanNumbers::decimal2(25.0), QStringLiteral("25,00"));
    EXPECT_EQ(GermanNumbers::decimal2(12345.678), QStringLiteral("12345,68")); // no grouping
}

TEST(GermanNumbers, SizesInBinaryUnits)
{
    // The unit is chosen before rounding: 1048575 bytes are 1023.999 KByte, still below the next
    // unit, so the text is 1024,00 KByte and not 1,00 MByte.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 Byte"},
        {1023, "1023 Byte"},
        {1024, "1,00 KByte"},
        {1'048'575, "1024,00 KByte"},
        {1'048'576, "1,00 MByte"},
        {1'610'612'736, "1,50 GByte"},
        {1'099'511'627'775, "1024,00 GByte"},
        {1'099'511'627'776, "1,00 TByte"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(GermanNumbers::size(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(GermanNumbers, CountsWithTheirNoun)
{
    EXPECT_EQ(GermanNumbers::counted(1, "Eintrag", "Einträge"), QStringLiteral("1 Eintrag"));
    // Zero takes the plural, as 2 does; of these counts, 1 alone gets the singular.
    EXPECT_EQ(GermanNumbers::counted(0, "Eintrag", "Einträge"), QStringLiteral("0 Einträge"));
    EXPECT_EQ(GermanNumbers::counted(2, "Datei fehlt", "Dateien fehlen"), QStringLiteral("2 Dateien fehlen"));
}

TEST(GermanNumbers, WholeNumbersWithDotsBetweenThousands)
{
    // INT64_MIN has no positive counterpart in 64 bits, so its digits cannot be had by simply
    // negating the number.
    const std::pair<int64_t, const char*> cases[] = {{0, "0"},           {999, "999"},       {1000, "1.000"},
                                                     {65536, "65.536"},  {1000000, "1.000.000"}, {-1234, "-1.234"},
                                                     {INT64_MIN, "-9.223.372.036.854.775.808"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(GermanNumbers::whole(n), QString::fromLatin1(text)) << n;
}
