#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/CDlgMakeThumbnail.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

struct Counter : Broadcaster
{
    int created = 0;
    void broadcast(Msg msg, CListData*, void*) override { created += msg == Msg::ZELKORA_THUMBNAIL_CREATED; }
};

// Five copies of a six-second clip; the real libvlc takes their pictures.
class MakeThumbnail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!vlc.load(QStringLiteral("libvlc.so.5")))
            GTEST_SKIP() << "libvlc.so.5 is not installed";
        doc.setDriveSource({});
        for (int i = 0; i < 5; ++i) {
            const QString path = dir.filePath(QStringLiteral("t%1.mp4").arg(i));
            QFile::copy(test::media("lang.mp4"), path);
            entries.push_back(doc.adoptEntry(doc.createFileEntry(path)));
        }
        entries[4]->setThumbnail(QByteArray("alt"));
    }
    // Runs the dialog to its end; begun and done see each file as it starts and ends.
    int run(const std::function<void(CDlgMakeThumbnail&, int)>& begun, const std::function<void(int)>& done,
            std::vector<CListData*> which)
    {
        CDlgMakeThumbnail::Options options;
        options.size = QSize(40, 22);
        options.noDisplay = true;
        CDlgMakeThumbnail dlg(vlc, doc, &counter, std::move(which), options);
        QEventLoop loop;
        QObject::connect(&dlg, &CDlgMakeThumbnail::fileBegun, &dlg, [&](int i) { begun(dlg, i); });
        QObject::connect(&dlg, &CDlgMakeThumbnail::fileDone, &dlg, [&](int i) { done(i); });
        QObject::connect(&dlg, &CDlgMakeThumbnail::finished, &loop, &QEventLoop::quit);
        dlg.show();
        dlg.start();
        loop.exec();
        return dlg.stored();
    }

    CVlcLibrary vlc;
    QTemporaryDir dir;
    CZelkoraDoc doc;
    Counter counter;
    std::vector<CListData*> entries;
};

} // namespace

// Cancelling while the third of five files is read finishes the third and reads no more; a row
// removed from the project during the run is passed over, never touched.
TEST_F(MakeThumbnail, CancelAndARemovedRow)
{
    test::Answers answers;
    answers.then(QMessageBox::Yes);
    const int stored = run(
        [&](CDlgMakeThumbnail& dlg, int i) {
            if (i == 2) {
                EXPECT_EQ(dlg.counterText(), QStringLiteral("3 von 5"));
                dlg.reject(); // "Soll das Bilden ... abgebrochen werden ?" - Ja, while the third is read
            }
        },
        [&](int i) {
            if (i == 0)
                doc.allEntries.erase(doc.allEntries.begin() + 1); // t1 goes while it is read
        },
        entries);
    EXPECT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(stored, 2); // t0 and t2; t1 was removed, t3 and t4 never begun
    EXPECT_EQ(counter.created, 2);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(QImage::fromData(entries[0]->thumbnailData, "JPEG").size(), QSize(40, 22));
    EXPECT_FALSE(entries[2]->thumbnailData.isEmpty());
    EXPECT_TRUE(entries[3]->thumbnailData.isEmpty());
    EXPECT_EQ(entries[4]->thumbnailData, QByteArray("alt"));
}

TEST_F(MakeThumbnail, AFileThatNeverPlaysKeepsItsPicture)
{
    const QString text = dir.filePath(QStringLiteral("t9.mp4"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Video");
    f.close();
    CListData* broken = doc.adoptEntry(doc.createFileEntry(text));
    broken->setThumbnail(QByteArray("alt"));
    EXPECT_EQ(run([](CDlgMakeThumbnail&, int) {}, [](int) {}, {broken, entries[0]}), 1);
    EXPECT_EQ(broken->thumbnailData, QByteArray("alt"));
    EXPECT_FALSE(entries[0]->thumbnailData.isEmpty());
}
