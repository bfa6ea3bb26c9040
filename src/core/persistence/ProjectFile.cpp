/*
 * Stores a project as a list version, an entry count and the entry records, and reads it back.
 * Saving collects pending edits, streams the document through an ArchiveWriter into an AtomicFile
 * and updates the document's state once the commit has worked. open leaves the reading to
 * ProjectLoad, while the read functions decode straight into entries the caller owns.
 */
#include "ProjectFile.h"

#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "archive/StringPool.h"
#include "AtomicFile.h"
#include "ProjectLoad.h"
#include "ProjectReader.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

void ProjectFile::writeHeader(ArchiveWriter& ar, int32_t entries)
{
    ar.writeInt32(kListVersion);
    ar.writeInt32(entries);
}

void ProjectFile::write(CZelkoraDoc& doc, ArchiveWriter& ar)
{
    // The count has to match the records that follow, because read relies on it alone to know
    // where the list ends.
    writeHeader(ar, int32_t(doc.allEntries.size()));
    for (auto& e : doc.allEntries)
        e->serialize(ar);
}

QByteArray ProjectFile::write(CZelkoraDoc& doc)
{
    ArchiveWriter ar;
    write(doc, ar);
    return ar.take();
}

bool ProjectFile::open(CZelkoraDoc& doc, const QString& path, QString* error)
{
    // The previous project is gone even when this one cannot be read.
    doc.newDocument();
    ProjectLoad load(doc, path);
    load.runHere();
    if (!load.succeeded() && error)
        *error = load.errorText();
    return load.succeeded();
}

bool ProjectFile::save(CZelkoraDoc& doc, const QString& path, QString* error)
{
    // The panes hand their pending edits to the entries first.
    if (doc.broadcaster())
        doc.broadcaster()->broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    // What an interrupted save of this project left beside it goes now; opening and reading
    // never remove anything.
    AtomicFile::removeStale(path);
    AtomicFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        ArchiveWriter ar(&file);
        write(doc, ar);
        // flush must come first, so that commit sees all the data. When it fails, commit is
        // skipped and the old project stays in place.
        ok = ar.flush() && file.commit();
    }
    if (!ok) {
        if (error)
            *error = AtomicFile::saveFailedText(path, file.errorText());
        return false;
    }
    // Reached only after a successful commit: on failure the document keeps its path and its
    // modified flag.
    doc.setPathName(path);
    doc.setModifiedFlag(false);
    return true;
}

std::vector<std::unique_ptr<CListData>> ProjectFile::read(const QByteArray& bytes,
                                                          std::vector<int32_t>* entryVersions)
{
    ArchiveReader ar(bytes);
    return read(ar, entryVersions);
}

// Damaged input leaves this as an ArchiveEofError, and the entries read so far are freed on the
// way out.
std::vector<std::unique_ptr<CListData>> ProjectFile::read(ArchiveReader& ar,
                                                          std::vector<int32_t>* entryVersions)
{
    StringPool pool;
    ar.setStringPool(&pool);
    const int32_t count = readHeader(ar);
    std::vector<std::unique_ptr<CListData>> entries;
    // An entry record has at least 16 bytes, which bounds what a lying count may reserve.
    entries.reserve(std::min<size_t>(size_t(count), size_t(ar.remaining() / 16)));
    for (int32_t i = 0; i < count; ++i) {
        int32_t version = 0;
        entries.push_back(readEntry(ar, &version));
        // Added after its entry was read, so both lists run in step. The list is not cleared
        // first.
        if (entryVersions)
            entryVersions->push_back(version);
    }
    return entries;
}

int32_t ProjectFile::readHeader(ArchiveReader& ar, int32_t* listVersion)
{
    const int32_t version = ar.readInt32();
    if (listVersion)
        *listVersion = version;
    const int32_t count = ar.readInt32();
    // Refusing a negative count here lets read cast it to size_t; -1 would otherwise turn into a
    // huge number.
    if (count < 0)
        throw ArchiveEofError();
    return count;
}

std::unique_ptr<CListData> ProjectFile::readEntry(ArchiveReader& ar, int32_t* entryVersion)
{
    auto e = std::make_unique<CListData>();
    // Peeked and not read, because deserialize needs the record from its first byte, the version
    // included.
    if (entryVersion)
        *entryVersion = ar.peekInt32();
    e->deserialize(ar);
    return e;
}

} // namespace zelkora
