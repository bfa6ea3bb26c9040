#pragma once

#include "EntryFields.h"
#include "UndoStep.h"

#include <vector>

namespace zelkora {

// Fields of entries changed in place: the old and the new values of just those fields.
class FieldChangeStep : public UndoStep
{
public:
    struct Change
    {
        CListData* entry;
        EntryFields before;
        EntryFields after;
    };

    FieldChangeStep(QString name, std::vector<Change> changes);

    void undo(CZelkoraDoc& doc) override;
    void redo(CZelkoraDoc& doc) override;
    qint64 bytes() const override { return m_bytes; }
    size_t entries() const { return m_changes.size(); }

private:
    std::vector<Change> m_changes;
    qint64 m_bytes = 0;
};

} // namespace zelkora
