#pragma once

#include "model/CListData.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;
class CZelkoraDoc;

// The byte layout of a project: list version, entry count, entry records in file order.
class ProjectFile
{
public:
    static constexpr int32_t kListVersion = 4;

    // Every entry of allEntries, with today's folder of its volume.
    static void write(CZelkoraDoc& doc, ArchiveWriter& ar);
    // The list version and the entry count, which the entry records follow.
    static void writeHeader(ArchiveWriter& ar, int32_t entries);
    static QByteArray write(CZelkoraDoc& doc);

    // Reads the project into the document, entry by entry; on failure the document is left
    // empty and *error says why in German.
    static bool open(CZelkoraDoc& doc, const QString& path, QString* error = nullptr);
    // Writes the whole project atomically; on failure the old file stays byte for byte, the
    // document stays modified and *error names the reason.
    static bool save(CZelkoraDoc& doc, const QString& path, QString* error = nullptr);
    // Throws ArchiveEofError when the bytes end early or hold an impossible length.
    // entryVersions, when given, receives the stored version of every record read.
    static std::vector<std::unique_ptr<CListData>> read(const QByteArray& bytes,
                                                        std::vector<int32_t>* entryVersions = nullptr);
    static std::vector<std::unique_ptr<CListData>> read(ArchiveReader& ar,
                                                        std::vector<int32_t>* entryVersions = nullptr);

    // The two steps of reading, for readers that go entry by entry: the header (list version,
    // never compared, and the entry count, which is returned) and one entry record.
    static int32_t readHeader(ArchiveReader& ar, int32_t* listVersion = nullptr);
    static std::unique_ptr<CListData> readEntry(ArchiveReader& ar, int32_t* entryVersion = nullptr);
};

} // namespace zelkora
