#pragma once

#include <QString>
#include <atomic>

namespace zelkora {

// A text field of one pointer instead of QString's three, for the many texts of an entry that
// are empty or repeat across a catalogue (codecs, formats, profiles, a file's type). Equal
// texts read from a project share one node, so the codec name of a million entries is one
// allocation and each entry holds only a pointer; an empty text holds nothing. The text itself
// never changes once made, so copies on other threads are safe (the count is atomic).
class SharedText
{
public:
    SharedText() noexcept = default;
    explicit SharedText(const QString& text) : m_node(text.isEmpty() ? nullptr : new Node{{1}, text}) {}
    SharedText(const SharedText& other) noexcept : m_node(other.m_node) { retain(); }
    SharedText(SharedText&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
    ~SharedText() { release(); }

    SharedText& operator=(const SharedText& other) noexcept
    {
        if (m_node != other.m_node) {
            other.retain();
            release();
            m_node = other.m_node;
        }
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept
    {
        if (this != &other) {
            release();
            m_node = other.m_node;
            other.m_node = nullptr;
        }
        return *this;
    }
    SharedText& operator=(const QString& text) { return *this = SharedText(text); }

    const QString& text() const noexcept { return m_node ? m_node->text : empty(); }
    operator const QString&() const noexcept { return text(); }

    bool isEmpty() const noexcept { return !m_node; }
    qsizetype size() const noexcept { return text().size(); }
    void clear() noexcept { release(); }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept
    {
        return a.m_node == b.m_node || a.text() == b.text();
    }
    friend bool operator==(const SharedText& a, const QString& b) noexcept { return a.text() == b; }

private:
    struct Node
    {
        std::atomic<int> ref;
        QString text;
    };

    static const QString& empty() noexcept
    {
        static const QString none;
        return none;
    }
    void retain() const noexcept
    {
        if (m_node)
            m_node->ref.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept
    {
        if (m_node && m_node->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_node;
        m_node = nullptr;
    }

    Node* m_node = nullptr;
};

} // namespace zelkora
