#include "QtPrinters.h"
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateFinder.h"
#include "duplicates/PictureHash.h"
#include "duplicates/PictureHashCache.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"

#include <QBuffer>
#include <map>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <sys/stat.h>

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
    // The stripes cover only part of it: the rest must not be whatever the memory held, or
    // the same scene gets another hash from run to run.
    picture.fill(Qt::black);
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
                     int picture = -1, const QString& fileDate = {})
    {
        auto e = std::make_unique<CListData>();
        e->directory = serial == 11 ? tmp.path() + QStringLiteral("/A/") : QStringLiteral("/media/anna/B/");
        e->fileName = name;
        e->volumeSerial = serial;
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        e->mediaInfo->fileSize = size;
        e->mediaInfo->duration = duration;
        e->mediaInfo->displayAspectRatio = aspect;
        e->mediaInfo->fileModifiedDate = fileDate;
        if (picture >= 0)
            e->thumbnailData = jpeg(scene(picture));
        return doc.adoptEntry(std::move(e));
    }
    std::vector<DuplicateFinder::Group> groups(PictureHashCache* cache = nullptr)
    {
        std::vector<CListData*> all;
        for (auto& e : doc.allEntries)
            all.push_back(e.get());
        return DuplicateFinder::find(DuplicateFinder::membersOf(doc, all), {}, 0, cache);
    }
    static QStringList names(const DuplicateFinder::Group& g)
    {
        QStringList n;
        for (const auto& m : g.members)
            n << m.entry->fileName;
        return n;
    }
    static QString kept(const DuplicateFinder::Group& g) { return g.members[g.keep].entry->fileName; }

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

// Largest waste first; exact copies are a group of their own beside the re-encoding, and "all
// but the kept" names exactly the copies, never a member kept in another group.
TEST_F(Duplicates, GroupsInOrderAndAllButTheKept)
{
    CListData* small1 = entry("klein.mp4", 11, 1000, 5000);
    CListData* small2 = entry("klein2.mp4", 22, 1000, 5000);
    CListData* big1 = entry("gross.mp4", 22, 900000, 90000);
    CListData* big2 = entry("gross-kopie.mp4", 11, 900000, 90000);
    CListData* big3 = entry("gross-klein.mp4", 11, 300000, 90200);
    entry("allein.mp4", 11, 5000, 7000);
    auto found = groups();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, Kind::SameFile);
    EXPECT_EQ(names(found[0]), (QStringList{"gross.mp4", "gross-kopie.mp4"})); // no copy mark first
    EXPECT_EQ(found[0].wasted, 900000);
    EXPECT_EQ(found[1].kind, Kind::Reencoded);
    EXPECT_EQ(names(found[1]), (QStringList{"gross.mp4", "gross-klein.mp4"}));
    EXPECT_EQ(found[1].wasted, 300000);
    EXPECT_EQ(names(found[2]), (QStringList{"klein.mp4", "klein2.mp4"})); // the connected one first
    EXPECT_EQ(DuplicateFinder::allButKept(found), (std::vector<CListData*>{big2, big3, small2}));
    // The user keeps the small re-encoding: the original stays unmarked all the same, as it is
    // kept among its copies.
    found[1].setKeep(1);
    EXPECT_EQ(found[1].wasted, 900000);
    EXPECT_EQ(DuplicateFinder::allButKept(found), (std::vector<CListData*>{big2, small2}));
    // Kept elsewhere in both groups, the original is a copy like the others.
    found[0].setKeep(1);
    EXPECT_EQ(DuplicateFinder::allButKept(found), (std::vector<CListData*>{big1, small2}));
    (void)small1;
}

