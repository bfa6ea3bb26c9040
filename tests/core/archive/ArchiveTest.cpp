#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "archive/StringPool.h"
#include "model/OleDate.h"

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

struct LengthForm
{
    qsizetype chars;
    QByteArray header; // everything before the code units
};

class StringLengthForms : public ::testing::TestWithParam<LengthForm>
{
};

} // namespace

TEST_P(StringLengthForms, HeaderAndRoundTrip)
{
    const LengthForm& form = GetParam();
    const QString s(form.chars, QChar(u'ä'));
    ArchiveWriter w;
    w.writeString(s);
    const QByteArray bytes = w.data();
    ASSERT_EQ(bytes.size(), form.header.size() + 2 * form.chars);
    EXPECT_EQ(bytes.left(form.header.size()).toHex(' '), form.header.toHex(' '));
    ArchiveReader r(bytes);
    EXPECT_EQ(r.readString(), s);
    EXPECT_TRUE(r.atEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Archive, StringLengthForms,
    ::testing::Values(LengthForm{0, hex("FFFEFF00")}, LengthForm{254, hex("FFFEFFFE")},
                      LengthForm{255, hex("FFFEFFFFFF00")}, LengthForm{65533, hex("FFFEFFFFFDFF")},
                      LengthForm{65534, hex("FFFEFFFFFFFFFEFF0000")}),
    [](const auto& info) { return "chars" + std::to_string(info.param.chars); });

TEST(Archive, EightBitStringsOfOldFilesAreWindows1252)
{
    // One-byte length, then "Mä€" in the German Windows code page.
    ArchiveReader shortForm(hex("034DE480"));
    EXPECT_EQ(shortForm.readString(), QStringLiteral("Mä€"));
    // FF, then a 16-bit length that is not the UTF-16 marker.
    ArchiveReader longForm(hex("FF0300" "4F9F41"));
    EXPECT_EQ(longForm.readString(), QStringLiteral("OŸA"));
}

TEST(Archive, CountFormsInStringLists)
{
    ArchiveWriter w;
    w.writeCount(65534);
    w.writeCount(65535);
    EXPECT_EQ(w.data().toHex(), QByteArray("feff" "ffffffff0000"));

    QStringList many;
    for (int i = 0; i < 65535; ++i)
        many.append(QString());
    ArchiveWriter list;
    list.writeStringList(many);
    EXPECT_EQ(list.data().left(6).toHex(), QByteArray("ffffffff0000"));
    ArchiveReader r(list.data());
    EXPECT_EQ(r.readStringList().size(), 65535);
    EXPECT_TRUE(r.atEnd());
}

TEST(Archive, ScalarsAreLittleEndian)
{
    ArchiveWriter w;
    w.writeInt32(-2);
    w.writeInt64(0x0102030405060708LL);
    OleDate{1.5, OleDate::Null}.write(w);
    EXPECT_EQ(w.data().toHex(), QByteArray("feffffff" "0807060504030201" "02000000" "000000000000f83f"));
    ArchiveReader r(w.data());
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readInt64(), 0x0102030405060708LL);
    EXPECT_EQ(OleDate::read(r), (OleDate{1.5, OleDate::Null}));
}

TEST(Archive, LengthsThatLieEndTheReadWithoutAllocating)
{
    const char* lies[] = {
        "FFFEFF05410042",                      // 5 UTF-16 characters announced, 2 present
        "FFFEFFFFFFFFFFFFFFF0",                // 32-bit length 0xF0FFFFFF, nothing follows
        "FFFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF7F",  // 64-bit length near 2^63
        "FFFEFFFFFFFFFFFFFFFFFF0000000000000080", // 64-bit length 2^63 (would overflow 2 * n)
        "FF" "FFFF" "FFFFFFFF" "FFFFFFFFFFFFFFFF", // 8-bit string with a 64-bit length
        "FFFE",                                // marker cut short
    };
    for (const char* lie : lies) {
        ArchiveReader r(hex(lie));
        EXPECT_THROW(r.readString(), ArchiveEofError) << lie;
    }
    ArchiveReader list(hex("FFFF" "FFFFFFFF" "FFFFFFFFFFFFFF7F" "00"));
    EXPECT_THROW(list.readStringList(), ArchiveEofError);
    ArchiveReader bytes(hex("0102"));
    EXPECT_THROW(bytes.readBytes(0xFFFFFFFFu), ArchiveEofError);
}

// A text made from what was read is shared through the pool like a read one; without a pool,
// and beyond the pool's length, every call makes a text of its own.
TEST(Archive, TextsMadeFromWhatWasReadAreSharedThroughThePool)
{
    ArchiveReader bare(QByteArray(8, '\0'));
    const QString mp4 = QStringLiteral("mp4");
    EXPECT_EQ(bare.shared(mp4), mp4);
    EXPECT_NE(bare.shared(mp4).text().constData(), bare.shared(mp4).text().constData());
    StringPool pool;
    ArchiveReader pooled(QByteArray(8, '\0'));
    pooled.setStringPool(&pool);
    const SharedText a = pooled.shared(QString::fromLatin1("mp4"));
    const SharedText b = pooled.shared(QString::fromLatin1("mp4"));
    EXPECT_EQ(a, mp4);
    EXPECT_EQ(a.text().constData(), b.text().constData());
    const QString longText(StringPool::kMaxLength + 1, QLatin1Char('x'));
    const SharedText c = pooled.shared(longText);
    EXPECT_EQ(c, longText);
    EXPECT_NE(c.text().constData(), pooled.shared(longText).text().constData());
}
