// zkat's outputs over a small fixture, byte for byte as the program wrote them when these files
// were made. Speed work on reading, formatting and dumping must leave every byte as it is; a
// deliberate change of an output is made with ZELKORA_UPDATE_GOLDEN=1, which rewrites the files.
#include "EntryFixtures.h"
#include "QtPrinters.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Three full entries, an empty one and one with old-style values: no drive of this machine is
// involved (Windows folders with serials no disk has, or none).
QString fixtureProject(const QTemporaryDir& dir)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < 3; ++i)
        doc.adoptEntry(test::fullEntry(i));
    doc.adoptEntry(std::make_unique<CListData>());
    auto odd = test::fullEntry(7);
    odd->fileName = QStringLiteral("Ärger; \"zitiert\".avi");
    odd->date = {-1.25, OleDate::Valid};
    odd->mediaInfo->frameRate = 23.976;
    odd->mediaInfo->duration = 86'400'000LL * 2 + 1;
    odd->scenes.clear();
    odd->origin = 3;
    doc.adoptEntry(std::move(odd));
    const QString path = dir.filePath(QStringLiteral("Golden.zkat"));
    EXPECT_TRUE(ProjectFile::save(doc, path));
    return path;
}

QByteArray run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZKAT_BINARY), args);
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace

TEST(GoldenOutput, ListAndDumpKeepEveryByte)
{
    QTemporaryDir dir;
    const QString project = fixtureProject(dir);
    const struct
    {
        const char* file;
        QStringList args;
    } cases[] = {
        {"list.txt", {"list", project}},
        {"list.csv", {"list", project, "--format", "csv", "--sort", "Spieldauer:desc"}},
        {"list.json", {"list", project, "--format", "json", "--sort", "Datum"}},
        {"dump.json", {"dump", project}},
        {"search.txt", {"search", project, "--persons", "anna+otto", "--from", "01.07.2013"}},
    };
    const bool update = qEnvironmentVariableIntValue("ZELKORA_UPDATE_GOLDEN") == 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray out = run(c.args);
        QFile golden(QStringLiteral(ZELKORA_GOLDEN_DIR "/") + QLatin1String(c.file));
        if (update) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(out);
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "missing " << c.file;
        EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8(golden.readAll()));
    }
}
