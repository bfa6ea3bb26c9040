/*
 * Serialises a document into a list of byte pieces across several calls. The constructor writes
 * the header with the entry count fixed at that moment, step() appends entries in order, and
 * take() hands the pieces over once step() has returned true.
 */
#include "RecoverySnapshot.h"

#include "ProjectFile.h"
#include "model/CZelkoraDoc.h"

#include <QIODevice>

namespace zelkora {

namespace {

// Keeps every write as a piece of its own.
class Pieces : public QIODevice
{
public:
    Pieces() { open(QIODevice::WriteOnly); }
    std::vector<QByteArray> parts;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        parts.emplace_back(data, size);
        return size;
    }
};

} // namespace

RecoverySnapshot::RecoverySnapshot(CZelkoraDoc& doc)
    : m_doc(doc), m_pieces(std::make_unique<Pieces>()), m_out(m_pieces.get()), m_count(doc.allEntries.size()),
      m_removals(doc.removals())
{
    ProjectFile::writeHeader(m_out, int32_t(m_count));
}

RecoverySnapshot::~RecoverySnapshot() = default;

std::vector<QByteArray> RecoverySnapshot::take()
{
    // Bytes still buffered in the archive must reach the pieces before these are moved out.
    m_out.flush();
    return std::move(static_cast<Pieces*>(m_pieces.get())->parts);
}

bool RecoverySnapshot::spoiled() const
{
    // One entry removed and another added leaves the size equal, so the removals are compared as
    // well.
    return m_doc.allEntries.size() != m_count || m_doc.removals() != m_removals;
}

bool RecoverySnapshot::step(int budgetMs)
{
    if (spoiled())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (m_next < m_count) {
        // The clock is read every few entries: reading it costs more than one small entry.
        for (int i = 0; i < 64 && m_next < m_count; ++i)
            m_doc.allEntries[m_next++]->serialize(m_out);
        if (clock.elapsed() >= budgetMs)
            break;
    }
    return m_next == m_count;
}

} // namespace zelkora
