#include "platform/FileStamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace zelkora;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Another program that rewrites a project with the same size within the same moment is still
// noticed: the stamps of the two differ by their bytes alone.
TEST(FileStamp, OnlyTheBytesChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zkat"));
    write(path, "Urlaub 2026");
    const FileStamp before = FileStamp::of(path);
    ASSERT_TRUE(before.isValid());
    EXPECT_EQ(FileStamp::of(path), before);

    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    write(path, "Urlaub 2025");
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const FileStamp after = FileStamp::of(path);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modifiedNs, before.modifiedNs);
    EXPECT_NE(after, before);
}
