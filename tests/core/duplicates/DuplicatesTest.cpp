#include "QtPrinters.h"
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateFinder.h"
#include "duplicates/PictureHash.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

using Kind = DuplicateFinder::Kind;

QByteArray jpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 99);
    return bytes;
}

// Two scenes: light from the left, and stripes.
QImage scene(int which, QSize size = {80, 45})
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    if (which == 0) {
        QLinearGradient light(0, 0, size.width(), 0);
        light.setColorAt(0, Qt::white);
        light.setColorAt(1, Qt::darkBlue);
        p.fillRect(picture.rect(), light);
    } else {
        for (int x = 0; x < size.width(); x += size.width() / 8)
            p.fillRect(x, 0, size.width() / 16, size.height(), x % (size.width() / 4) ? Qt::red : Qt::green);
    }
    return picture;
}

// Two disks: A is connected at <tmp>/A/, B is not.
class Duplicates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.setDriveSource([this] {
            return std::vector<CDriveInfo>{{QStringLiteral("/"), 1u, {}, {}, {}}, {tmp.path() + QStringLiteral("/A/"), 11u, {}, {}, {}}};
        });
    }
    CListData* entry(const QString& name, uint32_t serial, int64_t size, int64_t duration, const QString& aspect = "16:9",
                     int picture = -1)
    {
        auto e = std::make_unique<CListData>();
        e->directory = serial == 11 ? tmp.path() + QStringLiteral("/A/") : QStringLiteral("/media/anna/B/");
        e->fileName = name;
        e->volumeSerial = serial;
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        e->mediaInfo->fileSize = size;
        e->mediaInfo->duration = duration;
        e->mediaInfo->displayAspectRatio = aspect;
        if (picture >= 0)
            e->thumbnailData = jpeg(scene(picture));
        return doc.adoptEntry(std::move(e));
    }
    std::vector<DuplicateFinder::Group> groups()
    {
        std::vector<CListData*> all;
        for (auto& e : doc.allEntries)
            all.push_back(e.get());
        return DuplicateFinder::find(DuplicateFinder::membersOf(doc, all));
    }
    static QStringList names(const DuplicateFinder::Group& g)
    {
        QStringList n;
        for (const auto& m : g.members)
            n << m.entry->fileName;
        return n;
    }

    QTemporaryDir tmp;
    CZelkoraDoc doc;
};

} // namespace

TEST(PictureHash, TheSameSceneIsNearAndAnotherFar)
{
    const uint64_t a = PictureHash::of(scene(0));
    EXPECT_EQ(PictureHash::distance(a, PictureHash::of(scene(0))), 0);
    uint64_t fromJpeg = 0;
    ASSERT_TRUE(PictureHash::ofJpeg(jpeg(scene(0, {160, 90})), &fromJpeg)); // larger, encoded again
    EXPECT_LE(PictureHash::distance(a, fromJpeg), PictureHash::kSameLimit);
    EXPECT_GT(PictureHash::distance(a, PictureHash::of(scene(1))), PictureHash::kSameLimit);
    EXPECT_FALSE(PictureHash::ofJpeg("kein Bild", &fromJpeg));
}