// The member kept by default is the likely original: the earliest file date, then a name
// without a copy mark, then the largest; the alphabetically first path decides nothing.
TEST_F(Duplicates, TheLikelyOriginalIsKept)
{
    struct Case
    {
        const char* what;
        const char *name1, *date1, *name2, *date2;
        const char* kept;
    };
    const Case cases[] = {
        {"copied later, named as a copy", "Feier.mp4", "2024-05-01 10:00:00", "Feier (Kopie).mp4", "2024-06-01 08:00:00", "Feier.mp4"},
        {"copied later, no mark", "b.mp4", "2024-05-01 10:00:00", "a.mp4", "2024-06-01 08:00:00", "b.mp4"},
        {"the same time (cp -p), a mark", "Feier.mp4", "2024-05-01 10:00:00", "Feier (1).mp4", "2024-05-01 10:00:00", "Feier.mp4"},
        {"dates unknown, an English mark", "party.mp4", "", "Copy of party.mp4", "", "party.mp4"},
        {"dates unknown, an underscore mark", "Feier.mp4", "", "Feier_Kopie.mp4", "", "Feier.mp4"},
        {"the marked one is older", "Feier.mp4", "2024-06-01 08:00:00", "Feier - Kopie.mp4", "2024-05-01 10:00:00", "Feier - Kopie.mp4"},
        {"a known date before an unknown one", "z.mp4", "2024-06-01 08:00:00", "a.mp4", "", "z.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.deleteContents();
        entry(QString::fromUtf8(c.name2), 11, 1000000, 60000, "16:9", -1, QString::fromLatin1(c.date2));
        entry(QString::fromUtf8(c.name1), 11, 1000000, 60000, "16:9", -1, QString::fromLatin1(c.date1));
        const auto found = groups();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(kept(found[0]), QString::fromUtf8(c.kept));
    }
    EXPECT_FALSE(DuplicateFinder::hasCopyMark(QStringLiteral("Kopierer-Test.mp4")));
    EXPECT_FALSE(DuplicateFinder::hasCopyMark(QStringLiteral("copyright.mp4")));
}

// A byte copy and a re-encoding of one clip: the copy is a group of its own, also after the
// content check, and marking leaves the original (not the alphabetically first copy).
TEST_F(Duplicates, ACopyAndAReencodingKeepTheOriginal)
{
    QDir().mkpath(tmp.path() + QStringLiteral("/A"));
    QByteArray bytes(3 << 20, '\0');
    QRandomGenerator random(3);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    for (const char* name : {"Feier.mp4", "Feier (Kopie).mp4"}) {
        QFile f(tmp.path() + QStringLiteral("/A/") + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const int64_t size = bytes.size();
    CListData* original = entry("Feier.mp4", 11, size, 60000, "16:9", 0, "2024-05-01 10:00:00");
    CListData* copy = entry("Feier (Kopie).mp4", 11, size, 60000, "16:9", 0, "2024-06-01 08:00:00");
    CListData* small = entry("Feier klein.mp4", 11, size / 3, 60200, "16:9", 0, "2024-07-01 08:00:00");
    const auto found = groups();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, Kind::SameFile);
    EXPECT_EQ(names(found[0]), (QStringList{"Feier.mp4", "Feier (Kopie).mp4"}));
    EXPECT_EQ(found[1].kind, Kind::Reencoded);
    EXPECT_EQ(names(found[1]), (QStringList{"Feier.mp4", "Feier klein.mp4"}));
    EXPECT_EQ(found[1].pictures, DuplicateFinder::Pictures::Alike);
    EXPECT_EQ(DuplicateFinder::allButKept(found), (std::vector<CListData*>{copy, small}));

    ContentCheck check(found, 2);
    ASSERT_TRUE(check.runHere());
    const auto& checked = check.groups();
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].kind, Kind::SameContent);
    EXPECT_EQ(kept(checked[0]), QStringLiteral("Feier.mp4"));
    EXPECT_EQ(checked[1].kind, Kind::Reencoded);
    EXPECT_EQ(DuplicateFinder::allButKept(checked), (std::vector<CListData*>{copy, small}));

    // A keep chosen before the check stays where the check leaves that member.
    auto chosen = found;
    chosen[0].setKeep(1);
    ContentCheck again(chosen, 1);
    ASSERT_TRUE(again.runHere());
    EXPECT_EQ(kept(again.groups()[0]), QStringLiteral("Feier (Kopie).mp4"));
    (void)original;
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

// Thumbnails come from project files, which anyone can write: a header that claims a picture
// far larger than a thumbnail is refused before anything is decoded, whatever the file's size.
TEST(PictureHash, PicturesLargerThanAThumbnailAreRefused)
{
    const auto claiming = [](QSize real, int width, int height, bool progressive) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setProgressiveScanWrite(progressive);
        writer.write(scene(0, real));
        // The frame header (SOF0 or SOF2): length, precision, height, width.
        for (int i = 0; i + 8 < bytes.size(); ++i) {
            if (uchar(bytes[i]) == 0xFF && (uchar(bytes[i + 1]) == 0xC0 || uchar(bytes[i + 1]) == 0xC2)) {
                if (height > 0) {
                    bytes[i + 5] = char(height >> 8);
                    bytes[i + 6] = char(height & 0xFF);
                    bytes[i + 7] = char(width >> 8);
                    bytes[i + 8] = char(width & 0xFF);
                }
                return bytes;
            }
        }
        ADD_FAILURE() << "no frame header";
        return bytes;
    };
    struct Case
    {
        const char* what;
        QByteArray jpeg;
        bool hashed;
    };
    const Case cases[] = {
        {"a thumbnail", claiming({160, 90}, 0, 0, false), true},
        {"a progressive thumbnail", claiming({160, 90}, 0, 0, true), true},
        {"progressive, claiming 60000 x 60000", claiming({16, 16}, 60000, 60000, true), false},
        {"baseline, claiming 65500 x 65500", claiming({16, 16}, 65500, 65500, false), false},
        {"a real picture 5000 pixels wide", claiming({5000, 16}, 0, 0, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t h = 0;
        EXPECT_EQ(PictureHash::ofJpeg(c.jpeg, &h), c.hashed);
    }
}

// What lies at an entry's path may not be a file: a named pipe, a device behind a link, a
// folder. The content check reads none of them and never waits for a pipe's writer.
TEST(ContentCheck, OnlyPlainFilesAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rohr.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = dir.filePath(QStringLiteral("null.mp4"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString file = dir.filePath(QStringLiteral("echt.mp4"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Video");
    f.close();
    for (const QString& path : {fifo, zero, dir.path()}) {
        int64_t read = 0;
        EXPECT_TRUE(ContentCheck::fingerprint(path, &read).isEmpty()) << path.toStdString();
        EXPECT_EQ(read, 0);
    }
    EXPECT_FALSE(ContentCheck::fingerprint(file).isEmpty());
}

// Many files of one length (the one-minute files of a dashcam): short windows are scanned, long
// ones looked up by the pictures' hashes; both give the same groups. A file joins the first
// file of its shape whose picture is like its own, or any when one of them has no picture, up to
// exactly half a second longer.
TEST_F(Duplicates, ManyFilesOfOneLength)
{
    for (const int count : {90, 400}) {
        SCOPED_TRACE(count);
        doc.deleteContents();
        std::map<std::pair<bool, int>, int> expected; // (4:3, picture or -1) -> files
        std::map<bool, std::pair<int, int>> first;    // 4:3 -> (play time, picture) of its first file
        for (int i = 0; i < count; ++i) {
            const bool narrow = i % 10 == 9;
            const int picture = i % 3 == 2 ? -1 : i % 3;
            const int duration = 60000 + (i % 11) * 50; // up to the window's end, half a second later
            entry(QStringLiteral("%1.mp4").arg(i), 11, 1000 + i, duration, narrow ? "4:3" : "16:9", picture);
            ++expected[{narrow, picture}];
            if (!first.count(narrow) || duration < first[narrow].first)
                first[narrow] = {duration, picture};
        }
        std::vector<size_t> sizes;
        for (const auto& g : groups()) {
            EXPECT_EQ(g.kind, Kind::Reencoded);
            sizes.push_back(g.members.size());
        }
        std::sort(sizes.begin(), sizes.end());
        // The first file of each shape takes those with its picture and those without one.
        std::vector<size_t> want;
        for (const bool narrow : {false, true}) {
            const int picture = first[narrow].second;
            if (picture < 0) { // no picture to say no: every file of its shape
                want.push_back(size_t(expected[{narrow, 0}] + expected[{narrow, 1}] + expected[{narrow, -1}]));
                continue;
            }
            want.push_back(size_t(expected[{narrow, picture}] + expected[{narrow, -1}]));
            want.push_back(size_t(expected[{narrow, 1 - picture}]));
        }
        std::sort(want.begin(), want.end());
        EXPECT_EQ(sizes, want);
    }
}

// Three files within half a second of the first: one group. The second file, taken by it, does
// not start a group of its own with the third.
TEST_F(Duplicates, AFileInOneGroupJoinsNoOther)
{
    entry("a.mp4", 11, 1000, 60000);
    entry("b.mp4", 11, 2000, 60300);
    entry("c.mp4", 11, 3000, 60450);
    const auto found = groups();
    ASSERT_EQ(found.size(), 1u);
    QStringList members = names(found[0]);
    members.sort();
    EXPECT_EQ(members, (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
}

namespace {

// A picture of 9 x 8 grey pixels whose hash has exactly these 64 bits.
QByteArray pictureWithHash(uint64_t hash)
{
    QImage picture(9, 8, QImage::Format_Grayscale8);
    for (int y = 0; y < 8; ++y) {
        uchar* line = picture.scanLine(y);
        line[8] = 128;
        for (int x = 7; x >= 0; --x) {
            const bool bit = (hash >> (63 - (y * 8 + x))) & 1u;
            line[x] = uchar(bit ? line[x + 1] + 12 : line[x + 1] - 12);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 100);
    return bytes;
}

} // namespace

// Pictures whose hashes differ in exactly the limit of bits count as alike (a group); one bit
// more and they are two videos.
TEST_F(Duplicates, PicturesExactlyAtTheLimitAreAlike)
{
    const uint64_t base = 0x0f0f'3c3c'5a5a'00ffULL;
    const uint64_t atLimit = base ^ ((uint64_t(1) << PictureHash::kSameLimit) - 1);
    const uint64_t beyond = base ^ ((uint64_t(1) << (PictureHash::kSameLimit + 1)) - 1);
    for (const auto& [other, grouped] : {std::pair{atLimit, true}, std::pair{beyond, false}}) {
        doc.allEntries.clear();
        CListData* a = entry("a.mp4", 11, 1000, 60000);
        CListData* b = entry("b.mp4", 11, 2000, 60000);
        a->thumbnailData = pictureWithHash(base);
        b->thumbnailData = pictureWithHash(other);
        uint64_t ha = 0, hb = 0;
        ASSERT_TRUE(PictureHash::ofJpeg(a->thumbnailData, &ha));
        ASSERT_TRUE(PictureHash::ofJpeg(b->thumbnailData, &hb));
        ASSERT_EQ(ha, base);
        ASSERT_EQ(PictureHash::distance(ha, hb), PictureHash::kSameLimit + (grouped ? 0 : 1));
        const auto found = groups();
        ASSERT_EQ(found.size(), grouped ? 1u : 0u);
        if (grouped)
            EXPECT_EQ(found[0].pictures, DuplicateFinder::Pictures::Alike);
    }
}

// A file that was read and its copy on a disk that is not connected stay one group after the
// content check: the copy cannot be read, so nothing says they differ.
TEST_F(Duplicates, ACheckedFileAndItsCopyOnAnAbsentDiskStayTogether)
{
    QDir().mkpath(tmp.path() + QStringLiteral("/A"));
    QFile f(tmp.path() + QStringLiteral("/A/original.mp4"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100'000, 'v'));
    f.close();
    entry("original.mp4", 11, 100'000, 60000);
    entry("fern.mp4", 22, 100'000, 60000);
    ContentCheck check(groups(), 1);
    ASSERT_TRUE(check.runHere());
    ASSERT_EQ(check.groups().size(), 1u);
    QStringList members = names(check.groups()[0]);
    members.sort();
    EXPECT_EQ(members, (QStringList{"fern.mp4", "original.mp4"}));
}

// In a long run of one play time the partners are looked up by the quarters of the picture
// hash. Two pictures ten bits apart whose closest quarters differ in two neighbouring bits are
// still found (3 + 3 + 2 + 2 bits); two hundred other pictures far from them join nothing.
TEST_F(Duplicates, PicturesWithinTheLimitAreFoundInALongRunByTheirQuarters)
{
    const uint64_t base = 0x5a5a'3c3c'0f0f'a5a5ULL;
    const uint64_t mask = 0x7ULL | (0x7ULL << 16) | (0x3ULL << 32) | (0x3ULL << 48);
    ASSERT_EQ(std::popcount(mask), PictureHash::kSameLimit);
    CListData* a = entry("a.mp4", 11, 1, 60000);
    CListData* b = entry("b.mp4", 11, 2, 60000);
    a->thumbnailData = pictureWithHash(base);
    b->thumbnailData = pictureWithHash(base ^ mask);
    uint64_t h = 0;
    ASSERT_TRUE(PictureHash::ofJpeg(b->thumbnailData, &h));
    ASSERT_EQ(h, base ^ mask);
    QRandomGenerator random(3);
    std::vector<uint64_t> others;
    for (int i = 0; others.size() < 200 && i < 1000; ++i) {
        const QByteArray jpeg = pictureWithHash(random.generate64());
        if (!PictureHash::ofJpeg(jpeg, &h) || PictureHash::distance(h, base) <= 20
            || PictureHash::distance(h, base ^ mask) <= 20
            || std::any_of(others.begin(), others.end(), [h](uint64_t o) { return PictureHash::distance(h, o) <= 20; }))
            continue;
        others.push_back(h);
        entry(QStringLiteral("x%1.mp4").arg(others.size()), 11, int64_t(10 + others.size()), 60000)->thumbnailData = jpeg;
    }
    ASSERT_EQ(others.size(), 200u);
    const auto found = groups();
    ASSERT_EQ(found.size(), 1u);
    QStringList members = names(found[0]);
    members.sort();
    EXPECT_EQ(members, (QStringList{"a.mp4", "b.mp4"}));
}

// Many thumbnails are looked up at once, their keys made on several threads: each answer
// belongs to its own thumbnail, on either side of every thread's share, and what is unknown
// stays unknown.
TEST(PictureHashCacheLookup, ManyAtOnceAnswerEachThumbnail)
{
    QTemporaryDir dir;
    PictureHashCache cache(dir.filePath(QStringLiteral("h.bin")));
    cache.load();
    std::vector<QByteArray> thumbnails;
    for (int i = 0; i < 10007; ++i)
        thumbnails.push_back(QByteArray("Vorschau ") + QByteArray::number(i));
    for (size_t i = 0; i < thumbnails.size(); i += 2)
        cache.add(thumbnails[i], {i % 4 == 0, uint64_t(i) * 7919u});
    std::vector<const QByteArray*> asked;
    for (const QByteArray& t : thumbnails)
        asked.push_back(&t);
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        const auto known = cache.findAll(asked, threads);
        ASSERT_EQ(known.size(), thumbnails.size());
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            ASSERT_EQ(known[i].has_value(), i % 2 == 0) << i;
            if (known[i]) {
                EXPECT_EQ(known[i]->readable, i % 4 == 0) << i;
                EXPECT_EQ(known[i]->hash, uint64_t(i) * 7919u) << i;
            }
        }
    }
}

// The hashes of decoded thumbnails are kept in a file: a second search decodes nothing, a new
// thumbnail gets a new hash, and a torn or foreign file costs decoding, never a wrong answer.
TEST_F(Duplicates, PictureHashesAreKeptAcrossSearches)
{
    const QString path = tmp.filePath(QStringLiteral("cache/bildhashes.bin"));
    entry("eins.mp4", 11, 1000000, 60000, "16:9", 0);
    CListData* zwei = entry("zwei.mp4", 22, 400000, 60100, "16:9");
    zwei->thumbnailData = jpeg(scene(0, {96, 54})); // the same scene, not the same bytes
    entry("drei.mp4", 22, 5000, 9000, "16:9", 1); // meets nobody: never decoded
    entry("vier.mp4", 22, 1000000, 60000, "16:9", 0); // a copy of eins: its bytes decoded once
    const auto search = [&](size_t* decoded) {
        PictureHashCache cache(path);
        cache.load();
        const auto found = groups(&cache);
        *decoded = cache.added();
        EXPECT_TRUE(cache.save());
        return found;
    };
    size_t decoded = 0;
    ASSERT_EQ(search(&decoded).size(), 2u);
    EXPECT_EQ(decoded, 2u);
    const auto again = search(&decoded);
    EXPECT_EQ(decoded, 0u);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].kind, Kind::SameFile);
    EXPECT_EQ(again[1].kind, Kind::Reencoded);

    // Another picture for one of them: decoded anew, and the pair falls apart as without a cache.
    zwei->thumbnailData = jpeg(scene(1));
    ASSERT_EQ(search(&decoded).size(), 1u);
    EXPECT_EQ(decoded, 1u);
    EXPECT_EQ(groups().size(), 1u);

    // A write torn at its end (within a record, or past a whole one): the sound records stay
    // known, the file is written anew.
    for (const int times : {1, 4}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(QByteArray("abcdefghijk").repeated(times));
        }
        PictureHashCache torn(path);
        torn.load();
        EXPECT_EQ(torn.size(), 3u);
        EXPECT_TRUE(torn.save());
        EXPECT_EQ(QFileInfo(path).size(), 8 + 3 * 32); // the mark and whole records only
    }

    // Past its limit the file starts anew with what this run looked up or added.
    {
        PictureHashCache small(path, 3);
        small.load();
        EXPECT_TRUE(small.find(doc.allEntries[0]->thumbnailData).has_value());
        small.hashOf(jpeg(scene(1, {64, 36})));
        EXPECT_TRUE(small.save());
        small.load();
        EXPECT_EQ(small.size(), 2u);
        EXPECT_TRUE(small.find(doc.allEntries[0]->thumbnailData).has_value());
        EXPECT_FALSE(small.find(zwei->thumbnailData).has_value());
    }

    // A file of another kind under the name is not appended to.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Dies ist keine Hash-Datei, sondern ein Text.\n");
    }
    EXPECT_EQ(search(&decoded).size(), 1u);
    EXPECT_EQ(decoded, 2u);
    search(&decoded);
    EXPECT_EQ(decoded, 0u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("ZKBHASH1"));

    // A thumbnail that is no picture is remembered as such.
    PictureHashCache cache(path);
    EXPECT_FALSE(cache.hashOf("kein Bild").has_value());
    EXPECT_FALSE(cache.hashOf("kein Bild").has_value());
    EXPECT_EQ(cache.added(), 1u);
}
