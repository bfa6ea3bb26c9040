#pragma once

#include "EntryFields.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;
class UndoHistory;

// Makes one step of a change to fields of many entries: the fields of each entry are taken
// before it changes, and commit() compares them with what they are then; entries that did not
// change are dropped, and a step is pushed only when something changed. Without a history
// (zkat) it does nothing.
class ChangeRecorder
{
public:
    // doc, when given, is asked at commit() which entries are still in the project (work that
    // ran while rows were removed or another project was opened).
    ChangeRecorder(UndoHistory* history, QString name, uint32_t fields, const CZelkoraDoc* doc = nullptr);

    // Before the entry changes; later calls for the same entry keep the first values.
    void before(CListData* entry);
    void before(const std::vector<CListData*>& entries);
    // The step; "%n" in its name becomes the number of rows that changed ("312 Zeilen").
    // Returns that number.
    size_t commit();
    void setName(QString name) { m_name = std::move(name); }

private:
    UndoHistory* m_history;
    const CZelkoraDoc* m_doc;
    QString m_name;
    uint32_t m_fields;
    std::vector<CListData*> m_order;
    std::unordered_map<CListData*, EntryFields> m_before;
};

} // namespace zelkora
