#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zelkora {

// The difference hashes of thumbnails already decoded, kept in a file of the user's cache
// folder, so that a search for duplicates decodes each thumbnail once in its life. The key is
// made of the thumbnail's bytes: a new thumbnail gets a new hash, and the project format knows
// nothing of the cache. The file only ever helps: a missing, foreign or damaged one is read as
// far as it is sound, and what cannot be written is made again next time.
class PictureHashCache
{
public:
    // What is known of one thumbnail: its hash, or that it cannot be read as a picture.
    struct Known
    {
        bool readable = false;
        uint64_t hash = 0;
    };

    // path: the cache file (see defaultPath()); nothing is read before load(). maxRecords:
    // beyond this many the file starts anew (32 bytes each: 128 MB by default).
    explicit PictureHashCache(QString path = defaultPath(), size_t maxRecords = kMaxRecords);

    // $XDG_CACHE_HOME/zelkora/bildhashes.bin
    static QString defaultPath();

    void load();
    // Appends what was added since load(); a file grown past its limit is written anew with
    // just the thumbnails looked up or added in this run. False when it could not be written.
    bool save();

    // Not for several threads at once: decode on workers, look up and add on one.
    std::optional<Known> find(const QByteArray& jpeg);
    // The same for many thumbnails: their keys (a pass over every byte of each) are made on
    // up to threads threads, the lookups then here. Result k belongs to jpegs[k].
    std::vector<std::optional<Known>> findAll(const std::vector<const QByteArray*>& jpegs, int threads);
    void add(const QByteArray& jpeg, Known known);
    // The hash of a thumbnail: from the cache, else decoded and added.
    std::optional<uint64_t> hashOf(const QByteArray& jpeg);

    size_t size() const { return m_known.size(); }
    // How many were added since load(): thumbnails this run had to decode.
    size_t added() const { return m_added.size(); }

    static constexpr size_t kMaxRecords = 4'000'000;

private:
    struct Key
    {
        uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const { return size_t(k.a); }
    };
    static Key keyOf(const QByteArray& jpeg);
    // What is known under a key; marks it used in this run.
    std::optional<Known> lookup(const Key& key);

    struct Slot
    {
        Known known;
        bool used = false; // looked up or added in this run
    };
    QString m_path;
    std::unordered_map<Key, Slot, KeyHash> m_known;
    std::vector<std::pair<Key, Known>> m_added;
    size_t m_maxRecords;
    size_t m_recordsInFile = 0;
    bool m_rewrite = false; // the file is not ours, torn or too long
};

} // namespace zelkora
