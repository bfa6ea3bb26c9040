#include "StringPool.h"

#include <cstring>

namespace zelkora {

namespace {

// Bounds the table for files with millions of distinct texts in shared fields.
constexpr size_t kMaxEntries = size_t(1) << 18;

// A fast hash over 8-byte words; the pool holds few, short texts, so quality needs are modest.
size_t hashBytes(const void* data, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return size_t(h ^ (h >> 32));
}

// The pool's texts are short: a loop compares them faster than a call of memcmp, which was
// most of the reading time here for a million entries.
bool same(const QString& text, const char* data, qsizetype length)
{
    const char* mine = reinterpret_cast<const char*>(text.constData());
    for (qsizetype i = 0; i < length * 2; ++i) {
        if (mine[i] != data[i])
            return false;
    }
    return true;
}

SharedText make(const char* data, qsizetype length)
{
    QString s(length, Qt::Uninitialized);
    std::memcpy(s.data(), data, size_t(length) * 2);
    return SharedText(s);
}

} // namespace

SharedText StringPool::intern(const char* data, qsizetype length)
{
    if (length == 0)
        return {};
    const size_t mask = m_slots.size() - 1;
    size_t i = hashBytes(data, size_t(length) * 2) & mask;
    while (!m_slots[i].isEmpty()) {
        const QString& s = m_slots[i].text();
        if (s.size() == length && same(s, data, length))
            return m_slots[i];
        i = (i + 1) & mask;
    }
    if (m_used >= kMaxEntries)
        return make(data, length);
    SharedText s = make(data, length);
    m_slots[i] = s;
    if (++m_used * 2 > m_slots.size())
        rehash();
    return s;
}

SharedText StringPool::intern(const char* data, qsizetype length, int field)
{
    if (length == 0 || field < 0)
        return intern(data, length);
    SharedText& last = m_last[field];
    if (last.size() == length && same(last.text(), data, length))
        return last;
    last = intern(data, length);
    return last;
}

void StringPool::rehash()
{
    std::vector<SharedText> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (SharedText& s : old) {
        if (s.isEmpty())
            continue;
        size_t i = hashBytes(s.text().constData(), size_t(s.size()) * 2) & mask;
        while (!m_slots[i].isEmpty())
            i = (i + 1) & mask;
        m_slots[i] = std::move(s);
    }
}

} // namespace zelkora
