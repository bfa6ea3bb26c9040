#pragma once

#include "UndoStep.h"
#include "platform/TrashCan.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zelkora {

// Entries that left the project (rows removed) or came into it (files added, a paste). The
// entries that are out of the project are kept here whole, so that taking the step back puts
// the very same entries (and every later step that names them) back at their places.
class EntrySetStep : public UndoStep
{
public:
    enum Kind { Removed, Added };

    // Removed: the entries have just left the project; at are their places in allEntries and
    // shownEntries (-1: not shown) before they left, ascending. Added: the entries are in the
    // project now.
    struct Place
    {
        CListData* entry;
        size_t all;
        long shown;
    };
    EntrySetStep(QString name, Kind kind, std::vector<Place> places, std::vector<std::unique_ptr<CListData>> removed);

    // Where entries are in the project now, for an Added step.
    static std::vector<Place> placesOf(const CZelkoraDoc& doc, const std::vector<CListData*>& entries);

    // Files the removal moved into the Trash: undo puts them back, redo moves them again.
    void setTrashed(std::vector<TrashCan::Moved> files)
    {
        m_trashed = std::move(files);
        m_back.assign(m_trashed.size(), false);
    }
    const std::vector<TrashCan::Moved>& trashed() const { return m_trashed; }
    // Files the Trash would not give back or take again.
    QStringList problems() const override { return m_fileProblems; }

    void undo(CZelkoraDoc& doc) override;
    void redo(CZelkoraDoc& doc) override;
    qint64 bytes() const override { return m_bytes; }

private:
    void takeOut(CZelkoraDoc& doc);
    void putBack(CZelkoraDoc& doc);

    Kind m_kind;
    std::vector<Place> m_places;
    std::vector<std::unique_ptr<CListData>> m_out; // the entries while they are out
    qint64 m_bytes = 0;
    std::vector<TrashCan::Moved> m_trashed;
    std::vector<bool> m_back; // brought back by the last undo: only those go again
    QStringList m_fileProblems;
};

} // namespace zelkora
