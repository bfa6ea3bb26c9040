// Any bytes given to the project reader end in entries or in ArchiveEofError: never a crash,
// never a read outside the data, never an allocation larger than the data.
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "archive/ArchiveEofError.h"
#include "archive/ArchiveWriter.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectReader.h"

#include "FuzzSupport.h"


#include <cstdint>

using namespace zelkora;

namespace {

// Projects that exercise every record: an empty one, a minimal entry, a full entry.
void writeSeeds(const QString& dir)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    fuzz::writeSeed(dir, QStringLiteral("empty.zkat"), ProjectFile::write(doc));
    auto minimal = std::make_unique<CListData>();
    minimal->directory = QStringLiteral("C:\\");
    minimal->fileName = QStringLiteral("a.mp4");
    doc.adoptEntry(std::move(minimal));
    fuzz::writeSeed(dir, QStringLiteral("minimal.zkat"), ProjectFile::write(doc));
    auto full = std::make_unique<CListData>();
    full->directory = QStringLiteral("/media/anna/Filme/");
    full->fileName = QStringLiteral("Urlaub.mkv");
    full->description = QStringLiteral("Fähre");
    full->date = {41456.5, OleDate::Valid};
    full->mediaInfo = std::make_unique<CMediaInfoData>();
    full->mediaInfo->width = 1920;
    full->scenes.push_back({1, 2, QStringLiteral("Szene")});
    full->thumbnailData = QByteArray("\xFF\xD8\xFF\xD9", 4);
    full->cameraData.values.push_back({QStringLiteral("Kamera"), {QStringLiteral("Blende")}, {QStringLiteral("2.8")}});
    full->geoData.values.push_back({QString(), CMetadaten::geoTagNames(), {QStringLiteral("1"), QStringLiteral("2")}});
    doc.adoptEntry(std::move(full));
    fuzz::writeSeed(dir, QStringLiteral("full.zkat"), ProjectFile::write(doc));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader the program opens projects with: every failure is a message, never a throw.
    fuzz::InputDevice input(data, size);
    ProjectReader reader;
    if (reader.open(&input, QStringLiteral("fuzz.zkat"))) {
        while (reader.next()) {
        }
    }
    try {
        const auto entries =
            ProjectFile::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        // Whatever was read must write back without trouble.
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (const auto& e : entries)
            doc.adoptEntry(e->clone());
        ProjectFile::write(doc);
    } catch (const ArchiveEofError&) {
    }
    return 0;
}
