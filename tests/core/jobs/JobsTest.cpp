#include "MediaFixtures.h"
#include "QtPrinters.h"
#include "extras/CFileTypenDataArray.h"
#include "geodata/GpxJob.h"
#include "jobs/Job.h"
#include "jobs/JobContext.h"
#include "jobs/JobThread.h"
#include "jobs/WorkAhead.h"
#include "media/ExistenceJob.h"
#include "media/FolderWalkJob.h"
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "media/MediaInfoLibrary.h"
#include "metadata/MetadataJob.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace zelkora;

namespace {

// Counts on the worker and hands each count back; records on which thread steps run.
class CountingJob : public Job
{
public:
    explicit CountingJob(int n) : m_n(n) {}
    QString title() const override { return QStringLiteral("Zählen"); }
    void run(JobContext& context) override
    {
        for (int i = 0; i < m_n && !context.cancelled(); ++i) {
            context.progress(i + 1, m_n, QString::number(i));
            context.apply([this, i] {
                applied.push_back(i);
                onOwner = onOwner && QThread::currentThread() == QCoreApplication::instance()->thread();
            });
            if (i == 2 && gate)
                gate();
        }
    }
    void finish(bool cancelled) override { finished = cancelled ? 2 : 1; }

    std::function<void()> gate;
    std::vector<int> applied;
    bool onOwner = true;
    int finished = 0;

private:
    int m_n;
};

void runToEnd(JobThread& thread)
{
    QEventLoop loop;
    QObject::connect(&thread, &JobThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
}

} // namespace

// Results come back on the owning thread in their order; wait() applies what the worker handed
// over before the job hears it is done; a cancel ends the run between items.
TEST(JobThread, AppliesInOrderOnTheOwnerAndStopsOnCancel)
{
    auto all = std::make_shared<CountingJob>(50);
    JobThread whole(all);
    runToEnd(whole);
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all->applied, expected);
    EXPECT_TRUE(all->onOwner);
    EXPECT_EQ(all->finished, 1);
    EXPECT_EQ(whole.progress().done, 50);

    auto cut = std::make_shared<CountingJob>(1000);
    JobThread cancelled(cut);
    cut->gate = [&] { cancelled.cancel(); };
    cancelled.start();
    cancelled.wait(); // no event loop: the wait applies
    EXPECT_EQ(cut->applied, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cut->finished, 2);
    EXPECT_TRUE(cancelled.wasCancelled());
    EXPECT_FALSE(cancelled.isRunning());

    // The same job in place (zkat): steps at once, progress to the caller.
    auto here = std::make_shared<CountingJob>(5);
    int last = 0;
    EXPECT_TRUE(here->runHere([&](int done, int, const QString&) { last = done; }));
    EXPECT_EQ(here->applied.size(), 5u);
    EXPECT_EQ(last, 5);
}

// ExifTool that hangs on a file (a stalled share) is ended within a second of the cancel, and
// nothing is stored.
TEST(JobThread, MetadataCancelEndsAHangingExifTool)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("exiftool"));
    {
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 60\n");
    }
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    CListData* e = doc.adoptEntry(doc.createFileEntry(test::media("kamera.mp4")));
    auto job = std::make_shared<MetadataJob>(fake, MetadataParser::CameraData, doc, std::vector<CListData*>{e}, 1);
    JobThread thread(job);
    thread.start();
    QThread::msleep(300);
    QElapsedTimer clock;
    clock.start();
    thread.cancel();
    thread.wait();
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(job->outcome().result.cancelled);
    EXPECT_EQ(job->changed(), 0);
    EXPECT_TRUE(e->cameraData.values.empty());
}

