#pragma once

#include "Storyboard.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>

namespace zelkora {

class CListData;

// The storyboards of entries, kept in the user's cache folder, one file each, so that they stay
// when the disk is not connected; the project format knows nothing of them. A storyboard is
// found by what the entry says of its file (disk serial, folder, name, size, modification time)
// and remembers the file as it was when it was made, so that a changed file is noticed while it
// is reachable. Each file names the catalogues whose entries use it: an entry removed from one
// catalogue leaves the storyboard to the others. One whose last catalogue removed it is set
// aside (undo brings it back) and goes when this cache is done with it or first when the cache
// outgrows its limit, oldest first. The files only ever help: a missing, foreign or damaged one
// is made again.
class StoryboardCache
{
public:
    struct Key
    {
        uint32_t serial = 0;
        QString directory;
        QString name;
        int64_t size = 0;
        QString modified;
    };
    static Key keyOf(const CListData& entry);
    // How a catalogue names itself as a user of storyboards: its absolute path (empty for one
    // not saved yet).
    static QString ownerOf(const QString& projectPath);

    // folder: see defaultFolder(); limit: the bytes the folder may hold.
    explicit StoryboardCache(QString folder = defaultFolder(), int64_t limit = kDefaultLimit);
    // Deletes the storyboards this cache set aside.
    ~StoryboardCache();

    // $XDG_CACHE_HOME/zelkora/bildfolgen
    static QString defaultFolder();
    static constexpr int64_t kDefaultLimit = int64_t(2048) << 20;

    // The storyboard kept for an entry of the catalogue owner (its path; empty for one not saved
    // yet). One set aside comes back, for this owner.
    std::optional<Storyboard> load(const Key& key, const QString& owner);
    // Whether a storyboard of this many frames is kept whose file, when reachable at path, is
    // still the one it was made from.
    bool isCurrent(const Key& key, const QString& path, int frames) const;
    // Keeps a storyboard of asked frames made from the file at path for owner's entry. Safe on
    // several threads for different keys.
    bool store(const Key& key, const Storyboard& board, int asked, const QString& owner, const QString& path);
    // owner's entry was removed: the storyboard stays for other catalogues, else is set aside.
    void remove(const Key& key, const QString& owner);
    // Deletes storyboards, those set aside by programs gone first, then the least recently used,
    // until the folder holds no more than the limit. Answers the bytes left.
    int64_t trim();

    QString fileOf(const Key& key) const;
    QString setAsideFileOf(const Key& key) const;

private:
    struct Content
    {
        int64_t fileSize = 0;
        int64_t fileModified = 0; // ms since the epoch
        QStringList owners;
        int asked = 0; // the frames asked for
        Storyboard board;
    };
    std::optional<Content> read(const QString& file, const Key& key) const;
    bool write(const QString& file, const Key& key, const Content& content) const;

    QString m_folder;
    int64_t m_limit;
    std::mutex m_mutex;
    QSet<QString> m_setAside; // files this cache set aside
};

} // namespace zelkora
