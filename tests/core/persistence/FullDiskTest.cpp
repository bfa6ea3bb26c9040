#include "EntryFixtures.h"
#include "QtPrinters.h"
#include "SmallTmpfs.h"
#include "export/CsvWriter.h"
#include "model/CZelkoraDoc.h"
#include "persistence/AtomicFile.h"
#include "persistence/ProjectFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zelkora;
using zelkora::test::SmallTmpfs;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
}

std::unique_ptr<CZelkoraDoc> docWith(int entries)
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    for (int i = 0; i < entries; ++i)
        doc->adoptEntry(test::fullEntry(i));
    return doc;
}

// Every file there, hidden temporary files too.
QStringList filesIn(const SmallTmpfs& fs)
{
    return QDir(fs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

#define REQUIRE_TMPFS(fs)                                                                          \
    if (!(fs).ok())                                                                                \
    GTEST_SKIP() << (fs).skipReason().toStdString()

} // namespace

// Saving into a file system without room for the new version: the old project stays byte for
// byte, no temporary file is left behind, the document stays modified and the message says why.
TEST(FullDisk, SavingAProjectNeverCostsTheOldOne)
{
    struct Case
    {
        const char* name;
        int before;      // entries of the saved project
        int after;       // entries of the version that no longer fits
        bool fillFirst;  // fill the disk to the last byte before saving again
        qint64 fsSize;
    };
    const Case cases[] = {
        {"disk filled after the first save", 1, 2, true, 256 * 1024},
        // A large project and not quite room for a second copy of it: the last buffered bytes
        // are what fails.
        {"a little less room than the new version needs", 600, 601, false, 1536 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallTmpfs fs(c.fsSize);
        REQUIRE_TMPFS(fs);
        const QString path = fs.path(QStringLiteral("Filme.zkat"));
        auto doc = docWith(c.before);
        QString error;
        ASSERT_TRUE(ProjectFile::save(*doc, path, &error)) << error.toStdString();
        const QByteArray before = contents(path);
        ASSERT_GT(before.size(), 0);
        if (c.fillFirst)
            fs.fill();

        doc->adoptEntry(test::fullEntry(c.after));
        doc->setModifiedFlag(true);
        EXPECT_FALSE(ProjectFile::save(*doc, path, &error));
        EXPECT_TRUE(doc->isModified());
        EXPECT_EQ(error, QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden.\n"
                                        "Auf dem Datenträger ist nicht genug Platz.")
                             .arg(path));
        EXPECT_EQ(contents(path), before);
        QStringList expected{QStringLiteral("Filme.zkat")};
        if (c.fillFirst)
            expected.append(QStringLiteral("Füller"));
        EXPECT_EQ(filesIn(fs), expected);
        auto reread = docWith(0);
        EXPECT_TRUE(ProjectFile::open(*reread, path));
        EXPECT_EQ(reread->allEntries.size(), size_t(c.before));
    }
}

TEST(FullDisk, CsvExportOntoAFullDiskLeavesNoHalfFile)
{
    SmallTmpfs fs(128 * 1024);
    REQUIRE_TMPFS(fs);
    auto doc = docWith(200);
    std::vector<CListData*> rows;
    for (auto& e : doc->allEntries)
        rows.push_back(e.get());
    const QString old = fs.path(QStringLiteral("alt.csv"));
    ASSERT_TRUE(CsvWriter::writeFile(old, {rows.front()}, CsvWriter::defaultColumnOrder(), {}, nullptr));
    const QByteArray oldBytes = contents(old);
    fs.fill();

    for (const QString& name : {QStringLiteral("alt.csv"), QStringLiteral("neu.csv")}) {
        QString error;
        EXPECT_FALSE(CsvWriter::writeFile(fs.path(name), rows, CsvWriter::defaultColumnOrder(), {}, &error));
        EXPECT_EQ(error, QStringLiteral("Die Datei kann nicht vollständig geschrieben werden; eine "
                                        "vorhandene Datei gleichen Namens bleibt unverändert.\n"
                                        "Auf dem Datenträger ist nicht genug Platz."));
    }
    EXPECT_EQ(contents(old), oldBytes);
    EXPECT_EQ(filesIn(fs),
              (QStringList{QStringLiteral("alt.csv"), QStringLiteral("Füller")}));
}

// The last step, replacing the old file, can fail too (here: the file is a mount point).
TEST(FullDisk, AFailedReplaceKeepsTheOldProject)
{
    SmallTmpfs fs(1024 * 1024);
    REQUIRE_TMPFS(fs);
    const QString path = fs.path(QStringLiteral("Filme.zkat"));
    const QString other = fs.path(QStringLiteral("anderes.zkat"));
    auto doc = docWith(2);
    ASSERT_TRUE(ProjectFile::save(*doc, other));
    ASSERT_TRUE(ProjectFile::save(*doc, path));
    ASSERT_TRUE(fs.bindOver(other, path));
    const QByteArray before = contents(path);

    doc->adoptEntry(test::fullEntry(7));
    doc->setModifiedFlag(true);
    QString error;
    EXPECT_FALSE(ProjectFile::save(*doc, path, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("Die Datei wird gerade verwendet."))) << error.toStdString();
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(filesIn(fs),
              (QStringList{QStringLiteral("anderes.zkat"), QStringLiteral("Filme.zkat")}));
}

// The file itself refuses to replace the old one after a failed write, whatever its caller does
// next: commit answers false, the old file stays, and no temporary file is left.
TEST(FullDisk, ACommitAfterAFailedWriteKeepsTheOldFile)
{
    SmallTmpfs fs(256 * 1024);
    REQUIRE_TMPFS(fs);
    const QString path = fs.path(QStringLiteral("alt.bin"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    fs.fill();
    AtomicFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray big(512 * 1024, 'x');
    EXPECT_NE(file.write(big), big.size());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), ENOSPC);
    EXPECT_EQ(contents(path), QByteArray("alter Inhalt"));
    EXPECT_EQ(filesIn(fs).filter(QStringLiteral("alt.bin")), QStringList{QStringLiteral("alt.bin")});
}
