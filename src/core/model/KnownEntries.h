#pragma once

#include <QSet>
#include <QString>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Which files the catalogue holds already: an entry is the same file when its folder (carried
// over to where its volume is mounted today), its name and its volume's serial are the same.
// Adding by drop, paste or zkat asks here so that a folder dropped twice is not taken twice.
class KnownEntries
{
public:
    explicit KnownEntries(CZelkoraDoc& doc);

    bool contains(const CListData& candidate) const;
    // An entry added meanwhile (a file named twice in one drop is taken once).
    void add(const CListData& entry);

private:
    static QString key(const QString& directory, const QString& name, uint32_t serial);

    CZelkoraDoc& m_doc;
    QSet<QString> m_keys;
};

} // namespace zelkora