// A drop of a folder of 5,000 files counts as it walks and can be cancelled: nothing is added
// after a cancel; uncancelled, every file is added in the order found.
TEST(JobThread, FolderWalkCountsAndCancels)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("viele"));
    QDir().mkpath(folder);
    for (int i = 0; i < 5000; ++i)
        QFile(folder + QStringLiteral("/f%1.mp4").arg(i, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    const CFileTypenDataArray types = CFileTypenDataArray::defaults();

    auto cancelled = std::make_shared<FolderWalkJob>(QStringList{folder}, types);
    int added = 0;
    cancelled->onAdd = [&](const QString&, bool) { ++added; };
    JobThread walk(cancelled);
    int seen = 0;
    QObject::connect(&walk, &JobThread::progressed, [&] {
        seen = walk.progress().done;
        walk.cancel();
    });
    runToEnd(walk);
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(walk.wasCancelled());
    EXPECT_EQ(added, 0);

    FolderWalkJob whole(QStringList{folder}, types);
    QStringList paths;
    whole.onAdd = [&](const QString& path, bool) { paths << path; };
    EXPECT_TRUE(whole.runHere());
    EXPECT_EQ(paths.size(), 5000);
    EXPECT_EQ(whole.result().added, 5000);
}

// GPX files stop before the next file after a cancel.
TEST(JobThread, GpxCancelStopsBeforeTheNextFile)
{
    QTemporaryDir dir;
    CZelkoraDoc doc;
    std::vector<CListData*> entries;
    for (int i = 0; i < 2000; ++i) {
        auto e = std::make_unique<CListData>();
        e->fileName = QStringLiteral("t%1.mp4").arg(i);
        e->geoData.values.push_back({QString(), CMetadaten::geoTagNames(), {"1 N", "2 E", "3 m", "", "", "x"}});
        entries.push_back(doc.adoptEntry(std::move(e)));
    }
    auto job = std::make_shared<GpxJob>(entries, dir.path(), GpxWriter::Settings{}, QDateTime::currentDateTime());
    JobThread thread(job);
    QObject::connect(&thread, &JobThread::progressed, [&] { thread.cancel(); });
    runToEnd(thread);
    EXPECT_GT(job->outcome().written, 0);
    EXPECT_LT(job->outcome().written, 2000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), job->outcome().written);
}

// The list refresh and the existence check give the same entries whether run by the window (a
// worker) or by zkat (in place); rows removed meanwhile are never touched.
TEST(JobThread, AnalysisInPlaceAndOnAWorkerAgree)
{
    MediaInfoLibrary::instance().load();
    QTemporaryDir dir;
    const auto makeDoc = [&](CZelkoraDoc& doc) {
        doc.setDriveSource({});
        for (const char* name : {"clip.mp4", "film.mkv", "fehlt.mp4", "lang.mp4"})
            doc.adoptEntry(doc.createFileEntry(test::media(name)));
        std::vector<CListData*> entries;
        for (auto& e : doc.allEntries)
            entries.push_back(e.get());
        return entries;
    };
    const int mode = ListRefresh::RebuildMediaInfo | ListRefresh::DateFromFile;
    CZelkoraDoc here;
    MediaAnalysisJob(here, makeDoc(here), mode, 1).runHere();
    CZelkoraDoc worker;
    JobThread thread(std::make_shared<MediaAnalysisJob>(worker, makeDoc(worker), mode, 2));
    runToEnd(thread);
    ASSERT_EQ(here.allEntries.size(), worker.allEntries.size());
    for (size_t i = 0; i < here.allEntries.size(); ++i) {
        EXPECT_EQ(QJsonDocument(ProjectJson::entryToJson(*here.allEntries[i])).toJson(),
                  QJsonDocument(ProjectJson::entryToJson(*worker.allEntries[i])).toJson());
    }
    ASSERT_TRUE(here.allEntries[0]->mediaInfo);
    EXPECT_EQ(here.allEntries[0]->mediaInfo->width, 320);
    EXPECT_EQ(here.allEntries[2]->fileExists, 0);

    // The existence check: the missing file turns red; a row removed before its batch is
    // applied is passed over.
    CZelkoraDoc check;
    std::vector<CListData*> entries = makeDoc(check);
    for (CListData* e : entries)
        e->fileExists = 1;
    auto existence = std::make_shared<ExistenceJob>(check, entries);
    int batches = 0;
    existence->onBatch = [&] { ++batches; };
    JobThread checking(existence);
    checking.start();
    check.allEntries.erase(check.allEntries.begin()); // clip.mp4 goes while the check runs
    check.noteRemovals();
    checking.wait();
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(existence->missing(), 1);
    EXPECT_EQ(check.allEntries[1]->fileExists, 0); // fehlt.mp4
    EXPECT_EQ(check.allEntries[0]->fileExists, 1);
    MediaInfoLibrary::instance().unload();
}

