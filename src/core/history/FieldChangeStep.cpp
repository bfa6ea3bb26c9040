/*
 * Swaps the old or new field values into the entries through stored pointers, which must still be
 * valid when a step runs.
 */
#include "FieldChangeStep.h"

#include "model/CListData.h"

namespace zelkora {

FieldChangeStep::FieldChangeStep(QString name, std::vector<Change> changes)
    : UndoStep(std::move(name)), m_changes(std::move(changes))
{
    for (const Change& c : m_changes)
        m_bytes += c.before.bytes() + c.after.bytes() + qint64(sizeof(Change));
}

void FieldChangeStep::undo(CZelkoraDoc&)
{
    // Backwards, so that an entry listed twice ends with its oldest values.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        it->before.applyTo(*it->entry);
}

void FieldChangeStep::redo(CZelkoraDoc&)
{
    for (const Change& c : m_changes)
        c.after.applyTo(*c.entry);
}

} // namespace zelkora
