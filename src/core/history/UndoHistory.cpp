/*
 * Keeps done and undone steps in one vector split by m_next: undo() moves the split down, redo()
 * moves it up, and push() cuts off what lies above it. The saved state is remembered as a position
 * of that split. The document's change count is noted after each operation, so a different count
 * at the next undo or redo reveals a change made outside the history.
 */
#include "UndoHistory.h"

#include "UndoStep.h"
#include "model/CZelkoraDoc.h"

namespace zelkora {

UndoHistory::UndoHistory(CZelkoraDoc& doc, QObject* parent) : QObject(parent), m_doc(doc)
{
    m_expected = doc.changeCount();
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::setLimits(int steps, qint64 bytes)
{
    m_maxSteps = std::max(1, steps);
    m_maxBytes = std::max<qint64>(1, bytes);
    trim();
    Q_EMIT changed();
}

void UndoHistory::push(std::unique_ptr<UndoStep> step)
{
    // What was undone cannot be done again after a new change.
    while (m_steps.size() > m_next) {
        m_bytes -= m_steps.back()->bytes();
        m_steps.pop_back();
    }
    // Saved at 5, undone to 3, then a new step: position 5 went with the dropped steps.
    if (m_saved > long(m_next))
        m_saved = -1;
    m_bytes += step->bytes();
    m_steps.push_back(std::move(step));
    ++m_next;
    trim();
    m_expected = m_doc.changeCount();
    Q_EMIT changed();
}

void UndoHistory::trim()
{
    size_t drop = 0;
    qint64 bytes = m_bytes;
    // The newest step stays even when it alone is beyond the memory limit.
    while (m_steps.size() - drop > 1 && (long(m_steps.size() - drop) > m_maxSteps || bytes > m_maxBytes)) {
        bytes -= m_steps[drop]->bytes();
        ++drop;
    }
    if (drop == 0)
        return;
    // With 101 steps and a limit of 100, one goes: m_next falls from 101 to 100, a saved position
    // of 40 becomes 39, and one of 0 becomes -1.
    m_steps.erase(m_steps.begin(), m_steps.begin() + long(drop));
    m_bytes = bytes;
    // The minimum keeps the unsigned value from wrapping when more steps are dropped than are
    // done.
    m_next -= std::min(m_next, drop);
    m_saved = m_saved >= long(drop) ? m_saved - long(drop) : -1;
}

QString UndoHistory::undoName() const { return canUndo() ? m_steps[m_next - 1]->name() : QString(); }

QString UndoHistory::redoName() const { return canRedo() ? m_steps[m_next]->name() : QString(); }

UndoStep* UndoHistory::undo()
{
    if (!canUndo())
        return nullptr;
    if (m_doc.changeCount() != m_expected)
        m_saved = -1; // a change that is no step: the saved state is not reached again
    UndoStep* step = m_steps[--m_next].get();
    step->undo(m_doc);
    afterMove();
    return step;
}

UndoStep* UndoHistory::redo()
{
    if (!canRedo())
        return nullptr;
    if (m_doc.changeCount() != m_expected)
        m_saved = -1;
    UndoStep* step = m_steps[m_next++].get();
    step->redo(m_doc);
    afterMove();
    return step;
}

void UndoHistory::afterMove()
{
    if (m_saved == long(m_next)) {
        m_doc.setModifiedFlag(false);
    } else {
        m_doc.setModifiedFlag(true);
    }
    // Read last, so that the step's own changes are not mistaken for outside ones.
    m_expected = m_doc.changeCount();
    Q_EMIT changed();
}

void UndoHistory::clear(bool saved)
{
    m_steps.clear();
    m_next = 0;
    m_saved = saved ? 0 : -1;
    m_bytes = 0;
    m_expected = m_doc.changeCount();
    Q_EMIT changed();
}

void UndoHistory::markSaved()
{
    m_saved = long(m_next);
    m_expected = m_doc.changeCount();
    Q_EMIT changed();
}

} // namespace zelkora
