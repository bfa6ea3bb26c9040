#pragma once

#include "EntryFields.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace zelkora {

class CListData;
class UndoHistory;

// Makes one step of a change to fields of many entries: the fields of each entry are taken
// before it changes, and commit() compares them with what they are then; entries that did not
// change are dropped, and a step is pushed only when something changed. Without a history
// (zkat) it does nothing.
class ChangeRecorder
{
public:
    ChangeRecorder(UndoHistory* history, QString name, uint32_t fields);

    // Before the entry changes; later calls for the same entry keep the first values.
    void before(CListData* entry);
    void before(const std::vector<CListData*>& entries);
    // The step, named with what commit() was given (the name, or a name with the count).
    // Returns the number of entries that changed.
    size_t commit();
    void setName(QString name) { m_name = std::move(name); }

private:
    UndoHistory* m_history;
    QString m_name;
    uint32_t m_fields;
    std::vector<CListData*> m_order;
    std::unordered_map<CListData*, EntryFields> m_before;
};

} // namespace zelkora
