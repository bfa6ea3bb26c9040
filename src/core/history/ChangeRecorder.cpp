/*
 * Turns edits made directly on entries into one undoable step. before() copies the chosen fields
 * ahead of an edit; commit() copies them again, trims both copies to the fields that differ and
 * pushes the pairs to the history. commit() also empties the recorder, so it can serve a next
 * batch.
 */
#include "ChangeRecorder.h"

#include "FieldChangeStep.h"
#include "UndoHistory.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"

namespace zelkora {

ChangeRecorder::ChangeRecorder(UndoHistory* history, QString name, uint32_t fields, const CZelkoraDoc* doc)
    : m_history(history), m_doc(doc), m_name(std::move(name)), m_fields(fields)
{
}

void ChangeRecorder::before(CListData* entry)
{
    if (!m_history || !entry || m_before.count(entry))
        return;
    m_before.emplace(entry, EntryFields::of(*entry, m_fields));
    // The map has no order of its own; this list makes the step follow the order of the calls.
    m_order.push_back(entry);
}

void ChangeRecorder::before(const std::vector<CListData*>& entries)
{
    for (CListData* e : entries)
        before(e);
}

size_t ChangeRecorder::commit()
{
    if (!m_history)
        return 0;
    std::vector<FieldChangeStep::Change> changes;
    for (CListData* e : m_order) {
        // Asked before anything reads through the pointer, since a removed entry may already be
        // destroyed.
        if (m_doc && !m_doc->contains(e))
            continue; // gone meanwhile: nothing of it to take back
        EntryFields& old = m_before.at(e);
        EntryFields now = EntryFields::of(*e, m_fields);
        const uint32_t changed = old.differing(now);
        if (changed == 0)
            continue;
        old.keepOnly(changed);
        now.keepOnly(changed);
        changes.push_back({e, std::move(old), std::move(now)});
    }
    m_before.clear();
    m_order.clear();
    const size_t n = changes.size();
    if (n > 0) {
        QString name = m_name;
        name.replace(QLatin1String("%n"), GermanNumbers::counted(qint64(n), "Zeile", "Zeilen"));
        m_history->push(std::make_unique<FieldChangeStep>(name, std::move(changes)));
    }
    return n;
}

} // namespace zelkora
