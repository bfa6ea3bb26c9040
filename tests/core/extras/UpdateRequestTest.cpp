/*
 * Pins down the bytes exchanged with the update helper: the fixed-size record with its UTF-16 text
 * fields, and the framing that carries such data over a stream. A filled-in request is turned into
 * its record and read at fixed offsets; then two messages are joined and taken apart again, which
 * shows that takeMessage() removes what it has read.
 */
#include "extras/UpdateRequest.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(UpdateRequest, RecordByteForByte)
{
    UpdateRequest r;
    r.restartCommand = QStringLiteral("\"/usr/bin/zelkora\" Filme.zkat");
    r.version = UpdateRequest::versionText(QStringLiteral("0.1.0"));
    r.workFolder = QStringLiteral("/tmp/123/");
    r.programPath = QString(300, QLatin1Char('x')); // longer than its field
    const QByteArray bytes = r.record();
    ASSERT_EQ(bytes.size(), 2364);
    // The offset counts bytes, the length UTF-16 units; the text ends at the first zero, so the
    // padding needs its own check.
    const auto text = [&](int offset, int characters) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + offset),
                                  qsizetype(characters))
            .section(QChar(0), 0, 0);
    };
    EXPECT_EQ(bytes.left(4), QByteArray(4, '\0'));
    EXPECT_EQ(text(4, 100), QStringLiteral("Software - Update"));
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("S\0o\0", 4)); // UTF-16, little-endian
    EXPECT_EQ(text(204, 260), QStringLiteral("\"/usr/bin/zelkora\" Filme.zkat"));
    // Fields follow each other without gaps, two bytes a character: 204 + 260 * 2 = 724, 724 + 100
    // * 2 = 924, and the last one ends at 1844 + 260 * 2 = 2364.
    EXPECT_EQ(text(724, 100), QStringLiteral("0,1,0,0"));
    EXPECT_EQ(text(924, 100), QStringLiteral("Zelkora64.exe"));
    EXPECT_EQ(text(1124, 100), QStringLiteral("Zelkora64.exe"));
    EXPECT_EQ(text(1324, 260), QStringLiteral("/tmp/123/"));
    EXPECT_EQ(text(1844, 260), QString(259, QLatin1Char('x'))); // cut so that its zero fits
    EXPECT_EQ(bytes.mid(1844 + 259 * 2, 2), QByteArray(2, '\0'));
    EXPECT_EQ(bytes.mid(724 + 7 * 2, 200 - 7 * 2), QByteArray(200 - 7 * 2, '\0')); // padding

    // Messages: kind and size, then the data; taken off whole, one after the other.
    QByteArray stream = UpdateRequest::message(2, QByteArray("ab")) + UpdateRequest::message(3, {});
    EXPECT_EQ(stream.left(10), QByteArray("\x02\0\0\0\x02\0\0\0ab", 10));
    int kind = 0;
    QByteArray data;
    // Nine bytes hold the eight of kind and size but just one of the two data bytes.
    QByteArray partial = stream.left(9);
    EXPECT_FALSE(UpdateRequest::takeMessage(partial, &kind, &data));
    ASSERT_TRUE(UpdateRequest::takeMessage(stream, &kind, &data));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(data, QByteArray("ab"));
    ASSERT_TRUE(UpdateRequest::takeMessage(stream, &kind, &data));
    EXPECT_EQ(kind, 3);
    EXPECT_TRUE(stream.isEmpty());
}
