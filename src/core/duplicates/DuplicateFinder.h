#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Groups of entries that are the same video, from what the catalogue holds (no disk is read):
// the same size and play time ("gleiche Datei"), or the same play time within half a second and
// the same aspect ratio at another size ("wahrscheinlich dieselbe Aufnahme, anders kodiert").
// Where both have thumbnails their difference hashes are compared: pictures that clearly differ
// keep two re-encodings apart and mark a same-size pair as doubtful. A content check of the
// reachable files (ContentCheck) turns "gleiche Datei" into "gleicher Inhalt" or splits it.
class DuplicateFinder
{
public:
    enum class Kind { SameFile, Reencoded, SameContent };
    enum class Pictures { Unknown, Alike, Different };

    struct Member
    {
        CListData* entry = nullptr;
        QString path;
        uint32_t serial = 0;
        int64_t size = 0;
        int64_t duration = 0; // milliseconds
        QString aspect;
        QByteArray thumbnail;
        QString mountedAt;      // where its disk is mounted now; empty when it is not connected
        bool reachable = false; // its disk is connected
    };
    struct Group
    {
        Kind kind = Kind::SameFile;
        Pictures pictures = Pictures::Unknown;
        std::vector<Member> members; // the one to keep first: the largest, then a reachable one
        int64_t wasted = 0;          // what all but the first take
    };

    // What the finder needs of the entries, taken on the owning thread.
    static std::vector<Member> membersOf(CZelkoraDoc& doc, const std::vector<CListData*>& entries);
    // The groups, largest waste first; empty when cancelled (asked while thumbnails are read).
    static std::vector<Group> find(std::vector<Member> members, const std::function<bool()>& cancelled = {});
    static QString kindText(Kind kind);
    // "1234567 (/media/anna/FILME/)" or "1234567 (nicht verbunden)".
    static QString diskText(const Member& member);
    // Every member but the first of each group.
    static std::vector<CListData*> allButFirst(const std::vector<Group>& groups);
    static void order(Group& group);
};

} // namespace zelkora
