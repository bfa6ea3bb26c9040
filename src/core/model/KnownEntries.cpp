/*
 * Builds a hash set of text keys from the document's entries once, at construction, so each later
 * question is a single lookup; entries the document gains afterwards count only after add().
 */
#include "KnownEntries.h"

#include "CListData.h"
#include "CZelkoraDoc.h"
#include "platform/LocalPath.h"

namespace zelkora {

KnownEntries::KnownEntries(CZelkoraDoc& doc) : m_doc(doc)
{
    m_keys.reserve(qsizetype(doc.allEntries.size()));
    for (const auto& e : doc.allEntries)
        add(*e);
}

QString KnownEntries::key(const QString& directory, const QString& name, uint32_t serial)
{
    // The line feeds keep the three fields from running into each other.
    return QString::number(serial) + QLatin1Char('\n') + LocalPath::withSlash(directory) + QLatin1Char('\n') + name;
}

bool KnownEntries::contains(const CListData& candidate) const
{
    return m_keys.contains(
        key(m_doc.rebasedDirectory(candidate.directory, candidate.volumeSerial), candidate.fileName, candidate.volumeSerial));
}

void KnownEntries::add(const CListData& entry)
{
    m_keys.insert(key(m_doc.rebasedDirectory(entry.directory, entry.volumeSerial), entry.fileName, entry.volumeSerial));
}

} // namespace zelkora
