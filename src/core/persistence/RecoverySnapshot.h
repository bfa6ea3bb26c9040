#pragma once

#include "archive/ArchiveWriter.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace zelkora {

class CZelkoraDoc;

// The project's bytes taken a slice at a time on the window's thread, so that a copy of a
// large catalogue never holds the list up: each step() writes entries until its time is up.
// When entries come or go meanwhile the snapshot is given up (a copy must be one project).
class RecoverySnapshot
{
public:
    explicit RecoverySnapshot(CZelkoraDoc& doc);
    ~RecoverySnapshot();

    // Writes entries for about budgetMs; true once every entry is written.
    bool step(int budgetMs);
    // Entries came or went since the snapshot began: it is of no use.
    bool spoiled() const;
    // The bytes in pieces of about a megabyte: one buffer of hundreds of megabytes would be
    // copied whole each time it grew, and that copy would hold the window up.
    std::vector<QByteArray> take();

private:
    CZelkoraDoc& m_doc;
    std::unique_ptr<QIODevice> m_pieces;
    ArchiveWriter m_out;
    size_t m_next = 0;
    size_t m_count = 0;
    uint64_t m_removals = 0;
};

} // namespace zelkora
