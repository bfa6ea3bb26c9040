#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;
class PictureHashCache;

// Groups of entries that are the same video, from what the catalogue holds (no disk is read):
// the same size and play time ("gleiche Datei"), or the same play time within half a second and
// the same aspect ratio at another size ("wahrscheinlich dieselbe Aufnahme, anders kodiert").
// Where both have thumbnails their difference hashes are compared: pictures that clearly differ
// keep two re-encodings apart and mark a same-size pair as doubtful. A content check of the
// reachable files (ContentCheck) turns "gleiche Datei" into "gleicher Inhalt" or splits it.
// Exact copies of one file form a group of their own; a group of re-encodings holds one member
// per file (its likely original). Each group keeps one member ("behalten"): by default the likely
// original, which the user can change; marking takes the others.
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
        QString fileDate;       // the file's time of change as catalogued ("" when not known)
    };
    struct Group
    {
        Kind kind = Kind::SameFile;
        Pictures pictures = Pictures::Unknown;
        // The likely original first: the earliest file date, then a name without a copy mark,
        // then the largest, then a reachable one.
        std::vector<Member> members;
        size_t keep = 0;    // the member kept ("behalten"); the others are the copies
        int64_t wasted = 0; // what all but the kept one take

        void setKeep(size_t member);
    };

    // What the finder needs of the entries, taken on the owning thread.
    static std::vector<Member> membersOf(CZelkoraDoc& doc, const std::vector<CListData*>& entries);
    // The groups, largest waste first; empty when cancelled (asked while thumbnails are read).
    // threads: how many decode thumbnails (0: every core); cache: the hashes of thumbnails
    // decoded before, and where the new ones go (none: every thumbnail is decoded).
    static std::vector<Group> find(std::vector<Member> members, const std::function<bool()>& cancelled = {},
                                   int threads = 0, PictureHashCache* cache = nullptr);
    static QString kindText(Kind kind);
    // "1234567 (/media/anna/FILME/)" or "1234567 (nicht verbunden)".
    static QString diskText(const Member& member);
    // Every member but the kept one of each group; an entry kept in any of the groups is never
    // among them (a file can be the original of its copies and of a re-encoding).
    static std::vector<CListData*> allButKept(const std::vector<Group>& groups);
    // Puts the likely original first and keeps it.
    static void order(Group& group);
    // "Feier (Kopie).mp4", "Feier (1).mp4", "Copy of Feier.mp4": a name a copy usually gets.
    static bool hasCopyMark(const QString& fileName);
};

} // namespace zelkora
