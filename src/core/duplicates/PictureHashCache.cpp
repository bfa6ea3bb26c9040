#include "PictureHashCache.h"

#include "PictureHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <thread>

namespace zelkora {

namespace {

constexpr char kMagic[8] = {'Z', 'K', 'B', 'H', 'A', 'S', 'H', '1'};
// A record: two words of key, the hash, and a word that marks it sound (its own check beside
// the readable flag), so that a torn write at the end is recognised and left out.
constexpr size_t kRecord = 4 * sizeof(uint64_t);
constexpr uint64_t kSound = 0x5A4B42480000000Full;

uint64_t checkOf(uint64_t a, uint64_t b, uint64_t hash, bool readable)
{
    uint64_t x = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ (hash * 0xC2B2AE3D27D4EB4Full)) + (readable ? 1 : 0);
    x ^= x >> 31;
    return (kSound & 0xFFFFFFFF00000000ull) | (x & 0xFFFFFFF0ull) | (readable ? 1 : 0);
}

void put(char* out, uint64_t a, uint64_t b, const PictureHashCache::Known& known)
{
    const uint64_t words[4] = {a, b, known.hash, checkOf(a, b, known.hash, known.readable)};
    std::memcpy(out, words, kRecord);
}

} // namespace

PictureHashCache::PictureHashCache(QString path, size_t maxRecords) : m_path(std::move(path)), m_maxRecords(maxRecords) {}

QString PictureHashCache::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("zelkora/bildhashes.bin"));
}

PictureHashCache::Key PictureHashCache::keyOf(const QByteArray& jpeg)
{
    // Two hashes of different seeds and the length: 128 bits, far from any chance meeting of
    // two thumbnails among millions. The seeds are fixed, so keys stay the same across runs.
    const size_t n = size_t(jpeg.size());
    const uint64_t a = uint64_t(qHashBits(jpeg.constData(), n, 0x3C6EF372FE94F82Bull));
    const uint64_t b = uint64_t(qHashBits(jpeg.constData(), n, 0xA54FF53A5F1D36F1ull)) ^ (uint64_t(n) << 40);
    return {a, b};
}

void PictureHashCache::load()
{
    m_known.clear();
    m_added.clear();
    m_recordsInFile = 0;
    m_rewrite = false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < qsizetype(sizeof kMagic) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) {
        m_rewrite = true; // not ours (or empty): written anew, never appended to
        return;
    }
    const size_t records = (size_t(bytes.size()) - sizeof kMagic) / kRecord;
    m_known.reserve(records);
    const char* p = bytes.constData() + sizeof kMagic;
    for (size_t i = 0; i < records; ++i, p += kRecord) {
        uint64_t w[4];
        std::memcpy(w, p, kRecord);
        const bool readable = (w[3] & 1) != 0;
        if (w[3] != checkOf(w[0], w[1], w[2], readable))
            break; // torn or foreign from here on; written anew at the next save
        m_known[{w[0], w[1]}] = {{readable, w[2]}, false};
        ++m_recordsInFile;
    }
    // A record cut short at the end would put every later one out of step: written anew.
    if (m_recordsInFile != records || (size_t(bytes.size()) - sizeof kMagic) % kRecord != 0)
        m_rewrite = true;
}

std::optional<PictureHashCache::Known> PictureHashCache::lookup(const Key& key)
{
    const auto it = m_known.find(key);
    if (it == m_known.end())
        return std::nullopt;
    it->second.used = true;
    return it->second.known;
}

std::optional<PictureHashCache::Known> PictureHashCache::find(const QByteArray& jpeg) { return lookup(keyOf(jpeg)); }

std::vector<std::optional<PictureHashCache::Known>> PictureHashCache::findAll(const std::vector<const QByteArray*>& jpegs,
                                                                             int threads)
{
    std::vector<Key> keys(jpegs.size());
    const auto makeKeys = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k)
            keys[k] = keyOf(*jpegs[k]);
    };
    // A few thumbnails are not worth a thread.
    const size_t parts = jpegs.size() < 4096 ? 1 : size_t(std::clamp(threads, 1, 8));
    std::vector<std::thread> helpers;
    for (size_t p = 1; p < parts; ++p)
        helpers.emplace_back(makeKeys, jpegs.size() * p / parts, jpegs.size() * (p + 1) / parts);
    makeKeys(0, jpegs.size() / parts);
    for (std::thread& t : helpers)
        t.join();
    std::vector<std::optional<Known>> known(jpegs.size());
    for (size_t k = 0; k < keys.size(); ++k)
        known[k] = lookup(keys[k]);
    return known;
}

void PictureHashCache::add(const QByteArray& jpeg, Known known)
{
    const Key key = keyOf(jpeg);
    auto [it, isNew] = m_known.try_emplace(key, Slot{known, true});
    if (!isNew)
        return;
    m_added.emplace_back(key, known);
}

std::optional<uint64_t> PictureHashCache::hashOf(const QByteArray& jpeg)
{
    std::optional<Known> known = find(jpeg);
    if (!known) {
        known = Known{};
        known->readable = PictureHash::ofJpeg(jpeg, &known->hash);
        add(jpeg, *known);
    }
    return known->readable ? std::optional<uint64_t>(known->hash) : std::nullopt;
}

bool PictureHashCache::save()
{
    const bool tooLong = m_recordsInFile + m_added.size() > m_maxRecords;
    if (m_added.empty() && !m_rewrite && !tooLong)
        return true;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    if (m_rewrite || tooLong || !QFileInfo::exists(m_path)) {
        // Anew: with every sound record, or past the limit with what this run used, so that
        // the thumbnails of today's catalogues stay known.
        QByteArray bytes(kMagic, sizeof kMagic);
        for (const auto& [key, slot] : m_known) {
            if (tooLong && !slot.used)
                continue;
            char record[kRecord];
            put(record, key.a, key.b, slot.known);
            bytes.append(record, qsizetype(kRecord));
        }
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return false;
        m_recordsInFile = (size_t(bytes.size()) - sizeof kMagic) / kRecord;
        m_added.clear();
        m_rewrite = false;
        return true;
    }
    // Appended in one write, so that another window appending at the same time does not
    // interleave inside a record.
    QByteArray bytes;
    bytes.reserve(qsizetype(m_added.size() * kRecord));
    for (const auto& [key, known] : m_added) {
        char record[kRecord];
        put(record, key.a, key.b, known);
        bytes.append(record, qsizetype(kRecord));
    }
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        return false;
    m_recordsInFile += m_added.size();
    m_added.clear();
    return true;
}

} // namespace zelkora
