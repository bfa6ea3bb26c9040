// The search for moved files on generated trees of 50,000 empty files in 500 folders and of
// 1,000,000 in 10,000 folders: the folder index (warm cache, one reader per core) beside
// `find TREE -type f | wc -l` on the same tree in the same run (targets: within 2x and 1.2x),
// and the matching of 5,000 missing entries (target: under 0.2 s).
//
// Usage: relocate_bench [TREE]   (default: $TMPDIR/zelkora-bench/relocate-tree, and the large
// tree beside it with "-1m"; both kept between runs)
#include "jobs/WorkerCount.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "platform/ProcessSetup.h"
#include "relocate/FolderIndex.h"
#include "relocate/RelocationFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

using namespace zelkora;

namespace {

constexpr int kTop = 25, kSub = 20, kFilesPerFolder = 100, kMissing = 5000;
constexpr int kLargeTop = 100, kLargeSub = 100;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

QString folderName(int top, int sub) { return QStringLiteral("Ordner %1/Tag %2").arg(top, 2, 10, QLatin1Char('0')).arg(sub, 2, 10, QLatin1Char('0')); }
QString fileName(int top, int sub, int i) { return QStringLiteral("clip-%1-%2-%3.mp4").arg(top).arg(sub).arg(i); }

void makeTree(const QString& root, int tops, int subs)
{
    if (QFile::exists(root + QStringLiteral("/.fertig")))
        return;
    std::printf("Making the tree of %d files (once) ...\n", tops * subs * kFilesPerFolder);
    std::fflush(stdout);
    for (int t = 0; t < tops; ++t) {
        for (int s = 0; s < subs; ++s) {
            const QString folder = root + QLatin1Char('/') + folderName(t, s);
            QDir().mkpath(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const int fd = ::open(QFile::encodeName(folder + QLatin1Char('/') + fileName(t, s, i)).constData(),
                                      O_WRONLY | O_CREAT, 0644);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    }
    QFile(root + QStringLiteral("/.fertig")).open(QIODevice::WriteOnly);
}

// find first (it also warms the cache), then the index, the best of three each.
void compareWithFind(const QString& root, double target)
{
    double find = 1e9;
    QByteArray counted;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("find \"$1\" -type f | wc -l"), QStringLiteral("sh"), root});
        p.waitForFinished(-1);
        find = std::min(find, seconds(start));
        counted = p.readAllStandardOutput().trimmed();
    }
    const int threads = WorkerCount::machine();
    double ours = 1e9;
    FolderIndex index;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        index.build({root}, CFileTypenDataArray::defaults(), threads);
        ours = std::min(ours, seconds(start));
    }
    std::printf("index of %s files in %d folders: %.3f s with %d readers; find | wc -l: %.3f s (%s files)   "
                "ours/find %.2f   target <= %.2f\n",
                qPrintable(QString::number(index.files().size())), index.foldersRead(), ours, threads, find,
                counted.constData(), ours / find, target);
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::temp().filePath(QStringLiteral("zelkora-bench/relocate-tree"));
    makeTree(root, kTop, kSub);
    compareWithFind(root, 2.0);
    const QString large = root + QStringLiteral("-1m");
    makeTree(large, kLargeTop, kLargeSub);
    compareWithFind(large, 1.2);
    FolderIndex index;
    index.build({root}, CFileTypenDataArray::defaults(), WorkerCount::machine());

    // 5,000 entries whose folders are gone; their files are in folders of the same name.
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<RelocationFinder::Missing> missing;
    for (int n = 0; n < kMissing; ++n) {
        const int t = n % kTop, s = (n / kTop) % kSub, i = n / (kTop * kSub);
        auto e = std::make_unique<CListData>();
        e->directory = QStringLiteral("/media/weg/") + folderName(t, s) + QLatin1Char('/');
        e->fileName = fileName(t, s, i);
        CListData* entry = doc.adoptEntry(std::move(e));
        missing.push_back({entry, entry->directory + entry->fileName, entry->fileName,
                           QStringLiteral("Tag %1").arg(s, 2, 10, QLatin1Char('0')), 0, 0});
    }
    const auto start = std::chrono::steady_clock::now();
    const auto proposals = RelocationFinder::propose(missing, index, {});
    const double matching = seconds(start);
    int found = 0;
    for (const auto& p : proposals)
        found += p.candidates.size() == 1 ? 1 : 0;
    std::printf("matching %d missing entries: %.3f s, %d found once   target < 0.2 s\n", kMissing, matching, found);
    return 0;
}