// A result is stored only into an entry the project still holds under the path the job read:
// an entry taken out of the project (and still alive elsewhere, as a cut keeps it) or one whose
// folder changed meanwhile is passed over.
TEST(JobThread, ResultsGoOnlyToEntriesTheProjectStillHolds)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    CListData* kept = doc.adoptEntry(doc.createFileEntry(test::media("clip.mp4")));
    CListData* taken = doc.adoptEntry(doc.createFileEntry(test::media("film.mkv")));
    CListData* moved = doc.adoptEntry(doc.createFileEntry(test::media("lang.mp4")));
    CListData* renamed = doc.adoptEntry(doc.createFileEntry(test::media("clip.mp4")));
    const std::vector<CListData*> entries{kept, taken, moved, renamed};
    for (CListData* e : entries)
        e->fileExists = 0;
    auto job = std::make_shared<ExistenceJob>(doc, entries);
    std::unique_ptr<CListData> outside = std::move(doc.allEntries[1]);
    doc.allEntries.erase(doc.allEntries.begin() + 1);
    doc.noteRemovals();
    moved->directory = QStringLiteral("/anderswo/");
    renamed->fileName = QStringLiteral("umbenannt.mp4");
    EXPECT_TRUE(job->runHere());
    EXPECT_EQ(kept->fileExists, 1);
    EXPECT_EQ(outside->fileExists, 0);
    EXPECT_EQ(moved->fileExists, 0);
    EXPECT_EQ(renamed->fileExists, 0);
    EXPECT_TRUE(doc.holds(kept, kept->fullPath()));
    EXPECT_FALSE(doc.holds(outside.get(), outside->fullPath()));
}

namespace {

// Hands over a step, waits until the owner has applied it, then hands over the next: every
// batch must reach the owner while the worker still runs.
class PingPongJob : public Job
{
public:
    QString title() const override { return QStringLiteral("Hin und her"); }
    void run(JobContext& context) override
    {
        for (int i = 0; i < 3; ++i) {
            context.apply([this] { applied.release(); });
            if (!applied.tryAcquire(1, 10000))
                return; // the step never came while the worker waited
            ++whileRunning;
            // The owner is done with the batch before the next one comes.
            QThread::msleep(50);
        }
    }
    QSemaphore applied;
    std::atomic<int> whileRunning{0};
};

} // namespace

TEST(JobThread, EveryBatchOfStepsIsAppliedWhileTheWorkerRuns)
{
    auto job = std::make_shared<PingPongJob>();
    JobThread thread(job);
    runToEnd(thread);
    EXPECT_EQ(job->whileRunning.load(), 3);
}

// One worker and many more items than it may run ahead: each item the owner takes lets the
// worker go on (a lost wake-up would leave both waiting for ever).
TEST(WorkAhead, TakingAnItemWakesTheWorkerWaitingForTheWindow)
{
    std::vector<int> done(200, 0);
    WorkAhead work(done.size(), 1, [&] { return WorkAhead::Worker([&](size_t i) { done[i] = int(i) + 1; }); });
    for (size_t i = 0; i < done.size(); ++i) {
        work.waitFor(i);
        ASSERT_EQ(done[i], int(i) + 1);
    }
}
