#include "EntrySetStep.h"

#include "archive/ArchiveWriter.h"
#include "model/CZelkoraDoc.h"

#include <unordered_map>
#include <unordered_set>

namespace zelkora {

EntrySetStep::EntrySetStep(QString name, Kind kind, std::vector<Place> places,
                           std::vector<std::unique_ptr<CListData>> removed)
    : UndoStep(std::move(name)), m_kind(kind), m_places(std::move(places)), m_out(std::move(removed))
{
    m_bytes = qint64(m_places.size() * sizeof(Place));
    // Removed entries are held whole: what they take counts.
    for (auto& e : m_out) {
        ArchiveWriter measure;
        e->serialize(measure);
        m_bytes += measure.data().size() * 2 + 512;
    }
}

std::vector<EntrySetStep::Place> EntrySetStep::placesOf(const CZelkoraDoc& doc, const std::vector<CListData*>& entries)
{
    std::unordered_map<const CListData*, size_t> all;
    for (size_t i = 0; i < doc.allEntries.size(); ++i)
        all.emplace(doc.allEntries[i].get(), i);
    std::unordered_map<const CListData*, long> shown;
    for (size_t i = 0; i < doc.shownEntries.size(); ++i)
        shown.emplace(doc.shownEntries[i], long(i));
    std::vector<Place> places;
    for (CListData* e : entries) {
        const auto a = all.find(e);
        if (a == all.end())
            continue;
        const auto s = shown.find(e);
        places.push_back({e, a->second, s == shown.end() ? -1 : s->second});
    }
    std::sort(places.begin(), places.end(), [](const Place& x, const Place& y) { return x.all < y.all; });
    return places;
}

void EntrySetStep::takeOut(CZelkoraDoc& doc)
{
    std::unordered_set<const CListData*> leaving;
    for (const Place& p : m_places)
        leaving.insert(p.entry);
    std::vector<std::unique_ptr<CListData>> kept;
    kept.reserve(doc.allEntries.size());
    m_out.clear();
    for (auto& e : doc.allEntries) {
        if (leaving.count(e.get()))
            m_out.push_back(std::move(e));
        else
            kept.push_back(std::move(e));
    }
    doc.allEntries = std::move(kept);
    std::erase_if(doc.shownEntries, [&leaving](const CListData* e) { return leaving.count(e) != 0; });
    doc.noteRemovals();
}

void EntrySetStep::putBack(CZelkoraDoc& doc)
{
    // m_out holds the entries in the order of their old places (ascending): each goes back
    // where it was, the ones before it being back already.
    std::unordered_map<const CListData*, std::unique_ptr<CListData>> out;
    for (auto& e : m_out)
        out.emplace(e.get(), std::move(e));
    m_out.clear();
    for (const Place& p : m_places) {
        auto it = out.find(p.entry);
        if (it == out.end())
            continue;
        it->second->setDocument(&doc);
        doc.allEntries.insert(doc.allEntries.begin() + long(std::min(p.all, doc.allEntries.size())), std::move(it->second));
    }
    std::vector<const Place*> shown;
    for (const Place& p : m_places) {
        if (p.shown >= 0)
            shown.push_back(&p);
    }
    std::sort(shown.begin(), shown.end(), [](const Place* a, const Place* b) { return a->shown < b->shown; });
    for (const Place* p : shown)
        doc.shownEntries.insert(doc.shownEntries.begin() + std::min(p->shown, long(doc.shownEntries.size())), p->entry);
    doc.noteRemovals(); // entries that came back are known again only by a fresh look
}

void EntrySetStep::undo(CZelkoraDoc& doc)
{
    m_fileProblems.clear();
    if (m_kind == Removed) {
        putBack(doc);
        // The files come back from the Trash with their entries; one whose place is taken
        // stays in the Trash.
        for (size_t i = 0; i < m_trashed.size(); ++i) {
            QString error;
            m_back[i] = TrashCan::restore(m_trashed[i], &error);
            if (!m_back[i])
                m_fileProblems << error;
        }
    } else {
        takeOut(doc);
    }
}

void EntrySetStep::redo(CZelkoraDoc& doc)
{
    m_fileProblems.clear();
    if (m_kind == Removed) {
        takeOut(doc);
        // A file that stayed in the Trash leaves what now stands in its place alone.
        for (size_t i = 0; i < m_trashed.size(); ++i) {
            QString error;
            if (m_back[i] && !TrashCan::moveToTrash(m_trashed[i].original, &m_trashed[i], &error))
                m_fileProblems << error;
            m_back[i] = false;
        }
    } else {
        putBack(doc);
    }
}

} // namespace zelkora
