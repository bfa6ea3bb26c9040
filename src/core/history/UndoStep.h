#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// One change of the catalogue that can be taken back and done again. A step knows the rows
// that were marked and current around it, so that the list can show them again.
class UndoStep
{
public:
    explicit UndoStep(QString name) : m_name(std::move(name)) {}
    virtual ~UndoStep() = default;
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    virtual void undo(CZelkoraDoc& doc) = 0;
    virtual void redo(CZelkoraDoc& doc) = 0;
    // About what the step keeps in memory.
    virtual qint64 bytes() const = 0;
    // What the last undo or redo could not do outside the catalogue (each a German line).
    virtual QStringList problems() const { return {}; }

    const QString& name() const { return m_name; }

    // The marked entries and the current one to show after undo (before the change) and
    // after redo (after it); empty: the list keeps its marks.
    std::vector<CListData*> markedBefore, markedAfter;
    CListData* currentBefore = nullptr;
    CListData* currentAfter = nullptr;

private:
    QString m_name;
};

} // namespace zelkora