// A table of pairs, each on its own: grouped or not, and as what.
TEST_F(Duplicates, PairsOfEntries)
{
    struct Case
    {
        const char* what;
        int64_t size2, duration2;
        const char* aspect2;
        int picture1, picture2;
        bool grouped;
        Kind kind;
    };
    const Case cases[] = {
        {"the same file on two disks", 1000000, 60000, "16:9", -1, -1, true, Kind::SameFile},
        {"the same file, pictures alike", 1000000, 60000, "16:9", 0, 0, true, Kind::SameFile},
        {"re-encoded with another size", 400000, 60300, "16:9", -1, -1, true, Kind::Reencoded},
        {"re-encoded, pictures alike", 400000, 59800, "16:9", 0, 0, true, Kind::Reencoded},
        {"another size, pictures differ", 400000, 60000, "16:9", 0, 1, false, Kind::SameFile},
        {"another size and aspect", 400000, 60000, "4:3", -1, -1, false, Kind::SameFile},
        {"the same size, another play time", 1000000, 61000, "16:9", -1, -1, false, Kind::SameFile},
        {"the same size, a near play time", 1000000, 60300, "16:9", -1, -1, false, Kind::SameFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.deleteContents();
        entry("eins.mp4", 11, 1000000, 60000, "16:9", c.picture1);
        entry("zwei.mp4", 22, c.size2, c.duration2, c.aspect2, c.picture2);
        const auto found = groups();
        ASSERT_EQ(found.size(), c.grouped ? 1u : 0u);
        if (!c.grouped)
            continue;
        EXPECT_EQ(found[0].kind, c.kind);
        EXPECT_EQ(names(found[0]), (QStringList{"eins.mp4", "zwei.mp4"})); // the largest, the connected one first
        EXPECT_EQ(found[0].wasted, c.size2);
    }
    // The same size and play time with pictures that differ is kept, as doubtful.
    doc.deleteContents();
    entry("eins.mp4", 11, 1000000, 60000, "16:9", 0);
    entry("zwei.mp4", 11, 1000000, 60000, "16:9", 1);
    const auto doubtful = groups();
    ASSERT_EQ(doubtful.size(), 1u);
    EXPECT_EQ(doubtful[0].pictures, DuplicateFinder::Pictures::Different);
    // Where the copies are.
    EXPECT_EQ(DuplicateFinder::diskText(doubtful[0].members[0]), QStringLiteral("11 (%1/A/)").arg(tmp.path()));
}

// Largest waste first; "all but the first" names exactly the copies.
TEST_F(Duplicates, GroupsInOrderAndAllButTheFirst)
{
    CListData* small1 = entry("klein.mp4", 11, 1000, 5000);
    CListData* small2 = entry("klein2.mp4", 22, 1000, 5000);
    CListData* big1 = entry("gross.mp4", 22, 900000, 90000);
    CListData* big2 = entry("gross-kopie.mp4", 11, 900000, 90000);
    CListData* big3 = entry("gross-klein.mp4", 11, 300000, 90200);
    entry("allein.mp4", 11, 5000, 7000);
    const auto found = groups();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, Kind::Reencoded);
    EXPECT_EQ(names(found[0]), (QStringList{"gross-kopie.mp4", "gross.mp4", "gross-klein.mp4"}));
    EXPECT_EQ(found[0].wasted, 1200000);
    EXPECT_EQ(found[1].kind, Kind::SameFile);
    EXPECT_EQ(DuplicateFinder::allButFirst(found), (std::vector<CListData*>{big1, big3, small2}));
    (void)small1;
    (void)big2;
}

// The content check reads the connected files: two different files of one size and play time
// are split apart, real copies become "gleicher Inhalt", and a copy on a disk that is not
// connected stays beside the copies it seemed to match.
TEST_F(Duplicates, TheContentCheckConfirmsOrSplits)
{
    QDir().mkpath(tmp.path() + QStringLiteral("/A"));
    QByteArray bytes(3 << 20, '\0');
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile f(tmp.path() + QStringLiteral("/A/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    QByteArray other = bytes;
    other[int(other.size() / 2)] = char(other[int(other.size() / 2)] ^ 1); // one bit in the middle MiB
    write("original.mp4", bytes);
    write("kopie.mp4", bytes);
    write("anders.mp4", other);
    const int64_t size = bytes.size();
    entry("original.mp4", 11, size, 60000);
    entry("kopie.mp4", 11, size, 60000);
    entry("anders.mp4", 11, size, 60000);
    entry("fern.mp4", 22, size, 60000); // on disk B, not connected
    const auto found = groups();
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].members.size(), 4u);
    EXPECT_EQ(found[0].kind, Kind::SameFile);

    ContentCheck check(found, 2);
    ASSERT_TRUE(check.runHere());
    EXPECT_EQ(check.bytesRead(), 3 * 3 * (int64_t(1) << 20));
    const auto& checked = check.groups();
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].kind, Kind::SameFile); // it holds the copy that could not be read
    QStringList kept = names(checked[0]);
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"fern.mp4", "kopie.mp4", "original.mp4"}));

    // Without the far copy the two real copies are "gleicher Inhalt".
    doc.allEntries.pop_back();
    ContentCheck again(groups(), 1);
    ASSERT_TRUE(again.runHere());
    ASSERT_EQ(again.groups().size(), 1u);
    EXPECT_EQ(again.groups()[0].kind, Kind::SameContent);
    kept = names(again.groups()[0]);
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"kopie.mp4", "original.mp4"}));
}

// Play times 0.4 s apart one after another do not chain into one group: a group spans at most
// half a second from its shortest file.
TEST_F(Duplicates, NearPlayTimesDoNotChain)
{
    entry("a.mp4", 11, 1000, 60000);
    entry("b.mp4", 11, 2000, 60400);
    entry("c.mp4", 11, 3000, 60800);
    entry("d.mp4", 11, 4000, 61200);
    const auto found = groups();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(names(found[0]), (QStringList{"d.mp4", "c.mp4"}));
    EXPECT_EQ(names(found[1]), (QStringList{"b.mp4", "a.mp4"}));
}
